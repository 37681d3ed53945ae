/*
 * Exercises hinge, cone-twist and plain joints by stepping a real simulation and measuring where
 * the bodies end up. Each test builds its bodies and joint, steps the engine so the joint can
 * become active, then pushes a body or lets gravity act and checks anchor, angle or height within
 * a tolerance. The joints are configured before the first step, and their active state is read
 * only after one. Angles are compared as magnitudes or wide ranges because the solver's result is
 * approximate.
 */
#include "PhysicsTestSupport.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

class JointsTest : public PhysicsTest {
protected:
    // A 1 x 2 x 0.1 m door centred at (0.5, 1, 0), hinged on its left edge (x = 0) about y.
    HingeJoint* Door(bool limits) {
        // The helper makes a 1 m cube, so the size is replaced before the first step. With the
        // body at x = 0.5, the local anchor of -0.5 puts the hinge at world x = 0.
        door = DynamicBox("Door", {0.5f, 1, 0}, 10.0f);
        door->GetGameObject().GetComponent<BoxCollider>()->size = {1, 2, 0.1f};
        // Without gravity the impulse is the only thing driving the door, so any drop in height
        // comes from the joint.
        door->useGravity = false;
        auto* hinge = door->GetGameObject().AddComponent<HingeJoint>();
        hinge->anchor = {-0.5f, 0, 0};
        hinge->axis = {0, 1, 0};
        hinge->useLimits = limits;
        hinge->minAngle = -45.0f;
        hinge->maxAngle = 45.0f;
        return hinge;
    }
    // The door's free edge, which swings round the hinge at (0, 1, 0).
    float OpenAngle() const {
        // At rest the edge is at (1, 1, 0), which gives (1, 0, 0) and an angle of 0. Dropping y
        // leaves only the turn about the vertical.
        const Vector3 edge = door->GetTransform().TransformPoint({0.5f, 0, 0}) - Vector3(0, 1, 0);
        return Vector3::SignedAngle(Vector3::Right(), Vector3(edge.x, 0, edge.z), Vector3::Up());
    }

    Rigidbody* door = nullptr;
};

TEST_F(JointsTest, HingeTurnsAboutItsAxisAndKeepsItsAnchor) {
    HingeJoint* hinge = Door(false);
    Step();
    ASSERT_TRUE(hinge->IsActive());
    // In an ideal hinge, 10 N s acting 0.5 m from the axis turns this 10 kg door at about 1.5
    // rad/s, roughly 50 degrees in the 0.6 s that follow.
    door->AddForce({0, 0, 10}, ForceMode::Impulse);
    Step(30);
    const Vector3 anchor = door->GetTransform().TransformPoint({-0.5f, 0, 0});
    EXPECT_NEAR((anchor - Vector3(0, 1, 0)).Magnitude(), 0.0f, 0.01f) << "the hinge stays put";
    EXPECT_GT(std::fabs(OpenAngle()), 30.0f) << "the door swung";
    EXPECT_NEAR(door->GetTransform().GetPosition().y, 1.0f, 0.01f) << "only about its axis";
}

TEST_F(JointsTest, HingeLimitsStopTheSwing) {
    Door(true);
    Step();
    door->AddForce({0, 0, 20}, ForceMode::Impulse);
    float widest = 0.0f;
    // The angle is sampled after each step because the door may rebound from its limit, so the
    // final angle alone could hide an overshoot.
    for (int i = 0; i < 60; ++i) {
        Step();
        widest = std::max(widest, std::fabs(OpenAngle()));
    }
    EXPECT_GT(widest, 40.0f) << "it reached the limit";
    EXPECT_LT(widest, 50.0f) << "and went no further";
}

TEST_F(JointsTest, RagdollLimbHangsFromItsBodyAndKeepsItsRestPoseAcrossSwitches) {
    // A kinematic torso and an arm hanging from it by a cone-twist joint at the shoulder.
    GameObject* torso = Object("Torso", {0, 2, 0});
    Box(torso, {0.5f, 0.8f, 0.3f});
    Body(torso, 10.0f, true);
    // The position is in world space although the arm is the torso's child. The anchor then lies
    // at 0.45 - 0.2 = 0.25, on the torso's side face.
    GameObject* arm = Object("Arm", {0.45f, 2.0f, 0}, torso);
    Box(arm, {0.4f, 0.1f, 0.1f});
    Rigidbody* armBody = Body(arm, 1.0f, true);
    auto* shoulder = arm->AddComponent<ConeTwistJoint>();
    shoulder->connectedBody = torso->GetComponent<Rigidbody>();
    shoulder->anchor = {-0.2f, 0, 0};
    shoulder->axis = {1, 0, 0};
    shoulder->swing1Limit = 30.0f;
    shoulder->swing2Limit = 30.0f;
    Step(5);
    // Compared exactly: while the arm is kinematic the joint must not nudge it at all.
    EXPECT_EQ(arm->GetTransform().GetPosition(), Vector3(0.45f, 2.0f, 0))
        << "kinematic: it follows its transform";
    armBody->SetKinematic(false);
    Step(100);
    const Vector3 shoulderPoint = arm->GetTransform().TransformPoint({-0.2f, 0, 0});
    EXPECT_NEAR((shoulderPoint - Vector3(0.25f, 2.0f, 0)).Magnitude(), 0.0f, 0.02f) << "held at the shoulder";
    const Vector3 along = arm->GetTransform().GetRight();
    const float droop = Vector3::Angle(Vector3::Right(), along);
    EXPECT_GT(droop, 15.0f) << "gravity pulls it down";
    EXPECT_LT(droop, 40.0f) << "within the cone";
    // Up again and down again: the rest pose is the one it started with.
    armBody->SetKinematic(true);
    // Local to the torso at y = 2, this is the arm's starting pose again. The two kinematic steps
    // that follow let the body take it before it is released.
    arm->GetTransform().SetLocalPosition({0.45f, 0, 0});
    arm->GetTransform().SetLocalRotation(Quaternion::Identity());
    Step(2);
    armBody->SetKinematic(false);
    Step(100);
    // Matching the first droop shows that the limits are still measured from the original rest
    // pose; one taken from another pose would shift the cone.
    EXPECT_NEAR(Vector3::Angle(Vector3::Right(), arm->GetTransform().GetRight()), droop, 2.0f);
}

TEST_F(JointsTest, JointWaitsForBothBodies) {
    GameObject* a = Object("A", {0, 2, 0});
    Box(a, Vector3::One());
    Body(a);
    GameObject* b = Object("B", {1, 2, 0});
    Box(b, Vector3::One());
    Rigidbody* bBody = Body(b, 1.0f, true);
    auto* joint = a->AddComponent<Joint>();
    joint->connectedBody = bBody;
    // Hidden before the first step, so the joint is first evaluated with one of its bodies
    // missing.
    b->SetActive(false);
    Step();
    EXPECT_FALSE(joint->IsActive()) << "its connected body is hidden";
    b->SetActive(true);
    Step();
    EXPECT_TRUE(joint->IsActive());
    // One second is long enough for an unheld body to drop far below the tolerance.
    Step(50);
    EXPECT_NEAR(a->GetTransform().GetPosition().y, 2.0f, 0.05f)
        << "a ball joint holds it to the kinematic body";
}

TEST_F(JointsTest, JointWithoutItsOwnBodyIsReportedOnceAndDoesNothing) {
    // The capture has to exist before the steps that log the warning.
    Log::Capture capture;
    GameObject* o = Object("Loose", {0, 1, 0});
    Box(o, Vector3::One());
    auto* joint = o->AddComponent<HingeJoint>();
    Step(3);
    EXPECT_FALSE(joint->IsActive());
    // Three steps but one warning: the report is not repeated each frame.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Loose"));
}

} // namespace
