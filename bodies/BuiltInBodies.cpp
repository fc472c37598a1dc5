#include "bodies/BuiltInBodies.h"

#include <utility>

namespace bodies {

namespace {

// Lengths as fractions of stature H.
//
// Heights of the joints above the ground, and segment lengths: Drillis & Contini (1966),
// "Body segment parameters", New York University report 1166-03 (the proportions of
// stature drawn in Winter, Biomechanics and Motor Control of Human Movement): top of the
// head 1.000, chin 0.870, shoulder 0.818, elbow 0.818 - 0.186 (upper arm 0.186), wrist
// 0.632 - 0.146 (forearm 0.146), hand 0.108, hip 0.530, knee 0.285, ankle 0.039, foot
// length 0.152, shoulder width 0.259, hip width 0.191.
constexpr double kShoulder = 0.818;
constexpr double kChin = 0.870;
constexpr double kElbow = kShoulder - 0.186;
constexpr double kWrist = kElbow - 0.146;
constexpr double kHandLength = 0.108;
constexpr double kHip = 0.530;
constexpr double kKnee = 0.285;
constexpr double kAnkle = 0.039;
constexpr double kFootLength = 0.152;
constexpr double kShoulderWidth = 0.259;
constexpr double kHipWidth = 0.191;

// Breadths and depths: Pheasant, Bodyspace (2nd ed., 1996), Table 10.1, British men aged
// 19 to 65, medians, over their median stature of 1740 mm: chest depth 250 mm (0.144),
// abdominal depth 270 mm (0.155), head breadth 155 mm and length 195 mm (a sphere of their
// mean half, 0.050), thigh thickness 160 mm (a thigh of radius 0.046). The chest's breadth
// is the shoulder width less the two upper arms.
constexpr double kChestDepth = 0.144;
constexpr double kAbdomenDepth = 0.155;
constexpr double kHeadRadius = 0.050;
constexpr double kThighRadius = 0.046;
// Our estimates where the table has no item: the calf about two thirds of the thigh, the
// upper arm and forearm from arm circumferences of about 0.17 H and 0.15 H, the neck a
// little under half the head's breadth.
constexpr double kShankRadius = 0.030;
constexpr double kUpperArmRadius = 0.027;
constexpr double kForearmRadius = 0.022;
constexpr double kHandRadius = 0.028;
constexpr double kNeckRadius = 0.030;
constexpr double kFootRadius = 0.020;

// The split of the trunk into chest and pelvis: the waist, between the hip and the
// shoulder, at 0.630 (Drillis & Contini's navel height).
constexpr double kWaist = 0.630;

// One joint's motion: angle + swing1 sin(2 pi tau + phase1) + swing2 sin(4 pi tau + phase2),
// degrees, positive for flexion (the thigh, arm or forearm forward; the shank back; the
// toes up).
struct Motion {
    double angle = 0.0;
    double swing1 = 0.0;
    double phase1 = 0.0;
    double swing2 = 0.0;
    double phase2 = 0.0;
};

struct Gait {
    double strideH = 0.0; // a full cycle (two steps), in statures
    double leanDeg = 0.0; // the trunk forward about the hips
    Motion hip;
    Motion knee;
    Motion ankle;
    Motion shoulder;
    Motion elbow;
};

// Walking at about 1.4 m/s. Sagittal joint angles: the mean curves at natural cadence in
// Winter, The Biomechanics and Motor Control of Human Gait (2nd ed., 1991): the hip from
// about 30 degrees of flexion at heel contact to 10 of extension before toe-off, the knee
// 5 at contact, 18 in loading and 60 in swing, the ankle within 10 of dorsiflexion and 18
// of plantar flexion. Key points read off those curves, fitted here by two harmonics.
// The arms swing opposite to the legs by about 15 degrees either way at the shoulder,
// the elbow some 25 degrees flexed (Collins, Adamczyk & Kuo 2009, Proc. R. Soc. B 276).
// Stride: 1.50 m at 1.4 m/s for a 1.70 m adult, a cadence of about 112 steps a minute
// (Grieve & Gear 1966, Ergonomics 9), 0.88 statures. No trunk lean.
constexpr Gait kWalking{0.88, 0.0, {13.5, 18.3, 107.0, 2.7, -126.0}, {24.5, 20.5, -167.0, 11.5, -57.0},
                        {-1.9, 4.4, -8.0, 6.6, 174.0}, {3.0, 15.0, -90.0, 0.0, 0.0},
                        {25.0, 8.0, -90.0, 0.0, 0.0}};

// Running at about 4 m/s: Novacheck, "The biomechanics of running", Gait & Posture 7
// (1998) 77-95: the hip from about 47 degrees of flexion in late swing to 12 of
// extension at toe-off, the knee 20 at contact, 40 in stance and 100 in swing, the ankle
// from 20 of dorsiflexion to 20 of plantar flexion; key points fitted by two harmonics.
// The elbow held at about 90 degrees, the shoulder swinging about 30 either way. The
// trunk leans 8 degrees forward, as in Crespi & Manini (Physics Open 26, 2026). Stride:
// 2.9 m at 4 m/s, a cadence near 166 steps a minute (Cavanagh & Kram 1989, Med. Sci.
// Sports Exerc. 21), 1.70 statures for a 1.70 m adult.
constexpr Gait kRunning{1.70, 8.0, {18.7, 24.6, 122.0, 0.9, 36.0}, {46.2, 27.6, -159.0, 18.5, -50.0},
                        {1.9, 11.0, 82.0, 8.4, -49.0}, {0.0, 30.0, -90.0, 0.0, 0.0},
                        {90.0, 10.0, -90.0, 0.0, 0.0}};

// The two sides: the left half a cycle behind the right.
Motion Side(Motion m, bool left)
{
    if (left) {
        m.phase1 += 180.0;
        m.phase2 += 360.0; // the second harmonic repeats each half cycle
    }
    return m;
}

constexpr Vec3 kFlexion{0.0, -1.0, 0.0}; // turns a hanging limb's end forward
constexpr Vec3 kKneeFlexion{0.0, 1.0, 0.0};

Joint JointOf(Vec3 point, Vec3 axis, Motion m)
{
    Joint joint{point, axis, m.angle, {}, {}};
    if (m.swing1 != 0.0 || m.swing2 != 0.0) {
        joint.swingDeg = {m.swing1, m.swing2};
        joint.phaseDeg = {m.phase1, m.phase2};
    }
    return joint;
}

class Builder {
public:
    int Add(std::string name, PartGroup group, int parent, PartShape shape, std::optional<Joint> joint = {})
    {
        m_body.parts.push_back(BodyPart{std::move(name), group, parent, shape, std::move(joint)});
        return static_cast<int>(m_body.parts.size()) - 1;
    }
    Body3D Take(double strideM) &&
    {
        m_body.strideM = strideM;
        return std::move(m_body);
    }

private:
    Body3D m_body;
};

Vec3 Scaled(double h, Vec3 v)
{
    return h * v;
}

Body3D Person(const Gait& gait, double h)
{
    Builder b;
    const double chestBreadth = kShoulderWidth - 4.0 * kUpperArmRadius;
    const Vec3 hipCentre = Scaled(h, {0.0, 0.0, kHip});
    // The pelvis carries the trunk's lean, so the chest, the head and the arms lean with it.
    const int pelvis = b.Add("pelvis", PartGroup::Torso, -1,
                             BoxPart{Scaled(h, {0.0, 0.0, (kWaist + kHip - 0.03) / 2.0}),
                                     {Scaled(h, {kAbdomenDepth, 0.0, 0.0}), Scaled(h, {0.0, kHipWidth, 0.0}),
                                      Scaled(h, {0.0, 0.0, kWaist - kHip + 0.03})}},
                             JointOf(hipCentre, {0.0, 1.0, 0.0}, Motion{gait.leanDeg}));
    const int chest = b.Add("chest", PartGroup::Torso, pelvis,
                            BoxPart{Scaled(h, {0.0, 0.0, (kShoulder + kWaist) / 2.0}),
                                    {Scaled(h, {kChestDepth, 0.0, 0.0}), Scaled(h, {0.0, chestBreadth, 0.0}),
                                     Scaled(h, {0.0, 0.0, kShoulder - kWaist})}});
    const int neck = b.Add("neck", PartGroup::Head, chest,
                           CapsulePart{{Scaled(h, {0.0, 0.0, kShoulder}), Scaled(h, {0.0, 0.0, kChin})},
                                       h * kNeckRadius});
    b.Add("head", PartGroup::Head, neck, SpherePart{Scaled(h, {0.0, 0.0, 1.0 - kHeadRadius}), h * kHeadRadius});

    for (const bool left : {false, true}) {
        const double side = left ? 1.0 : -1.0; // +y is the walker's left
        const std::string tag = left ? "_l" : "_r";
        // The arm swings opposite to its own side's leg.
        const double armY = side * (kShoulderWidth / 2.0 - kUpperArmRadius);
        const int upper = b.Add("upper_arm" + tag, PartGroup::Arms, chest,
                                CapsulePart{{Scaled(h, {0.0, armY, kShoulder - kUpperArmRadius}),
                                             Scaled(h, {0.0, armY, kElbow})},
                                            h * kUpperArmRadius},
                                JointOf(Scaled(h, {0.0, armY, kShoulder - kUpperArmRadius}), kFlexion,
                                        Side(gait.shoulder, !left)));
        const int fore = b.Add("forearm" + tag, PartGroup::Arms, upper,
                               CapsulePart{{Scaled(h, {0.0, armY, kElbow}), Scaled(h, {0.0, armY, kWrist})},
                                           h * kForearmRadius},
                               JointOf(Scaled(h, {0.0, armY, kElbow}), kFlexion, Side(gait.elbow, !left)));
        b.Add("hand" + tag, PartGroup::Arms, fore,
              SpherePart{Scaled(h, {0.0, armY, kWrist - kHandLength / 3.0}), h * kHandRadius});

        const double legY = side * kHipWidth / 4.0;
        const int thigh = b.Add("thigh" + tag, PartGroup::Legs, pelvis,
                                CapsulePart{{Scaled(h, {0.0, legY, kHip}), Scaled(h, {0.0, legY, kKnee})},
                                            h * kThighRadius},
                                JointOf(Scaled(h, {0.0, legY, kHip}), kFlexion, Side(gait.hip, left)));
        const int shank = b.Add("shank" + tag, PartGroup::Legs, thigh,
                                CapsulePart{{Scaled(h, {0.0, legY, kKnee}), Scaled(h, {0.0, legY, kAnkle})},
                                            h * kShankRadius},
                                JointOf(Scaled(h, {0.0, legY, kKnee}), kKneeFlexion, Side(gait.knee, left)));
        b.Add("foot" + tag, PartGroup::Legs, shank,
              CapsulePart{{Scaled(h, {-0.2 * kFootLength + kFootRadius, legY, kFootRadius}),
                           Scaled(h, {0.8 * kFootLength - kFootRadius, legY, kFootRadius})},
                          h * kFootRadius},
              JointOf(Scaled(h, {0.0, legY, kAnkle}), kFlexion, Side(gait.ankle, left)));
    }
    // The lean belongs to the pelvis, but the legs hang from the hips whatever the trunk
    // does: a thigh's joint carries the lean back out.
    Body3D body = std::move(b).Take(h * gait.strideH);
    for (BodyPart& part : body.parts)
        if (part.name.rfind("thigh", 0) == 0)
            part.joint->angleDeg += gait.leanDeg;
    return body;
}

} // namespace

std::optional<BuiltInBody> BuiltInNamed(const std::string& name)
{
    for (const BuiltInEntry& entry : kBuiltInBodies) {
        if (entry.name == name)
            return entry.which;
    }
    return std::nullopt;
}

Body3D BuiltIn(BuiltInBody which, double statureM)
{
    Body3D body = Person(which == BuiltInBody::Walker ? kWalking : kRunning, statureM);
    for (const BuiltInEntry& entry : kBuiltInBodies) {
        if (entry.which == which)
            body.name = entry.name;
    }
    return body;
}

} // namespace bodies
