#pragma once

#include "bodies/BodyShape.h"

namespace experiment {

// A box body's size, metres. The defaults are an adult's, from the anthropometric tables
// of Pheasant, Bodyspace (2nd ed., 1996, Table 10.1: British adults aged 19 to 65,
// medians): the program's 1.70 m stature; depth 0.25 m, the chest depth of men and of
// women alike (250 mm); breadth 0.43 m, between the shoulder breadths across the deltoids
// of men (465 mm) and women (395 mm). The top is then 0.15 of the front, where the pixel
// mode's person (its width a quarter of its height) has 0.25.
struct BoxSize {
    double height = 1.70;
    double depth = 0.25;   // along the walk
    double breadth = 0.43; // across it
};

// The box: in the side view a rectangle from x = 0 (its back) to its depth (its front),
// from the ground to its height.
class BoxBody final : public BodyShape {
public:
    explicit BoxBody(BoxSize size) : m_size(size) {}

    SideBounds Bounds() const override { return SideBounds{0.0, m_size.depth, m_size.height}; }
    double Breadth() const override { return m_size.breadth; }
    double SideArea() const override { return m_size.height * m_size.depth; }
    bool Contains(SideVector point) const override;
    std::optional<Contact> FirstContact(SideVector from, SideVector move) const override;
    bool MeetsEveryPathIntoItsBounds() const override { return true; }

private:
    BoxSize m_size;
};

} // namespace experiment
