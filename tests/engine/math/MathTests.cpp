/*
 * Pins down the engine's math conventions with one table of cases and one sweep over Euler angles.
 * The V overloads flatten scalars, vectors, colours and matrices into lists of floats, and Q does
 * the same for rotations after settling their sign, so a single loop can compare results of
 * different types component by component. The calls under test run while the table is being built,
 * and the loop afterwards only compares. The sweep turns angles into a rotation with E, reads them
 * back and checks that they rebuild the same rotation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

using Values = std::vector<float>;

// A scalar becomes a list of one, so it goes through the same size check and loop as the wider
// types.
Values V(float f) {
    return {f};
}
Values V(Vector2 v) {
    return {v.x, v.y};
}
Values V(Vector3 v) {
    return {v.x, v.y, v.z};
}
Values V(Color c) {
    return {c.r, c.g, c.b, c.a};
}
// Elements come in storage order. Both sides of each matrix case are flattened here, so the cases
// hold whether rows or columns are stored first.
Values V(const Matrix4x4& m) {
    return Values(std::begin(m.m), std::end(m.m));
}

// q and -q are the same rotation: compare the representative with w >= 0 (first non-zero part
// positive for half turns).
Values Q(Quaternion q) {
    // Flipping all four parts leaves the rotation unchanged. For example (0, -0.7, 0, -0.7)
    // becomes (0, 0.7, 0, 0.7).
    float sign = q.w < 0.0f ? -1.0f : 1.0f;
    // Near a half turn w is only rounding noise, so its sign could differ between two equal
    // rotations. The axis decides instead: (0, -1, 0, 1e-8) is flipped to y = +1 although w is
    // positive.
    if (std::fabs(q.w) < 1e-6f) {
        for (float part : {q.x, q.y, q.z}) {
            // Parts within 1e-6 of zero are skipped for the same reason as w: their sign carries
            // no information.
            if (std::fabs(part) > 1e-6f) {
                sign = part < 0.0f ? -1.0f : 1.0f;
                // Only the first significant part counts; letting later ones override it would
                // make the result depend on the last part instead.
                break;
            }
        }
    }
    // Flipping can turn 0 into -0, which still compares equal to 0 in the exact cases.
    return {q.x * sign, q.y * sign, q.z * sign, q.w * sign};
}

Quaternion E(float x, float y, float z) {
    return Quaternion::Euler(x, y, z);
}

// The expected values call std::sin and std::cos, which take radians, while the cases are written
// in degrees.
float Deg(float d) {
    return d * Mathf::kDeg2Rad;
}

// One row of the table. Both lists must have the same length, and what is the text that identifies
// the row when a comparison fails.
struct Case {
    std::string what;
    Values actual;
    Values expected;
    float tolerance; // 0: bit-exact
};

const Vector3 kRight = Vector3::Right();
const Vector3 kUp = Vector3::Up();
const Vector3 kForward = Vector3::Forward();

// A rotation result should go through Q. An expected rotation written out as numbers must already
// have the sign Q would choose, such as {0, 1, 0, 0} for a half turn about up; one that is
// computed goes through Q as well.
TEST(MathConventions, TableOfCases) {
    // The very next float above the limit. Paired with a case at exactly 1e-5, it tells a "<="
    // comparison from a "<", which a rounder number such as 2e-5 could not do.
    const float justAbove1e5 = std::nextafter(1e-5f, 1.0f);
    // The limit for angles works the other way round: a product of lengths of exactly 1e-15 still
    // counts, and the next float below it gives 0.
    const float justBelow1e15 = std::nextafter(1e-15f, 0.0f);
    // The same rotation as E(0, 90, 0) with every part negated. Its dot product with the identity
    // is about -0.71, so a slerp that did not flip one end would take the long way and miss E(0,
    // 45, 0).
    const Quaternion negatedYaw90 = {-E(0, 90, 0).x, -E(0, 90, 0).y, -E(0, 90, 0).z, -E(0, 90, 0).w};

    // Position, turn and scale all have unequal, non-trivial components, so a swapped axis or a
    // wrong order of operations changes the result instead of cancelling out.
    const Vector3 position{1.0f, -2.0f, 3.0f};
    const Quaternion turn = E(20.0f, -35.0f, 10.0f);
    // The scale has to be uneven: a uniform one gives the same point whether it is applied before
    // or after the rotation.
    const Vector3 scale{2.0f, 0.5f, 3.0f};
    const Matrix4x4 trs = Matrix4x4::TRS(position, turn, scale);
    const Vector3 somePoint{0.3f, -1.7f, 4.2f};
    // At 90 degrees the half height of the view equals the depth, and the aspect of 2 doubles it
    // sideways, so {10, 5, 5} is a corner. With near 1 and far 11 its depth is 12/10 - 22/(10 * 5)
    // = 0.76.
    const Matrix4x4 projection = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 11.0f);
    // Flattening y to 0 makes the determinant 0, so no inverse exists; the last case fixes the
    // identity as the answer.
    const Matrix4x4 singular = Matrix4x4::Scale({1.0f, 0.0f, 1.0f});

    // In the read-out cases at the poles, yaw and roll turn about the same line, so only their
    // combination survives. Looking straight down, yaw 30 and roll 20 read out as 30 - 20 = 10;
    // looking straight up, as 30 + 20 = 50. Roll is reported as 0 both times. These cases have the
    // widest tolerance in the table, 2e-2.
    const std::vector<Case> cases = {
        // Normalising: zero at length <= 1e-5, exactly.
        {"normalise, length exactly 1e-5 -> zero", V(Vector3(1e-5f, 0, 0).Normalized()), {0, 0, 0}, 0},
        {"normalise, length just above 1e-5 -> unit",
         V(Vector3(0, justAbove1e5, 0).Normalized()),
         {0, 1, 0},
         0},
        {"normalise 2-D, length exactly 1e-5 -> zero", V(Vector2(0, -1e-5f).Normalized()), {0, 0}, 0},
        {"normalise 2-D, just above -> unit", V(Vector2(-justAbove1e5, 0).Normalized()), {-1, 0}, 0},
        // Stick values and horizontal directions.
        {"2-D clamp magnitude scales a long stick to length 1",
         V(Vector2::ClampMagnitude({3, 4}, 1.0f)),
         {0.6f, 0.8f},
         1e-6f},
        {"2-D clamp magnitude keeps a stick of length 1",
         V(Vector2::ClampMagnitude({0, -1}, 1.0f)),
         {0, -1},
         0},
        {"h x up = (-h.z, 0, h.x)", V(Vector3::Cross({2, 0, 3}, kUp)), {-3, 0, 2}, 0},
        {"flattened onto the horizontal plane", V(Vector3::ProjectOnPlane({1, 5, -2}, kUp)), {1, 0, -2}, 0},
        {"ray keeps its direction normalised", V(Ray({}, {0, 0, 5}).direction), {0, 0, 1}, 0},

        // Angle: 0 when sqrt(|a|^2 |b|^2) < 1e-15; cosine clamped.
        {"angle, lengths multiply to exactly 1e-15 -> counted",
         V(Vector3::Angle({1e-15f, 0, 0}, kUp)),
         {90},
         1e-4f},
        {"angle, just below 1e-15 -> 0", V(Vector3::Angle({justBelow1e15, 0, 0}, kUp)), {0}, 0},
        {"angle of opposite vectors, cosine clamped",
         V(Vector3::Angle({0.1f, 0.7f, 0.3f}, {-0.3f, -2.1f, -0.9f})),
         {180},
         1e-3f},
        {"angle is unsigned", V(Vector3::Angle(kForward, {-1, 0, 1})), {45}, 1e-4f},
        {"signed angle follows a positive turn about the axis",
         V(Vector3::SignedAngle(kForward, kRight, kUp)),
         {90},
         1e-4f},
        {"signed angle, the other way", V(Vector3::SignedAngle(kForward, -kRight, kUp)), {-90}, 1e-4f},

        // Rounding: halves to even.
        {"round 0.5 -> 0", V(Mathf::Round(0.5f)), {0}, 0},
        {"round 1.5 -> 2", V(Mathf::Round(1.5f)), {2}, 0},
        {"round 2.5 -> 2", V(Mathf::Round(2.5f)), {2}, 0},
        {"round -2.5 -> -2", V(Mathf::Round(-2.5f)), {-2}, 0},
        {"round to int 3.5 -> 4", V(static_cast<float>(Mathf::RoundToInt(3.5f))), {4}, 0},
        {"round to 3 places 0.0025 -> 0.002", V(Mathf::RoundTo(0.0025f, 3)), {2.0f / 1000.0f}, 0},
        {"round to 3 places 1.2345 -> 1.234", V(Mathf::RoundTo(1.2345f, 3)), {1234.0f / 1000.0f}, 0},
        {"round to 3 places 0.0015 -> 0.002", V(Mathf::RoundTo(0.0015f, 3)), {2.0f / 1000.0f}, 0},

        // Move towards: lands exactly when the rest is not longer than the step.
        {"scalar move, one step", V(Mathf::MoveTowards(1.0f, 0.0f, 0.25f)), {0.75f}, 0},
        // 0.3 + (0.1 - 0.3) is not 0.1 in floats: landing must return the target itself.
        {"scalar move, rest equals the step -> target",
         V(Mathf::MoveTowards(0.3f, 0.1f, 0.3f - 0.1f)),
         {0.1f},
         0},
        {"scalar move, rest shorter -> target", V(Mathf::MoveTowards(0.9f, 1.0f, 0.25f)), {1}, 0},
        {"vector move, one step along the difference",
         V(Vector3::MoveTowards({}, {3, 4, 0}, 1.0f)),
         {0.6f, 0.8f, 0},
         1e-6f},
        {"vector move, rest equals the step -> target",
         V(Vector3::MoveTowards({0.3f, 1, 0}, {0.1f, 1, 0}, Vector3::Distance({0.3f, 1, 0}, {0.1f, 1, 0}))),
         {0.1f, 1, 0},
         0},
        {"vector move, already there", V(Vector3::MoveTowards({2, 2, 2}, {2, 2, 2}, 0.0f)), {2, 2, 2}, 0},
        {"2-D move, rest shorter -> target",
         V(Vector2::MoveTowards({0.1f, 0.2f}, {0.3f, 0.1f}, 1.0f)),
         {0.3f, 0.1f},
         0},
        {"angle move, the short way round", V(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f)), {355}, 1e-4f},
        {"delta angle of a half turn is +180", V(Mathf::DeltaAngle(0.0f, -180.0f)), {180}, 0},
        {"repeat wraps negatives into [0, length)", V(Mathf::Repeat(-1.0f, 360.0f)), {359}, 0},

        // Interpolation fractions clamped to [0, 1].
        {"scalar lerp past 1", V(Mathf::Lerp(2.0f, 10.0f, 1.5f)), {10}, 0},
        {"scalar lerp below 0", V(Mathf::Lerp(2.0f, 10.0f, -1.0f)), {2}, 0},
        {"vector lerp past 1", V(Vector3::Lerp({}, {1, 2, 3}, 2.0f)), {1, 2, 3}, 0},
        {"colour lerp past 1", V(Color::Lerp(Color::Black(), Color::Clear(), 3.0f)), {0, 0, 0, 0}, 0},

        // E(x, y, z) against the axes: positive yaw turns right, positive pitch looks down.
        {"yaw 90: forward -> +x", V(E(0, 90, 0) * kForward), {1, 0, 0}, 1e-6f},
        {"yaw 90: right -> -z", V(E(0, 90, 0) * kRight), {0, 0, -1}, 1e-6f},
        {"yaw 90: up stays", V(E(0, 90, 0) * kUp), {0, 1, 0}, 1e-6f},
        {"pitch 90: forward -> down", V(E(90, 0, 0) * kForward), {0, -1, 0}, 1e-6f},
        {"pitch 90: up -> forward", V(E(90, 0, 0) * kUp), {0, 0, 1}, 1e-6f},
        {"roll 90: right -> up", V(E(0, 0, 90) * kRight), {0, 1, 0}, 1e-6f},
        {"roll 90: forward stays", V(E(0, 0, 90) * kForward), {0, 0, 1}, 1e-6f},
        {"forward of E(x, y, 0)",
         V(E(30, 40, 0) * kForward),
         {std::sin(Deg(40)) * std::cos(Deg(30)), -std::sin(Deg(30)), std::cos(Deg(40)) * std::cos(Deg(30))},
         1e-6f},
        {"order: z before y", V(E(0, 90, 90) * kRight), {0, 1, 0}, 1e-6f},
        {"order: z before x", V(E(90, 0, 90) * kRight), {0, 0, 1}, 1e-6f},
        {"order: x before y", V(E(90, 90, 0) * kRight), {0, 0, -1}, 1e-6f},
        {"E(x, y, z) = E(0, y, 0) E(x, 0, 0) E(0, 0, z)", Q(E(0, -35, 0) * E(20, 0, 0) * E(0, 0, 10)),
         Q(E(20, -35, 10)), 1e-6f},
        {"A * B turns by B in the frame of A", V((E(0, 90, 0) * E(90, 0, 0)) * kUp), {1, 0, 0}, 1e-6f},

        // Euler read-out: the inverse of E, each angle in [0, 360).
        {"read-out of the identity", V(Quaternion::Identity().EulerAngles()), {0, 0, 0}, 0},
        {"read-out wraps into [0, 360)", V(E(-30, -90, 370).EulerAngles()), {330, 270, 10}, 2e-3f},
        {"read-out looking straight down puts roll into yaw",
         V(E(90, 30, 20).EulerAngles()),
         {90, 10, 0},
         2e-2f},
        {"read-out looking straight up puts roll into yaw",
         V(E(-90, 30, 20).EulerAngles()),
         {270, 50, 0},
         2e-2f},

        // Look rotation.
        {"look rotation of zero is the identity",
         Q(Quaternion::LookRotation(Vector3::Zero())),
         {0, 0, 0, 1},
         0},
        {"look rotation of a 1e-5 vector is the identity",
         Q(Quaternion::LookRotation({0, 0, 1e-5f})),
         {0, 0, 0, 1},
         0},
        {"look rotation, horizontal", Q(Quaternion::LookRotation({-2, 0, 2})), Q(E(0, -45, 0)), 1e-6f},
        {"look rotation, downwards", Q(Quaternion::LookRotation({0, -1, 1})), Q(E(45, 0, 0)), 1e-6f},
        {"look rotation, other up", Q(Quaternion::LookRotation(kForward, kRight)), Q(E(0, 0, -90)), 1e-6f},
        {"look rotation along up pitches without yaw", Q(Quaternion::LookRotation(kUp)), Q(E(-90, 0, 0)),
         1e-6f},
        {"look rotation along up keeps +z on it, any yaw",
         V(Quaternion::LookRotation(kUp * 3.0f, kUp) * kForward),
         {0, 1, 0},
         1e-6f},

        // From-to rotation.
        {"from-to of a zero 'from' is the identity", Q(Quaternion::FromToRotation({}, kUp)), {0, 0, 0, 1}, 0},
        {"from-to of a zero 'to' is the identity",
         Q(Quaternion::FromToRotation(kUp, {0, 1e-6f, 0})),
         {0, 0, 0, 1},
         0},
        {"from-to of parallel vectors is the identity",
         Q(Quaternion::FromToRotation(kRight, kRight * 4.0f)),
         {0, 0, 0, 1},
         0},
        {"from-to is the shortest arc", Q(Quaternion::FromToRotation(kRight, {0, 0, 2})), Q(E(0, -90, 0)),
         1e-6f},
        {"from-to of opposite horizontals: half turn about up",
         Q(Quaternion::FromToRotation(kRight, -kRight)),
         {0, 1, 0, 0},
         0},
        {"from-to of up onto down carries it there",
         V(Quaternion::FromToRotation(kUp, Vector3::Down()) * kUp),
         {0, -1, 0},
         1e-6f},

        // Interpolation of rotations: clamped, the shorter way.
        {"slerp half way", Q(Quaternion::Slerp(Quaternion::Identity(), E(0, 90, 0), 0.5f)), Q(E(0, 45, 0)),
         1e-6f},
        {"slerp past 1 lands on the target", Q(Quaternion::Slerp(E(0, 10, 0), E(0, 90, 0), 7.0f)),
         Q(E(0, 90, 0)), 0},
        {"slerp below 0 stays", Q(Quaternion::Slerp(E(0, 10, 0), E(0, 90, 0), -1.0f)), Q(E(0, 10, 0)), 1e-6f},
        {"slerp the shorter way round",
         Q(Quaternion::Slerp(E(0, 10, 0), E(0, 350, 0), 0.5f)),
         {0, 0, 0, 1},
         1e-6f},
        {"slerp to a negated target", Q(Quaternion::Slerp(Quaternion::Identity(), negatedYaw90, 0.5f)),
         Q(E(0, 45, 0)), 1e-6f},
        {"nlerp the shorter way round",
         Q(Quaternion::Lerp(E(0, 10, 0), E(0, 350, 0), 0.5f)),
         {0, 0, 0, 1},
         1e-6f},
        {"nlerp past 1 lands on the target", Q(Quaternion::Lerp(E(0, 10, 0), E(0, 350, 0), 2.0f)),
         Q(E(0, 350, 0)), 0},
        {"angle between rotations, the short way",
         V(Quaternion::Angle(E(0, 10, 0), E(0, 350, 0))),
         {20},
         1e-3f},
        {"rotate towards by at most the step", Q(Quaternion::RotateTowards({}, E(0, 90, 0), 30.0f)),
         Q(E(0, 30, 0)), 1e-6f},

        // Matrices.
        {"TRS applies scale, then rotation, then translation", V(trs.MultiplyPoint(somePoint)),
         V(position + turn * Vector3::Scale(scale, somePoint)), 1e-5f},
        {"TRS inverse round trip", V(trs.Inverse().MultiplyPoint(trs.MultiplyPoint(somePoint))), V(somePoint),
         1e-5f},
        {"TRS times its inverse", V(trs * trs.Inverse()), V(Matrix4x4::Identity()), 1e-5f},
        {"look-from is the inverse of the pose", V(Matrix4x4::LookFrom(position, turn)),
         V(Matrix4x4::TRS(position, turn, Vector3::One()).Inverse()), 1e-5f},
        {"look-from puts what the eye faces on +z",
         V(Matrix4x4::LookFrom(position, turn).MultiplyPoint(position + turn * kForward * 5.0f)),
         {0, 0, 5},
         1e-5f},
        {"perspective: corner of the view at depth 5",
         V(projection.MultiplyPoint({10, 5, 5})),
         {1, 1, 0.76f},
         1e-6f},
        {"perspective: near plane at depth -1", V(projection.MultiplyPoint({0, 0, 1})), {0, 0, -1}, 1e-6f},
        {"perspective: far plane at depth +1", V(projection.MultiplyPoint({-22, 0, 11})), {-1, 0, 1}, 1e-6f},
        {"inverse of a singular matrix is the identity", V(singular.Inverse()), V(Matrix4x4::Identity()), 0},
    };

    for (const Case& c : cases) {
        // The loop is shared by all rows, so without this a failure would not say which case it
        // belongs to.
        SCOPED_TRACE(c.what);
        // Fatal on purpose: with lists of different lengths the loop below could read past the end
        // of expected. It ends the test, so later rows are not compared.
        ASSERT_EQ(c.actual.size(), c.expected.size());
        for (size_t i = 0; i < c.actual.size(); ++i) {
            if (c.tolerance == 0.0f) {
                // This compares values, so -0 passes for 0, while a NaN on either side fails.
                EXPECT_EQ(c.actual[i], c.expected[i]) << "component " << i;
            } else {
                // The tolerance is absolute, not relative. Floats near 180 are already about
                // 1.5e-5 apart, which is why results in degrees are given more room than unit
                // vectors.
                EXPECT_NEAR(c.actual[i], c.expected[i], c.tolerance) << "component " << i;
            }
        }
    }
}

// Every rotation reads out angles in [0, 360) that rebuild the same rotation, including at the poles.
TEST(MathConventions, EulerReadOutRoundTrip) {
    // The steps are whole numbers that floats hold exactly, so the sweep really lands on both
    // poles at -90 and 90. In all it covers 13 * 13 * 7 = 1183 rotations.
    for (float x = -90.0f; x <= 90.0f; x += 15.0f) {
        // The yaw range is wider than a full turn, so the same heading comes in under several
        // names, such as -180 and 180, or 0 and 360.
        for (float y = -180.0f; y <= 360.0f; y += 45.0f) {
            for (float z = -180.0f; z <= 180.0f; z += 60.0f) {
                SCOPED_TRACE(testing::Message() << "E(" << x << ", " << y << ", " << z << ")");
                const Quaternion q = E(x, y, z);
                const Vector3 angles = q.EulerAngles();
                for (float a : {angles.x, angles.y, angles.z}) {
                    EXPECT_GE(a, 0.0f);
                    // Strictly below 360. A tiny negative angle such as -1e-6 plus 360 rounds to
                    // exactly 360 in a float, so wrapping by addition alone would fail here.
                    EXPECT_LT(a, 360.0f);
                }
                // Compares the rotations, not the angles, because at the poles many triples
                // describe the same rotation. The limit is in degrees.
                EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(angles)), 0.01f);
                // At the poles yaw and roll cannot be told apart, so the separate angles are only
                // compared away from them.
                if (std::fabs(x) < 90.0f) {
                    // Compared modulo a full turn: a pitch of -15 reads out as 345, and the
                    // difference between the two is 0.
                    EXPECT_NEAR(Mathf::DeltaAngle(angles.x, x), 0.0f, 2e-3f);
                    EXPECT_NEAR(Mathf::DeltaAngle(angles.y, y), 0.0f, 2e-3f);
                    EXPECT_NEAR(Mathf::DeltaAngle(angles.z, z), 0.0f, 2e-3f);
                }
            }
        }
    }
}

} // namespace
} // namespace engine
