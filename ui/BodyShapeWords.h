#pragma once

#include "bodies/BodyOutline.h"

#include <array>
#include <cstddef>

// The window's word for each side-view shape of bodies/BodyOutline's list, in its order:
// what the 실제 비 page's 몸 모양 choice offers (a new shape there needs its line here).
struct BodyShapeWord {
    experiment::BodyShapeKind kind;
    const char* word;
};

inline constexpr std::array kBodyShapeWords{
    BodyShapeWord{experiment::BodyShapeKind::Box, "상자"},
    BodyShapeWord{experiment::BodyShapeKind::Ellipse, "타원"},
    BodyShapeWord{experiment::BodyShapeKind::Figure, "사람"},
};

static_assert(kBodyShapeWords.size() == experiment::kBodyShapes.size(), "every shape needs its word in the window");
static_assert([] {
    for (std::size_t i = 0; i < kBodyShapeWords.size(); ++i)
        if (kBodyShapeWords[i].kind != experiment::kBodyShapes[i].kind)
            return false;
    return true;
}(), "the words in the shapes' order");
