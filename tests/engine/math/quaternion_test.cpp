/*
 * Checks Quaternion by what a rotation does to vectors and by the angle between two rotations, so
 * q and -q count as equal where the sign is free. Angles are in degrees, w comes last, and the
 * right factor of a product acts first. AngleAxis is checked against images known by hand and then
 * serves as the reference for Euler, Slerp, Lerp and RotateTowards, so a fault in it can fail
 * those tests as well. Look into the AngleAxis cases first when many tests fail together.
 */
#include "engine/math/quaternion.h"

#include "engine/math/mathf.h"
#include "tests/engine/math/math_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

using Testing::SameRotation;
using Testing::VectorNear;

// An absolute tolerance for vectors of about unit length; much longer ones would need more, since
// float error grows with magnitude.
constexpr float VectorTolerance = 1e-5f;

TEST(Quaternion, StartsAtZeroAndTheIdentityLeavesVectorsAlone) {
    // The default value is four zeros, not the identity, so it is no rotation until it is assigned
    // or normalised.
    EXPECT_EQ(Quaternion{}, Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Quaternion::identity, Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    const Vector3 v{1.5f, -2.0f, 3.0f};
    EXPECT_EQ(Quaternion::identity * v, v);
    EXPECT_EQ(Quaternion::identity * Quaternion::AngleAxis(30.0f, Vector3::up),
              Quaternion::AngleAxis(30.0f, Vector3::up));
}

// Turning `input` by `angle` degrees about `axis` should give `expected`.
struct AxisCase {
    const char* name = "";
    float angle = 0.0f;
    Vector3 axis;
    Vector3 input;
    Vector3 expected;
};

TEST(Quaternion, PositiveAnglesTurnTheLeftHandedWay) {
    // The quarter turns fix the handedness: a flipped sign would send forward to left in the first
    // row. A zero axis has no direction to normalise, and the agreed result is no turn at all.
    const AxisCase cases[] = {
        {"yaw: forward to right", 90.0f, Vector3::up, Vector3::forward, Vector3::right},
        {"pitch: forward to down", 90.0f, Vector3::right, Vector3::forward, Vector3::down},
        {"pitch: up to forward", 90.0f, Vector3::right, Vector3::up, Vector3::forward},
        {"roll: right to up", 90.0f, Vector3::forward, Vector3::right, Vector3::up},
        {"negative yaw: forward to left", -90.0f, Vector3::up, Vector3::forward, Vector3::left},
        {"half turn", 180.0f, Vector3::up, Vector3::right, Vector3::left},
        {"unnormalised axis", 90.0f, Vector3(0.0f, 5.0f, 0.0f), Vector3::forward, Vector3::right},
        {"zero axis is the identity", 90.0f, Vector3::zero, Vector3::forward, Vector3::forward},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_PRED_FORMAT3(VectorNear, c.expected, Quaternion::AngleAxis(c.angle, c.axis) * c.input,
                            VectorTolerance);
    }
}

TEST(Quaternion, AProductAppliesTheRightFactorFirst) {
    const Quaternion yaw = Quaternion::AngleAxis(90.0f, Vector3::up);
    const Quaternion pitch = Quaternion::AngleAxis(90.0f, Vector3::right);
    // up --pitch--> forward --yaw--> right; the other order keeps up, then pitches it to forward.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3::right, (yaw * pitch) * Vector3::up, VectorTolerance);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3::forward, (pitch * yaw) * Vector3::up, VectorTolerance);
    const Vector3 v{0.3f, -1.2f, 2.0f};
    // One combined rotation must match the two turns made one after the other.
    EXPECT_PRED_FORMAT3(VectorNear, yaw * (pitch * v), (yaw * pitch) * v, VectorTolerance);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Includes pitches at and next to 90 degrees, and angles past a full turn: 750 is two turns
    // and 30 degrees.
    const Vector3 angles[] = {
        {0.0f, 0.0f, 0.0f},    {90.0f, 0.0f, 0.0f},     {0.0f, 90.0f, 0.0f},     {0.0f, 0.0f, 90.0f},
        {30.0f, 45.0f, 60.0f}, {-30.0f, 200.0f, 10.0f}, {89.0f, 10.0f, 20.0f},   {90.0f, 30.0f, 0.0f},
        {-90.0f, 0.0f, 45.0f}, {180.0f, 0.0f, 0.0f},    {45.0f, -45.0f, 750.0f}, {-170.0f, -350.0f, 275.0f},
    };
    for (const Vector3& e : angles) {
        SCOPED_TRACE(Testing::Show(e));
        // Read from right to left: the Z turn acts on a vector first and the Y turn last.
        const Quaternion expected = Quaternion::AngleAxis(e.y, Vector3::up) *
                                    Quaternion::AngleAxis(e.x, Vector3::right) *
                                    Quaternion::AngleAxis(e.z, Vector3::forward);
        EXPECT_PRED_FORMAT3(SameRotation, expected, Quaternion::Euler(e.x, e.y, e.z), 1e-3);
        EXPECT_EQ(Quaternion::Euler(e), Quaternion::Euler(e.x, e.y, e.z));
    }
    // Vectors whose image tells the order apart: the wrong order lands on another axis.
    struct Turn {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // In the first row Z takes right to up, and then X takes up to forward. In the last one Z
    // takes right to up, which the turn about Y leaves alone.
    const Turn turns[] = {
        {{90.0f, 0.0f, 90.0f}, Vector3::right, Vector3::forward},  // X then Z would give up
        {{90.0f, 90.0f, 0.0f}, Vector3::up, Vector3::right},       // Y then X would give forward
        {{0.0f, 90.0f, 90.0f}, Vector3::right, Vector3::up},       // Y then Z would give back
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(Testing::Show(t.euler));
        EXPECT_PRED_FORMAT3(VectorNear, t.expected, Quaternion::Euler(t.euler) * t.input, VectorTolerance);
    }
}

TEST(Quaternion, EulerAnglesComeBackInZeroTo360AndRebuildTheRotation) {
    // The angles themselves are not compared, because different ones can describe the same
    // rotation: (100, 200, 300) equals (80, 20, 120). What must hold is the range and the rotation
    // rebuilt from them.
    const Vector3 angles[] = {
        {0.0f, 0.0f, 0.0f},       {10.0f, 20.0f, 30.0f},     {-10.0f, -20.0f, -30.0f},
        {45.0f, 270.0f, 135.0f},  {89.9f, 45.0f, 10.0f},     {90.0f, 30.0f, 20.0f},
        {-90.0f, 30.0f, 20.0f},   {270.0f, 0.0f, 0.0f},      {180.0f, 90.0f, 0.0f},
        {0.0f, 359.99f, 0.0f},    {720.0f, -720.0f, 360.0f}, {-0.001f, 0.0f, 0.0f},
        {100.0f, 200.0f, 300.0f}, {60.0f, -120.0f, 179.0f},
    };
    for (const Vector3& e : angles) {
        SCOPED_TRACE(Testing::Show(e));
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f) << Testing::Show(back);
            // The upper bound is strict, so a full turn has to come back as 0. Adding 360 to a
            // tiny negative angle can round to exactly 360 in float, which would fail here.
            EXPECT_LT(back[axis], 360.0f) << Testing::Show(back);
        }
        // Looser than the 1e-3 used for building rotations: near a pitch of 90 degrees its sine
        // hardly changes, so float fixes the angle less tightly.
        EXPECT_PRED_FORMAT3(SameRotation, q, Quaternion::Euler(back), 0.05)
            << "eulerAngles " << Testing::Show(back);
    }
}

TEST(Quaternion, EulerAnglesStayAccurateNearGimbalLock) {
    // Closes in on a pitch of 90 degrees from both sides, and on -90. If eulerAngles switches to
    // its gimbal lock handling too early or too late, the rebuilt rotation drifts past the
    // tolerance.
    const float pitches[] = {89.9f,   89.99f, 89.999f, 89.9999f,  90.0f,
                             90.001f, 90.01f, -89.99f, -89.9999f, 270.001f};
    for (const float pitch : pitches) {
        SCOPED_TRACE(testing::Message() << "pitch " << pitch);
        // Yaw and roll are both non-zero, so a turn that is shared out wrongly between them shows
        // up.
        const Quaternion q = Quaternion::Euler(pitch, 37.0f, -64.0f);
        const Vector3 back = q.eulerAngles();
        EXPECT_PRED_FORMAT3(SameRotation, q, Quaternion::Euler(back), 0.05)
            << "eulerAngles " << Testing::Show(back);
    }
}

TEST(Quaternion, EulerAnglesReadBackTheAnglesGiven) {
    EXPECT_EQ(Quaternion::identity.eulerAngles(), Vector3::zero);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(10.0f, 20.0f, 30.0f),
                        Quaternion::Euler(10.0f, 20.0f, 30.0f).eulerAngles(), 1e-3f);
    // Negative angles come back a full turn higher: -10 as 350.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(350.0f, 340.0f, 330.0f),
                        Quaternion::Euler(-10.0f, -20.0f, -30.0f).eulerAngles(), 1e-3f);
    // Gimbal lock: with the pitch at +-90, a turn about Z equals one about Y, which takes it all.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(90.0f, 10.0f, 0.0f),
                        Quaternion::Euler(90.0f, 30.0f, 20.0f).eulerAngles(), 0.05f);
    // At a pitch of 90 the roll counts against the yaw, so 30 - 20 = 10 above. At -90, read back
    // as 270, the two add up to 30 + 20 = 50.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(270.0f, 50.0f, 0.0f),
                        Quaternion::Euler(-90.0f, 30.0f, 20.0f).eulerAngles(), 0.05f);
}

TEST(Quaternion, SlerpClampsTAndSlerpUnclampedExtrapolates) {
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::up);
    EXPECT_EQ(Quaternion::Slerp(a, b, 0.0f), a);
    EXPECT_PRED_FORMAT3(SameRotation, b, Quaternion::Slerp(a, b, 1.0f), 1e-4);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::AngleAxis(45.0f, Vector3::up),
                        Quaternion::Slerp(a, b, 0.5f), 1e-3);
    EXPECT_PRED_FORMAT3(SameRotation, b, Quaternion::Slerp(a, b, 1.5f), 1e-4);
    EXPECT_PRED_FORMAT3(SameRotation, a, Quaternion::Slerp(a, b, -0.5f), 1e-4);
    // Past the ends the turn goes on at the same rate: 1.5 * 90 = 135 degrees, and -0.5 * 90 =
    // -45.
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::AngleAxis(135.0f, Vector3::up),
                        Quaternion::SlerpUnclamped(a, b, 1.5f), 1e-3);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::AngleAxis(-45.0f, Vector3::up),
                        Quaternion::SlerpUnclamped(a, b, -0.5f), 1e-3);
}

TEST(Quaternion, SlerpTakesTheShorterArc) {
    const Quaternion a = Quaternion::identity;
    // The same 90 degree turn written with the opposite sign.
    const Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::up);
    // Its dot product with the identity is about -0.7071. A negative dot means that one side must
    // be negated before blending; without that the blend would follow the long arc and be at -135
    // degrees halfway.
    const Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::AngleAxis(45.0f, Vector3::up),
                        Quaternion::Slerp(a, negatedB, 0.5f), 1e-3);
    // A 270 degree turn is a -90 degree one: halfway is -45.
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::AngleAxis(-45.0f, Vector3::up),
                        Quaternion::Slerp(a, Quaternion::AngleAxis(270.0f, Vector3::up), 0.5f), 1e-3);
    // Lerp has to pick the shorter side in the same way as Slerp.
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::AngleAxis(-45.0f, Vector3::up),
                        Quaternion::Lerp(a, Quaternion::AngleAxis(270.0f, Vector3::up), 0.5f), 1e-3);
}

TEST(Quaternion, SlerpOfNearlyEqualRotationsStaysUnitAndBetweenThem) {
    // The two are 0.2 degrees apart, where dividing by the sine of the angle between them loses
    // accuracy. For equal inputs, as in the last check, that would be 0 / 0.
    const Quaternion a = Quaternion::AngleAxis(10.0f, Vector3::right);
    const Quaternion b = Quaternion::AngleAxis(10.2f, Vector3::right);
    const Quaternion mid = Quaternion::Slerp(a, b, 0.5f);
    // The dot of a quaternion with itself is its squared length, so 1 means a unit quaternion.
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::AngleAxis(10.1f, Vector3::right), mid, 1e-3);
    EXPECT_EQ(Quaternion::Slerp(Quaternion::identity, Quaternion::identity, 0.3f), Quaternion::identity);
}

TEST(Quaternion, LerpIsNormalisedAndClamped) {
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::forward);
    // The plain average of these two has length cos(22.5 degrees), about 0.924, so the length
    // check fails unless Lerp normalises. At t = 0.5 symmetry makes the result the true half turn
    // of 45 degrees; at other values of t between the ends it strays slightly from Slerp.
    const Quaternion mid = Quaternion::Lerp(a, b, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::AngleAxis(45.0f, Vector3::forward), mid, 1e-3);
    EXPECT_PRED_FORMAT3(SameRotation, b, Quaternion::Lerp(a, b, 4.0f), 1e-4);
}

// `expectedUp` can differ from `up`, because the rotated up axis stays perpendicular to the
// forward one.
struct LookCase {
    const char* name = "";
    Vector3 forward;
    Vector3 up;
    Vector3 expectedForward;
    Vector3 expectedUp;
};

TEST(Quaternion, LookRotationPointsForwardAlongTheGivenDirection) {
    // Forward is met exactly, and up is a hint with its part along forward removed. For (0, 1,
    // 0.5) against (1, 0, 1) that part is (0.25, 0, 0.25), which leaves (-0.25, 1, 0.25), the same
    // direction as (-0.5, 2, 0.5). When up is zero or parallel to forward it settles nothing, and
    // the expected results are those of the shortest turn from world forward: pitching forward to
    // up carries up to back.
    const LookCase cases[] = {
        {"world forward", Vector3::forward, Vector3::up, Vector3::forward, Vector3::up},
        {"right", Vector3::right, Vector3::up, Vector3::right, Vector3::up},
        {"back keeps up", Vector3::back, Vector3::up, Vector3::back, Vector3::up},
        {"long forward", Vector3(0.0f, 0.0f, 5.0f), Vector3::up, Vector3::forward, Vector3::up},
        {"rolled by up", Vector3::forward, Vector3::right, Vector3::forward, Vector3::right},
        {"looking down", Vector3::down, Vector3::forward, Vector3::down, Vector3::forward},
        {"up not perpendicular", Vector3(1.0f, 0.0f, 1.0f), Vector3(0.0f, 1.0f, 0.5f),
         Vector3(1.0f, 0.0f, 1.0f).Normalized(), Vector3(-0.5f, 2.0f, 0.5f).Normalized()},
        {"up parallel to forward", Vector3::up, Vector3::up, Vector3::up, Vector3::back},
        {"zero up", Vector3::right, Vector3::zero, Vector3::right, Vector3::up},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
        EXPECT_PRED_FORMAT3(VectorNear, c.expectedForward, q * Vector3::forward, VectorTolerance);
        EXPECT_PRED_FORMAT3(VectorNear, c.expectedUp, q * Vector3::up, VectorTolerance);
    }
}

TEST(Quaternion, LookRotationOfAZeroForwardIsTheIdentity) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // A direction this short counts as zero, even though it is not exactly zero.
    EXPECT_EQ(Quaternion::LookRotation(Vector3(0.0f, 0.000001f, 0.0f), Vector3::right), Quaternion::identity);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::forward), Quaternion::identity);
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoTheOther) {
    struct Case {
        const char* name = "";
        Vector3 from;
        Vector3 to;
    };
    // Opposite directions have a zero cross product, so the axis must be chosen some other way.
    // The nearly opposite row tests the edge of that special case, where the cross product is
    // small but still usable.
    const Case cases[] = {
        {"forward to right", Vector3::forward, Vector3::right},
        {"unnormalised", Vector3(0.0f, 3.0f, 0.0f), Vector3(2.0f, 2.0f, 0.0f)},
        {"opposite horizontal", Vector3::forward, Vector3::back},
        {"opposite vertical", Vector3::up, Vector3::down},
        {"nearly opposite", Vector3(1.0f, 0.0f, 0.0f), Vector3(-1.0f, 0.0001f, 0.0f)},
        {"same", Vector3::right, Vector3::right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
        // A rotation keeps lengths, so both sides are normalised before they are compared.
        EXPECT_PRED_FORMAT3(VectorNear, c.to.Normalized(), q * c.from.Normalized(), VectorTolerance);
    }
    // Turning around a horizontal direction keeps up up.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3::up,
                        Quaternion::FromToRotation(Vector3::forward, Vector3::back) * Vector3::up,
                        VectorTolerance);
    // A zero vector has no direction to turn from, so the result is no turn.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheGivenAngle) {
    const Quaternion from = Quaternion::identity;
    const Quaternion to = Quaternion::AngleAxis(90.0f, Vector3::up);
    const Quaternion step = Quaternion::RotateTowards(from, to, 30.0f);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::AngleAxis(30.0f, Vector3::up), step, 1e-3);
    EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 1e-3f);
    // Nearer than the step: exactly the target.
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 100.0f), to);
    // `step` stands at 30 degrees, which leaves 60; the extra degree covers rounding in the
    // measured angle.
    EXPECT_EQ(Quaternion::RotateTowards(step, to, 61.0f), to);
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5.0f), to);
    // A negative step turns away.
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::AngleAxis(-30.0f, Vector3::up),
                        Quaternion::RotateTowards(from, to, -30.0f), 1e-3);
    // Stepping repeatedly arrives and stays.
    Quaternion current = from;
    // The turn goes 25, 50, 75, and the last call finds 15 degrees left, less than its step, so it
    // returns `to` itself instead of a rounded neighbour.
    for (int i = 0; i < 4; ++i) {
        current = Quaternion::RotateTowards(current, to, 25.0f);
    }
    EXPECT_EQ(current, to);
}

TEST(Quaternion, InverseUndoesAndAngleMeasuresTheTurnBetween) {
    const Quaternion q = Quaternion::Euler(30.0f, 70.0f, -20.0f);
    const Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_PRED_FORMAT3(VectorNear, v, Quaternion::Inverse(q) * (q * v), VectorTolerance);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::identity, q * Quaternion::Inverse(q), 1e-3);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(90.0f, Vector3::right)), 90.0f,
                1e-3f);
    // Turning by 270 degrees is the same as turning by -90, so the angle between is 90; it does
    // not go past 180.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(270.0f, Vector3::right)), 90.0f,
                1e-3f);
    // Must be exactly 0, although the dot of q with itself may round to just below 1. Through acos
    // a dot of 0.9999999 would already read as about 0.05 degrees, so Angle has to treat dots that
    // close to 1 as equal rotations.
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
    EXPECT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f);
}

TEST(Quaternion, NormalizeAndToAngleAxis) {
    // A zero quaternion cannot be divided by its length, so the identity is returned. The static
    // form returns its result, while the member form below changes the object in place.
    EXPECT_EQ(Quaternion::Normalize(Quaternion{}), Quaternion::identity);
    Quaternion scaled{0.0f, 0.0f, 0.0f, 4.0f};
    scaled.Normalize();
    EXPECT_EQ(scaled, Quaternion::identity);

    float angle = 0.0f;
    Vector3 axis;
    // The axis comes back with unit length, whatever length it was given with.
    Quaternion::AngleAxis(120.0f, Vector3(1.0f, 1.0f, 0.0f)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120.0f, 1e-3f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(1.0f, 1.0f, 0.0f).Normalized(), axis, VectorTolerance);
    // A rotation by 0 has no axis of its own, so right is the agreed answer. `angle` and `axis`
    // still hold the previous results, so this also shows that both are overwritten.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::right);
}

}  // namespace
}  // namespace Engine
