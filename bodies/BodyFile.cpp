#include "bodies/BodyFile.h"

#include "bodies/JsonValue.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>

namespace bodies {

namespace {

// A file larger than this is not a body: refused before it is read whole.
constexpr std::streamoff kLargestFile = 4 << 20;

// What was wrong, thrown inside the reader and caught once at its top.
struct Refused {
    std::string line;
};

// A name as the refusal shows it: its control characters (a JSON string may hold a
// line break) as '?', so that the refusal stays one line.
std::string Shown(std::string text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return text;
}

[[noreturn]] void Refuse(const std::string& part, const std::string& key, const std::string& why)
{
    const std::string where = part.empty() ? std::string() : "part \"" + Shown(part) + "\", ";
    throw Refused{where + "key \"" + Shown(key) + "\": " + Shown(why)};
}

void OnlyKeys(const JsonValue& object, const std::string& part, std::initializer_list<const char*> keys)
{
    for (const std::string& key : object.Members().keys) {
        bool known = false;
        for (const char* allowed : keys)
            known = known || key == allowed;
        if (!known)
            Refuse(part, key, "unknown key");
    }
}

const JsonValue& Need(const JsonValue& object, const std::string& part, const char* key)
{
    const JsonValue* value = object.Find(key);
    if (!value)
        Refuse(part, key, "missing");
    return *value;
}

const JsonValue& NeedObject(const JsonValue& object, const std::string& part, const char* key)
{
    const JsonValue& value = Need(object, part, key);
    if (!value.IsObject())
        Refuse(part, key, "not an object");
    return value;
}

double NumberOf(const JsonValue& value, const std::string& part, const char* key)
{
    if (!value.IsNumber() || !std::isfinite(value.Number()))
        Refuse(part, key, "not a number");
    return value.Number();
}

Vec3 PointOf(const JsonValue& value, const std::string& part, const char* key)
{
    if (!value.IsArray() || value.Elements().size() != 3)
        Refuse(part, key, "not three numbers [x, y, z]");
    const auto& e = value.Elements();
    return Vec3{NumberOf(e[0], part, key), NumberOf(e[1], part, key), NumberOf(e[2], part, key)};
}

std::vector<double> NumbersOf(const JsonValue& value, const std::string& part, const char* key)
{
    if (!value.IsArray())
        Refuse(part, key, "not a list of numbers");
    std::vector<double> numbers;
    for (const JsonValue& element : value.Elements())
        numbers.push_back(NumberOf(element, part, key));
    return numbers;
}

double RadiusOf(const JsonValue& shape, const std::string& part)
{
    const double radius = NumberOf(Need(shape, part, "radius"), part, "radius");
    if (radius < 0.0)
        Refuse(part, "radius", "a negative radius");
    if (radius == 0.0)
        Refuse(part, "radius", "a radius of zero");
    return radius;
}

PartShape ShapeOf(const JsonValue& entry, const std::string& part)
{
    const JsonValue* box = entry.Find("box");
    const JsonValue* capsule = entry.Find("capsule");
    const JsonValue* sphere = entry.Find("sphere");
    const int kinds = (box ? 1 : 0) + (capsule ? 1 : 0) + (sphere ? 1 : 0);
    if (kinds != 1)
        Refuse(part, "box", kinds == 0 ? "no box, capsule or sphere" : "more than one of box, capsule, sphere");
    if (box) {
        const JsonValue& shape = NeedObject(entry, part, "box");
        OnlyKeys(shape, part, {"centre", "edges"});
        BoxPart result;
        result.centre = PointOf(Need(shape, part, "centre"), part, "centre");
        const JsonValue& edges = Need(shape, part, "edges");
        if (!edges.IsArray() || edges.Elements().size() != 3)
            Refuse(part, "edges", "not three edge vectors");
        for (int i = 0; i < 3; ++i)
            result.edges[i] = PointOf(edges.Elements()[static_cast<std::size_t>(i)], part, "edges");
        return result;
    }
    if (capsule) {
        const JsonValue& shape = NeedObject(entry, part, "capsule");
        OnlyKeys(shape, part, {"ends", "radius"});
        CapsulePart result;
        const JsonValue& ends = Need(shape, part, "ends");
        if (!ends.IsArray() || ends.Elements().size() != 2)
            Refuse(part, "ends", "not two points");
        result.ends[0] = PointOf(ends.Elements()[0], part, "ends");
        result.ends[1] = PointOf(ends.Elements()[1], part, "ends");
        result.radius = RadiusOf(shape, part);
        return result;
    }
    const JsonValue& shape = NeedObject(entry, part, "sphere");
    OnlyKeys(shape, part, {"centre", "radius"});
    return SpherePart{PointOf(Need(shape, part, "centre"), part, "centre"), RadiusOf(shape, part)};
}

Joint JointOf(const JsonValue& entry, const std::string& part)
{
    const JsonValue& object = NeedObject(entry, part, "joint");
    OnlyKeys(object, part, {"point", "axis", "angle_deg", "swing_deg", "phase_deg"});
    Joint joint;
    joint.point = PointOf(Need(object, part, "point"), part, "point");
    const Vec3 axis = PointOf(Need(object, part, "axis"), part, "axis");
    const double length = Length(axis);
    if (!(length > 0.0))
        Refuse(part, "axis", "a zero axis");
    joint.axis = (1.0 / length) * axis;
    if (const JsonValue* angle = object.Find("angle_deg"))
        joint.angleDeg = NumberOf(*angle, part, "angle_deg");
    if (const JsonValue* swing = object.Find("swing_deg"))
        joint.swingDeg = NumbersOf(*swing, part, "swing_deg");
    if (const JsonValue* phase = object.Find("phase_deg"))
        joint.phaseDeg = NumbersOf(*phase, part, "phase_deg");
    if (joint.phaseDeg.size() != joint.swingDeg.size() && !joint.phaseDeg.empty())
        Refuse(part, "phase_deg", "not as long as swing_deg");
    if (joint.phaseDeg.empty() && !joint.swingDeg.empty() && object.Find("phase_deg"))
        Refuse(part, "phase_deg", "not as long as swing_deg");
    return joint;
}

PartGroup GroupOf(const JsonValue& entry, const std::string& part)
{
    const JsonValue* group = entry.Find("group");
    if (!group)
        return GroupOfName(part);
    if (group->IsString())
        for (int g = 0; g < kPartGroups; ++g)
            if (group->String() == GroupName(static_cast<PartGroup>(g)))
                return static_cast<PartGroup>(g);
    Refuse(part, "group", "not one of head, torso, arms, legs");
}

Body3D BodyOf(const JsonValue& root)
{
    if (!root.IsObject())
        throw Refused{"not a JSON object"};
    OnlyKeys(root, "", {"stride_m", "parts"});
    Body3D body;
    body.name = "file";
    body.strideM = NumberOf(Need(root, "", "stride_m"), "", "stride_m");
    if (!(body.strideM > 0.0 && body.strideM <= 10.0))
        Refuse("", "stride_m", "not a length above 0 and at most 10 m");
    const JsonValue& parts = Need(root, "", "parts");
    if (!parts.IsArray() || parts.Elements().empty())
        Refuse("", "parts", "not a list of parts");

    std::map<std::string, int> indexOf;
    std::vector<std::string> parentNames;
    for (const JsonValue& entry : parts.Elements()) {
        if (!entry.IsObject())
            Refuse("", "parts", "a part that is not an object");
        const JsonValue* nameValue = entry.Find("name");
        if (!nameValue || !nameValue->IsString() || nameValue->String().empty())
            Refuse("#" + std::to_string(body.parts.size() + 1), "name", "missing or not a name");
        const std::string& name = nameValue->String();
        OnlyKeys(entry, name, {"name", "parent", "group", "box", "capsule", "sphere", "joint"});
        if (!indexOf.emplace(name, static_cast<int>(body.parts.size())).second)
            Refuse(name, "name", "a second part of this name");
        BodyPart part;
        part.name = name;
        part.group = GroupOf(entry, name);
        part.shape = ShapeOf(entry, name);
        if (entry.Find("joint"))
            part.joint = JointOf(entry, name);
        const JsonValue* parent = entry.Find("parent");
        if (parent && !parent->IsString())
            Refuse(name, "parent", "not a part's name");
        parentNames.push_back(parent ? parent->String() : std::string());
        body.parts.push_back(std::move(part));
    }
    for (std::size_t i = 0; i < body.parts.size(); ++i) {
        if (parentNames[i].empty())
            continue;
        const auto found = indexOf.find(parentNames[i]);
        if (found == indexOf.end())
            Refuse(body.parts[i].name, "parent", "no part called \"" + parentNames[i] + "\"");
        body.parts[i].parent = found->second;
    }
    // A cycle: the first part, in the file's order, that its own parents lead back to.
    // (Parents that loop without it are on a cycle of other parts, found at their turn.)
    for (std::size_t i = 0; i < body.parts.size(); ++i) {
        int at = body.parts[i].parent;
        for (std::size_t steps = 0; at >= 0 && steps <= body.parts.size(); ++steps) {
            if (at == static_cast<int>(i))
                Refuse(body.parts[i].name, "parent", "a cycle of parents");
            at = body.parts[static_cast<std::size_t>(at)].parent;
        }
    }
    std::optional<Body3D> sorted = ParentsFirst(body);
    if (!sorted)
        Refuse("", "parts", "a cycle of parents");
    if (std::optional<std::string> why = CheckBody(*sorted))
        throw Refused{*why};
    return std::move(*sorted);
}

} // namespace

BodyFileResult ParseBodyFile(std::string_view text)
{
    JsonResult json = ParseJson(text);
    if (!json.error.empty())
        return BodyFileResult{std::nullopt, json.error};
    try {
        return BodyFileResult{BodyOf(json.value), {}};
    } catch (const Refused& refused) {
        return BodyFileResult{std::nullopt, refused.line};
    }
}

BodyFileResult ReadBodyFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return BodyFileResult{std::nullopt, "cannot be read"};
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kLargestFile)
        return BodyFileResult{std::nullopt, "not a body file (larger than 4 MiB, or not a regular file)"};
    in.seekg(0, std::ios::beg);
    std::ostringstream text;
    text << in.rdbuf();
    return ParseBodyFile(text.str());
}

} // namespace bodies
