#pragma once

#include "bodies/Joint.h"
#include "bodies/Part3D.h"

#include <optional>
#include <string>
#include <vector>

namespace bodies {

// Which part of a person a part stands for, for the water by part; or the umbrella the
// person carries, whose water is not on the body.
enum class PartGroup { Head, Torso, Arms, Legs, Umbrella };

inline constexpr int kPartGroups = 4; // the groups of the body, without the umbrella
const char* GroupName(PartGroup group); // "head", "torso", "arms", "legs", "umbrella"
// The group a part's name suggests: head or neck; arm, hand, elbow or shoulder; leg,
// thigh, shank, shin, knee, foot or ankle; anything else the torso.
PartGroup GroupOfName(const std::string& name);

struct BodyPart {
    std::string name;
    PartGroup group = PartGroup::Torso;
    int parent = -1; // the index of the parent part, or -1
    PartShape shape; // in the rest pose
    std::optional<Joint> joint;
};

// A body in 3-D: parts in a tree, each given in the rest pose (every joint at angle 0),
// in metres with x along the walk, y across it and z up from the ground, and the length
// of one stride (one full cycle of every joint). Parts are kept with every parent before
// its children, so that a pose is one pass down the list.
struct Body3D {
    std::string name; // what the body is called in outputs: "walker", "runner", "file"
    double strideM = 1.0;
    std::vector<BodyPart> parts;
};

// Why a body cannot be used, as one line naming the part and the key, or nothing: each
// parent known and before its child, no cycle, unit axes, sizes within 3 m.
std::optional<std::string> CheckBody(const Body3D& body);

// The same body with its parts reordered so that parents come first (parent indices
// renumbered); nothing when the parents form a cycle.
std::optional<Body3D> ParentsFirst(const Body3D& body);

} // namespace bodies
