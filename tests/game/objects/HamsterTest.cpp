// The hamster: pushes towards its targets, rests at each, and a model that follows its body.

#include <cmath>
#include <string>

#include "Scripts/objects/Hamster.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/objects/ObjectTest.h"

using namespace engine;

namespace {

// Builds a small scene of a hamster, its separate model and two targets, steps it frame by frame,
// and checks the hamster's velocity, target index and model pose against numbers derived from that
// scene. Load has to run before the accessors, because they look objects up by name in the loaded
// scene. The tests then set the body's velocity, position or kinematic state by hand between
// steps, so that one rule at a time decides the result.
std::string Vec(Vector3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

class HamsterTest : public ObjectTest {
protected:
    /// A hamster at `body` heading for targets at `first` and (0, 1, -3); floating (no gravity, no
    /// drag) unless `falls`, so that only its own pushes change its velocity.
    void Load(Vector3 body, Vector3 first, bool falls = false) {
        // Spliced into the scene text without quotes, so it must be a lowercase JSON boolean.
        const std::string gravity = falls ? "true" : "false";
        // A failed ASSERT here leaves only Load, not the test that called it. Hamster and model
        // start at the same point, so the model has no distance to make up.
        ASSERT_TRUE(LoadObjects(R"(
        { "name": "Hamster", "transform": { "position": )" +
                                Vec(body) + R"( },
          "components": [ { "type": "Rigidbody", "mass": 0.3, "useGravity": )" +
                                gravity + R"( },
            { "type": "SphereCollider", "radius": 0.06 },
            { "type": "Hamster", "hamsterAnimator": "Model", "hamster": "Model", "hamsterPivot": "Hamster/Pivot",
              "targets": ["First", "Second"], "moveSpeed": 5, "waitTime": 2, "targetReachDistance": 0.5 } ],
          "children": [ { "name": "Pivot" } ] },
        { "name": "Model", "transform": { "position": )" +
                                Vec(body) + R"( },
          "components": [ { "type": "Animator", "controller": "animators/Hamster" } ] },
        { "name": "First", "transform": { "position": )" +
                                Vec(first) + R"( } },
        { "name": "Second", "transform": { "position": [0, 1, -3] } })"));
    }
    Hamster& Pet() { return Get<Hamster>("Hamster"); }
    Rigidbody& PetBody() { return Body("Hamster"); }
    // The model is a root object, not a child of the hamster, so the body's movement does not
    // carry it along by itself.
    Vector3 ModelPosition() { return Find("Model")->GetTransform().GetPosition(); }
};

TEST_F(HamsterTest, APushComesOnlyBelowOneMetrePerSecond) {
    struct Case {
        float speed;
        bool pushed;
    };
    for (const Case c : {Case{1.0f, false}, Case{0.99f, true}, Case{0.0f, true}}) {
        // The target lies along x while the test speed is set along z, so a new push can be told
        // from the old motion.
        Load({0.0f, 1.0f, 0.0f}, {3.0f, 1.0f, 0.0f});
        Step();
        PetBody().SetVelocity({0.0f, 0.0f, c.speed});
        Step();
        const Vector3 v = PetBody().GetVelocity();
        if (c.pushed) {
            // The push replaces the velocity instead of adding to it: 5 along x on top of a kept
            // 0.99 along z would give 5.097, outside the tolerance.
            EXPECT_NEAR(v.Magnitude(), 5.0f, 1e-3f) << "at " << c.speed << " m/s";
            EXPECT_GT(v.x, 4.99f) << "towards the target";
        } else {
            EXPECT_LT(Vector3::Distance(v, {0.0f, 0.0f, c.speed}), 1e-4f) << "at " << c.speed << " m/s";
        }
    }
}

TEST_F(HamsterTest, ATargetAtTheReachDistanceIsReachedAndRestedAt) {
    struct Case {
        float distance;
        bool reached;
    };
    // These distances are exact in binary floating point, so the 0.5 case tests the boundary
    // itself and not a rounding error.
    for (const Case c : {Case{0.5f, true}, Case{0.25f, true}, Case{0.5625f, false}}) {
        Load({0.0f, 1.0f, 0.0f}, {c.distance, 1.0f, 0.0f});
        Step();
        EXPECT_EQ(PetBody().GetVelocity() == Vector3::Zero(), c.reached) << c.distance << " m";
        EXPECT_EQ(Pet().GetCurrentTargetIndex(), 0);
    }
    // Resting lasts the wait and one frame; then it heads for the next target.
    Load({0.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.0f});
    Step(2);
    // With the two steps before it this makes about 1.93 s of rest, still under the wait of 2 s;
    // the next 0.15 s takes it past 2 s plus one frame.
    StepSeconds(1.9f);
    EXPECT_EQ(Pet().GetCurrentTargetIndex(), 0);
    EXPECT_EQ(PetBody().GetVelocity(), Vector3::Zero());
    StepSeconds(0.15f);
    EXPECT_EQ(Pet().GetCurrentTargetIndex(), 1);
    Step(2);
    // From (0, 1, 0) the second target at (0, 1, -3) lies straight along -z, hence the whole speed
    // of 5 on that axis.
    EXPECT_LT(Vector3::Distance(PetBody().GetVelocity(), {0.0f, 0.0f, -5.0f}), 1e-3f);
}

TEST_F(HamsterTest, CarriedAndThrownItWaitsForItsFirstContact) {
    // The target's height equals the collider's radius, so it is level with the hamster's centre
    // once that lies on the floor.
    Load({0.0f, 1.0f, 0.0f}, {3.0f, 0.06f, 0.0f}, true);
    Step();
    Pet().Carry();
    EXPECT_TRUE(Pet().isCarrying);
    // Carry does not stand in for this step here: the test itself freezes the body, as it
    // unfreezes it before Throw.
    PetBody().SetKinematic(true);
    PetBody().SetVelocity(Vector3::Zero());
    Step(10);
    EXPECT_EQ(Find("Hamster")->GetTransform().GetPosition(), Vector3(0.0f, 1.0f, 0.0f))
        << "no push in the paw";
    PetBody().SetKinematic(false);
    Pet().Throw();
    EXPECT_FALSE(Pet().isCarrying);
    EXPECT_FALSE(Pet().IsOnGround());
    Step(10);
    EXPECT_NEAR(PetBody().GetVelocity().x, 0.0f, 1e-4f) << "falling, it gets no push";
    ASSERT_TRUE(StepUntil([&] { return Pet().IsOnGround(); }, 120)) << "it lands on the floor";
    Step(3);
    EXPECT_GT(PetBody().GetVelocity().x, 1.0f) << "pushed again after touching the floor";
}

TEST_F(HamsterTest, CarriedNearItsTargetItCountsAsArrived) {
    Load({0.0f, 1.0f, 0.0f}, {3.0f, 1.0f, 0.0f});
    Step();
    Pet().Carry();
    PetBody().SetKinematic(true);
    // This is 0.3 m from the target, inside the reach distance of 0.5.
    Find("Hamster")->GetTransform().SetPosition({2.7f, 1.0f, 0.0f});
    Step();
    EXPECT_EQ(Pet().GetCurrentTargetIndex(), 0);
    StepSeconds(2.1f);
    EXPECT_EQ(Pet().GetCurrentTargetIndex(), 1) << "rested there while carried";
    PetBody().SetKinematic(false);
    Pet().Throw();
    Step(3);
    // The next target is about 4 m away, so zero velocity here cannot come from having arrived.
    EXPECT_EQ(PetBody().GetVelocity(), Vector3::Zero()) << "floating after the throw, it touched nothing";
}

TEST_F(HamsterTest, TheModelFollowsItsPivotAndLiesAlongTheTravel) {
    Load({0.0f, 1.0f, 0.0f}, {0.25f, 1.0f, 0.0f});
    Step(2);
    const Quaternion rest = Quaternion::Euler(0.0f, 90.0f, 90.0f) * Quaternion::Euler(0.0f, 45.0f, 0.0f);
    EXPECT_LT(Quaternion::Angle(Find("Model")->GetTransform().GetRotation(), rest), 0.01f) << "at rest";
    EXPECT_FLOAT_EQ(Get<Animator>("Model").GetFloat("Speed"), 0.0f);

    // Moved away at once, the model catches up at 10 m/s.
    Find("Hamster")->GetTransform().SetPosition({0.0f, 1.0f, 1.0f});
    // At 2 m/s the hamster is above the limit for a new push, so it keeps travelling along +z.
    PetBody().SetVelocity({0.0f, 0.0f, 2.0f});
    const float before = ModelPosition().z;
    Step();
    // One step is 1/60 s. The gap of 1 m is longer than the 0.167 m allowed per step, so the speed
    // limit decides the distance.
    EXPECT_NEAR(ModelPosition().z - before, 10.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(Get<Animator>("Model").GetFloat("Speed"), Pet().velocity.Magnitude(), 1e-4f);
    // Travelling along +z, its side faces -x: the rest pose turned by -90 degrees of yaw.
    const Quaternion travelling = Quaternion::Euler(0.0f, -90.0f, 0.0f) * rest;
    // The -3 along y must not matter: the pose follows only the level part of the velocity, so a
    // falling model does not tilt.
    EXPECT_LT(Quaternion::Angle(Hamster::ModelRotation({0.0f, -3.0f, 2.0f}), travelling), 0.01f);
    // At 10 m/s the model can cover 2 m in this time, more than the remaining 0.83 m plus the 0.4
    // m a pivot moving at 2 m/s gains.
    StepSeconds(0.2f);
    EXPECT_LT(Vector3::Distance(ModelPosition(), Find("Hamster/Pivot")->GetTransform().GetPosition()), 1e-4f);
}

} // namespace
