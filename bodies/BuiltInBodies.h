#pragma once

#include "bodies/Body3D.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace bodies {

// Two people of 16 parts (a sphere head, a capsule neck, box chest and pelvis, capsule
// upper arms, forearms and legs, sphere hands, capsule feet) with joints that swing over
// the stride as published gait data say a walker's and a runner's do, scaled uniformly to
// `statureM` (every length and the stride). Where each number comes from is said beside
// it in BuiltInBodies.cpp and in docs/theory.md. The stride phase 0 is the right heel's
// contact with the ground.
enum class BuiltInBody { Walker, Runner };

// Each built-in body and its name, the word --body-shape takes and outputs call it by, in
// the order they are offered (after the side-view shapes of bodies/BodyOutline.h).
struct BuiltInEntry {
    BuiltInBody which;
    std::string_view name;
};

inline constexpr std::array kBuiltInBodies{
    BuiltInEntry{BuiltInBody::Walker, "walker"},
    BuiltInEntry{BuiltInBody::Runner, "runner"},
};

Body3D BuiltIn(BuiltInBody which, double statureM);

// The built-in body of that name in kBuiltInBodies, or nothing.
std::optional<BuiltInBody> BuiltInNamed(const std::string& name);

} // namespace bodies
