#pragma once

#include "ConvexPiece.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace experiment {

// A body's side view as a union of convex pieces that do not overlap (they may share
// edges), standing on the ground (its lowest point at y = 0) with its back at x = 0,
// facing +x, the way it walks.
class BodyOutline {
public:
    explicit BodyOutline(std::vector<ConvexPiece> pieces);

    const std::vector<ConvexPiece>& Pieces() const { return m_pieces; }
    Extent Bounds() const { return m_bounds; }
    double Area() const; // m^2, the pieces' areas summed
    bool Contains(OutlinePoint point) const;

private:
    std::vector<ConvexPiece> m_pieces;
    Extent m_bounds;
};

// The shapes a body can take, each from the body's height and depth (m, along the walk);
// each is listed once in kBodyShapes below, which every reader and writer of them goes by.
enum class BodyShapeKind { Box, Ellipse, Figure };

// The upright box, depth by height: the rectangle [0, depth] x [0, height].
BodyOutline BoxOutline(double height, double depth);
// The box leaning forward by `leanRadians` (negative: backward), turned about its lower
// front corner (its toes) and moved so that it stands on the ground at x >= 0.
BodyOutline LeaningBoxOutline(double height, double depth, double leanRadians);
// The ellipse of semi-axes depth / 2 along the walk and height / 2 up.
BodyOutline EllipseOutline(double height, double depth);
// A person's side view, standing: foot, shank, thigh, trunk, neck and head, the heights
// of their joints fractions of the stature after Drillis & Contini (1966) (ankle 0.039,
// knee 0.285, hip 0.530, shoulder 0.818, chin 0.870), the depths fractions of `depth`
// (the chest's) chosen so that the foot's length and the chest's depth are the body's
// depth and the head's length about 0.76 of it (190 mm against a 250 mm chest: Pheasant
// & Haslegrave, Bodyspace, 2006). The arms hang at the sides, inside the trunk's and the
// thighs' outline in the side view, and are left out.
BodyOutline FigureOutline(double height, double depth);

// The box, upright or leaning.
BodyOutline BoxOrLeaningOutline(double height, double depth, double leanRadians);

// One side-view shape: its kind; its name, the word the tool's --body-shape takes and the
// CSV's body_shape column holds; and its outline of a height and a depth (m), leaning
// forward by `leanRadians` where the shape takes a lean (the box only: CheckLean refuses
// a lean for the others, whose outline ignores it).
struct BodyShapeEntry {
    BodyShapeKind kind;
    std::string_view name;
    BodyOutline (*outline)(double height, double depth, double leanRadians);
    // What the name alone does not say, for the tool's help ("a person's outline"); empty
    // where the name says it.
    std::string_view gloss = {};
};

// Every shape, in the order they are offered (the tool's words, the window's choice): a
// new shape is a kind above, its outline and a line here (and its name in the window's
// words, ui/BodyShapeWords.h, and the page's, SHAPE_WORDS in web/site/texts.js).
inline constexpr std::array kBodyShapes{
    BodyShapeEntry{BodyShapeKind::Box, "box", &BoxOrLeaningOutline},
    BodyShapeEntry{BodyShapeKind::Ellipse, "ellipse", [](double height, double depth, double) { return EllipseOutline(height, depth); }},
    BodyShapeEntry{BodyShapeKind::Figure, "figure", [](double height, double depth, double) { return FigureOutline(height, depth); },
                   "a person's outline"},
};
// The list holds the kinds in their order, from 0: a file's number of a kind is its place.
static_assert([] {
    for (std::size_t i = 0; i < kBodyShapes.size(); ++i)
        if (static_cast<std::size_t>(kBodyShapes[i].kind) != i)
            return false;
    return true;
}());

// The outline of a shape (a lean only on the box).
BodyOutline OutlineOf(BodyShapeKind kind, double height, double depth, double leanRadians = 0.0);

// Its name in kBodyShapes ("box", "ellipse", "figure").
std::string_view ShapeName(BodyShapeKind kind);
// The shape of that name; none for a word that names no shape.
std::optional<BodyShapeKind> ShapeNamed(std::string_view name);
// The shape whose kind has this number (a file's); none for a number of no shape.
std::optional<BodyShapeKind> ShapeNumbered(int number);
// Every shape's name in order, as a sentence lists them: "box, ellipse or figure"; with
// `glossed`, each followed by its gloss: "box, ellipse or figure (a person's outline)".
std::string ShapeNameList(bool glossed = false);

} // namespace experiment
