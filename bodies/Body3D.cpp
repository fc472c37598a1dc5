#include "bodies/Body3D.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bodies {

namespace {

// Nothing of a person is larger than this, m: a size beyond it is a typing slip (mm for
// m), refused rather than simulated.
constexpr double kLargestSizeM = 3.0;

bool NameHas(const std::string& name, std::initializer_list<const char*> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&name](const char* word) { return name.find(word) != std::string::npos; });
}

std::string Where(const BodyPart& part, const char* key)
{
    std::string name = part.name;
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?'; // one line, whatever the name holds
    return "part \"" + name + "\", key \"" + key + "\": ";
}

bool Beyond(Vec3 v)
{
    return !(std::abs(v.x) <= kLargestSizeM && std::abs(v.y) <= kLargestSizeM && std::abs(v.z) <= kLargestSizeM);
}

std::optional<std::string> CheckShape(const BodyPart& part)
{
    if (const auto* box = std::get_if<BoxPart>(&part.shape)) {
        if (Beyond(box->centre))
            return Where(part, "centre") + "beyond 3 m";
        for (const Vec3& edge : box->edges)
            if (!(Length(edge) <= kLargestSizeM))
                return Where(part, "edges") + "an edge longer than 3 m";
        if (!(std::abs(Dot(Cross(box->edges[0], box->edges[1]), box->edges[2])) > 0.0))
            return Where(part, "edges") + "the edges span no volume";
        return std::nullopt;
    }
    if (const auto* capsule = std::get_if<CapsulePart>(&part.shape)) {
        if (Beyond(capsule->ends[0]) || Beyond(capsule->ends[1]))
            return Where(part, "ends") + "beyond 3 m";
        if (!(Length(capsule->ends[1] - capsule->ends[0]) <= kLargestSizeM))
            return Where(part, "ends") + "longer than 3 m";
        if (!(capsule->radius > 0.0))
            return Where(part, "radius") + "not a positive length";
        if (!(capsule->radius <= kLargestSizeM))
            return Where(part, "radius") + "beyond 3 m";
        return std::nullopt;
    }
    if (const auto* disc = std::get_if<DiscPart>(&part.shape)) {
        if (!(disc->radius > 0.0 && disc->radius <= 10.0) || !(std::abs(Length(disc->normal) - 1.0) < 1e-9))
            return Where(part, "radius") + "not a canopy from 0 to 10 m with a unit normal";
        return std::nullopt;
    }
    const auto& sphere = std::get<SpherePart>(part.shape);
    if (Beyond(sphere.centre))
        return Where(part, "centre") + "beyond 3 m";
    if (!(sphere.radius > 0.0))
        return Where(part, "radius") + "not a positive length";
    if (!(sphere.radius <= kLargestSizeM))
        return Where(part, "radius") + "beyond 3 m";
    return std::nullopt;
}

std::optional<std::string> CheckJoint(const BodyPart& part)
{
    if (!part.joint)
        return std::nullopt;
    const Joint& joint = *part.joint;
    if (Beyond(joint.point))
        return Where(part, "point") + "beyond 3 m";
    if (!(std::abs(Length(joint.axis) - 1.0) < 1e-9))
        return Where(part, "axis") + "not a unit vector";
    if (!joint.phaseDeg.empty() && joint.phaseDeg.size() != joint.swingDeg.size())
        return Where(part, "phase_deg") + "not as long as swing_deg";
    const auto finite = [](double v) { return std::isfinite(v); };
    if (!std::isfinite(joint.angleDeg) || !std::all_of(joint.swingDeg.begin(), joint.swingDeg.end(), finite) ||
        !std::all_of(joint.phaseDeg.begin(), joint.phaseDeg.end(), finite))
        return Where(part, "angle_deg") + "not a finite angle";
    return std::nullopt;
}

} // namespace

const char* GroupName(PartGroup group)
{
    static constexpr std::array<const char*, kPartGroups + 1> kNames{"head", "torso", "arms", "legs", "umbrella"};
    return kNames[static_cast<std::size_t>(group)];
}

PartGroup GroupOfName(const std::string& name)
{
    if (NameHas(name, {"head", "neck"}))
        return PartGroup::Head;
    if (NameHas(name, {"arm", "hand", "elbow", "shoulder"}))
        return PartGroup::Arms;
    if (NameHas(name, {"leg", "thigh", "shank", "shin", "knee", "foot", "ankle"}))
        return PartGroup::Legs;
    return PartGroup::Torso;
}

std::optional<std::string> CheckBody(const Body3D& body)
{
    if (body.parts.empty())
        return std::string("key \"parts\": no parts");
    if (!(body.strideM > 0.0 && body.strideM <= 10.0))
        return std::string("key \"stride_m\": not a length from 0 to 10 m");
    for (std::size_t i = 0; i < body.parts.size(); ++i) {
        const BodyPart& part = body.parts[i];
        if (part.parent >= static_cast<int>(i))
            return Where(part, "parent") + "not before the part";
        if (auto why = CheckShape(part))
            return why;
        if (auto why = CheckJoint(part))
            return why;
    }
    return std::nullopt;
}

std::optional<Body3D> ParentsFirst(const Body3D& body)
{
    const std::size_t count = body.parts.size();
    std::vector<int> newIndex(count, -1);
    Body3D sorted{body.name, body.strideM, {}};
    // Repeatedly take every part whose parent is placed already; a pass that takes none
    // leaves only parts on a cycle.
    while (sorted.parts.size() < count) {
        bool took = false;
        for (std::size_t i = 0; i < count; ++i) {
            const int parent = body.parts[i].parent;
            if (newIndex[i] >= 0 || (parent >= 0 && newIndex[static_cast<std::size_t>(parent)] < 0))
                continue;
            BodyPart part = body.parts[i];
            part.parent = parent < 0 ? -1 : newIndex[static_cast<std::size_t>(parent)];
            newIndex[i] = static_cast<int>(sorted.parts.size());
            sorted.parts.push_back(std::move(part));
            took = true;
        }
        if (!took)
            return std::nullopt;
    }
    return sorted;
}

} // namespace bodies
