#pragma once

#include "bodies/Body3D.h"

#include <optional>
#include <string>
#include <string_view>

namespace bodies {

// A body file: JSON of the form
//   { "stride_m": 1.4,
//     "parts": [
//       { "name": "torso", "box": { "centre": [x, y, z], "edges": [[..], [..], [..]] } },
//       { "name": "head", "parent": "torso", "sphere": { "centre": [..], "radius": r } },
//       { "name": "thigh_r", "parent": "torso", "capsule": { "ends": [[..], [..]], "radius": r },
//         "joint": { "point": [..], "axis": [..], "angle_deg": a, "swing_deg": [..],
//                    "phase_deg": [..] } } ] }
// in metres, the rest pose (every joint at angle 0). A part may also say its "group"
// (head, torso, arms or legs) where its name does not. Parts may come in any order.
struct BodyFileResult {
    std::optional<Body3D> body; // parents first
    std::string error;          // one line naming the part and the key, when refused
};

BodyFileResult ParseBodyFile(std::string_view text);
BodyFileResult ReadBodyFile(const std::string& path);

} // namespace bodies
