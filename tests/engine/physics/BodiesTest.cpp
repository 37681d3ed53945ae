/*
 * Drives rigid bodies through the engine's fixed physics step and checks where they end up. The
 * tests set up objects, step the engine and compare transforms and velocities with values worked
 * out by hand. They cover resting shapes, forces, kinematic bodies, compound bodies, and objects
 * that are hidden, destroyed, reparented or resized while the world runs. Many take one Step
 * before acting so that the body is already in the world; those about early changes leave that out
 * on purpose. A step lasts 0.02 s, so 50 of them make a second.
 */
#include "PhysicsTestSupport.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

class BodiesTest : public PhysicsTest {};

TEST_F(BodiesTest, BoxFallsAndRestsOnTheFloor) {
    Floor();
    Rigidbody* box = DynamicBox("Box", {0, 3, 0});
    // Ten steps are 0.2 s, enough for about -1.96 m/s.
    Step(10);
    EXPECT_LT(box->GetTransform().GetPosition().y, 3.0f) << "gravity pulls it";
    EXPECT_LT(box->GetVelocity().y, -1.0f);
    // Falling the 2.5 m takes about 0.7 s; the rest of the 3 s lets the box settle.
    Step(150);
    EXPECT_NEAR(box->GetTransform().GetPosition().y, 0.5f, 0.02f) << "its bottom rests on the floor's top";
    EXPECT_NEAR(box->GetVelocity().Magnitude(), 0.0f, 0.05f);
    EXPECT_NEAR(box->GetTransform().GetPosition().x, 0.0f, 1e-3f);
}

// Each centre should come to rest at half the shape's height. The shapes stand 4 m apart so that
// they cannot touch.
TEST_F(BodiesTest, ShapesRestAtTheirSize) {
    Floor();
    GameObject* sphere = Object("Sphere", {-4, 2, 0});
    sphere->AddComponent<SphereCollider>()->radius = 0.25f;
    Body(sphere);
    GameObject* capsule = Object("Capsule", {0, 2, 0});
    capsule->AddComponent<CapsuleCollider>(); // radius 0.5, height 2, upright
    // An upright capsule balances on a single point. Strong angular drag damps any tilt; lying on
    // its side its centre would be at 0.5, not 1.0.
    Body(capsule)->angularDrag = 5.0f;
    GameObject* scaled = Object("Scaled", {4, 2, 0});
    // The unit box becomes 0.5 high under this scale, so its centre rests at 0.25.
    scaled->GetTransform().SetLocalScale({2, 0.5f, 2});
    Box(scaled, Vector3::One());
    Body(scaled);
    GameObject* hull = Object("Hull", {8, 2, 0});
    hull->AddComponent<MeshCollider>()->mesh = PrimitiveMesh::Cube;
    Body(hull);
    Step(150);
    EXPECT_NEAR(sphere->GetTransform().GetPosition().y, 0.25f, 0.02f);
    EXPECT_NEAR(capsule->GetTransform().GetPosition().y, 1.0f, 0.03f);
    EXPECT_NEAR(scaled->GetTransform().GetPosition().y, 0.25f, 0.02f) << "the object's scale sizes the box";
    EXPECT_NEAR(hull->GetTransform().GetPosition().y, 0.5f, 0.02f) << "a mesh on a body collides as its hull";
}

TEST_F(BodiesTest, ImpulseChangesVelocityByImpulseOverMass) {
    Rigidbody* box = DynamicBox("Box", {0, 5, 0}, 2.0f);
    box->useGravity = false;
    // Puts the body into the world with no velocity, so the change measured later comes from the
    // impulse alone.
    Step();
    box->AddForce({4, 0, -2}, ForceMode::Impulse);
    EXPECT_EQ(box->GetVelocity(), Vector3::Zero()) << "added forces wait for the next step";
    Step();
    // Velocity changes by impulse over mass: 4 / 2 = 2 along x and -2 / 2 = -1 along z.
    EXPECT_NEAR(box->GetVelocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(box->GetVelocity().z, -1.0f, 1e-4f);
    Step();
    EXPECT_NEAR(box->GetVelocity().x, 2.0f, 1e-4f) << "an impulse applies once";
}

TEST_F(BodiesTest, ForceModesScaleAsTheyShould) {
    struct Case {
        ForceMode mode;
        float expectedSpeed; // after one step, mass 2, vector (10, 0, 0)
    };
    // With a step of 0.02 s the speeds are 0.1, 0.2, 5 and 10. Force and Impulse are divided by
    // the mass; Force and Acceleration are multiplied by the step's length.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * physics_test::kStep},
        {ForceMode::Acceleration, 10.0f * physics_test::kStep},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 4; ++i) {
        // The boxes are 3 m apart so that none pushes its neighbour and spoils the speeds.
        bodies.push_back(DynamicBox("Box" + std::to_string(i), {3.0f * static_cast<float>(i), 5, 0}, 2.0f));
        bodies.back()->useGravity = false;
    }
    Step();
    for (int i = 0; i < 4; ++i)
        bodies[static_cast<std::size_t>(i)]->AddForce({10, 0, 0}, cases[i].mode);
    Step();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(bodies[static_cast<std::size_t>(i)]->GetVelocity().x, cases[i].expectedSpeed, 1e-4f)
            << "case " << i;
    }
}

TEST_F(BodiesTest, ForcesAddedOverSeveralFramesApplyTogetherAtTheNextStep) {
    Rigidbody* box = DynamicBox("Box", {0, 5, 0}, 1.0f);
    box->useGravity = false;
    Step();
    // Two short frames without a step, then the step.
    box->AddForce({1, 0, 0});
    // 0.008 + 0.008 stays below the step of 0.02, so no physics runs yet and both forces are held.
    engine.Step(0.008f);
    box->AddForce({1, 0, 0});
    engine.Step(0.008f);
    EXPECT_EQ(box->GetVelocity(), Vector3::Zero());
    // Brings the total to 0.0201; the extra 1e-4 keeps rounding from leaving it just short of a
    // step.
    engine.Step(0.004f + 1e-4f);
    // The two forces add up to 2 on a mass of 1 for one step, which is 0.04. Had only the last one
    // counted it would be 0.02.
    EXPECT_NEAR(box->GetVelocity().x, 2.0f * physics_test::kStep, 1e-4f);
}

TEST_F(BodiesTest, ImpulsesAndVelocitiesOnKinematicBodiesDoNothing) {
    Rigidbody* box = DynamicBox("Box", {0, 5, 0});
    box->isKinematic = true;
    Step();
    box->AddForce({0, 100, 0}, ForceMode::Impulse);
    box->SetVelocity({5, 0, 0});
    Step(5);
    EXPECT_EQ(box->GetTransform().GetPosition(), Vector3(0, 5, 0));
    EXPECT_EQ(box->GetVelocity(), Vector3::Zero());
    // Turning dynamic later does not bring back what was dropped.
    box->SetKinematic(false);
    box->useGravity = false;
    Step();
    EXPECT_EQ(box->GetVelocity(), Vector3::Zero());
}

TEST_F(BodiesTest, SwitchedDynamicAndPushedInOneCallLeavesWithThatImpulse) {
    Rigidbody* pot = DynamicBox("Pot", {0, 5, 0}, 0.5f);
    pot->isKinematic = true;
    Step();
    pot->SetKinematic(false);
    pot->useGravity = false;
    // No step lies between the switch and the push, so the impulse must be kept although the world
    // still has the body as kinematic. The result is 3 / 0.5 = 6.
    pot->AddForce({0, 0, 3}, ForceMode::Impulse);
    Step();
    EXPECT_NEAR(pot->GetVelocity().z, 6.0f, 1e-4f);
}

TEST_F(BodiesTest, VelocitySetBeforeTheWorldCaughtUpHolds) {
    // A carried body let go and pushed in the same frame, and a body pushed in the frame it appeared.
    Rigidbody* hamster = DynamicBox("Hamster", {0, 5, 0}, 0.3f);
    hamster->isKinematic = true;
    // The world now knows the first body as kinematic, while the second one is made after this
    // step and is not known to it at all.
    Step();
    hamster->SetKinematic(false);
    hamster->SetVelocity({0, 0, 1.5f});
    Rigidbody* fresh = DynamicBox("Fresh", {5, 5, 0});
    fresh->SetVelocity({-2, 0, 0});
    for (Rigidbody* body : {hamster, fresh})
        body->useGravity = false;
    // Read before any step, so the value comes from what was just set and not from a simulated
    // result.
    EXPECT_EQ(hamster->GetVelocity(), Vector3(0, 0, 1.5f)) << "read back at once";
    EXPECT_EQ(fresh->GetVelocity(), Vector3(-2, 0, 0));
    Step();
    EXPECT_NEAR(hamster->GetVelocity().z, 1.5f, 1e-4f);
    // The set velocity must already move the body in the first step: 1.5 * 0.02 = 0.03, and for
    // the other one 5 - 0.04 = 4.96.
    EXPECT_NEAR(hamster->GetTransform().GetPosition().z, 1.5f * physics_test::kStep, 1e-4f);
    EXPECT_NEAR(fresh->GetVelocity().x, -2.0f, 1e-4f);
    EXPECT_NEAR(fresh->GetTransform().GetPosition().x, 5.0f - 2.0f * physics_test::kStep, 1e-4f);
}

TEST_F(BodiesTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Floor();
    GameObject* pusher = Object("Pusher", {-2, 0.5f, 0});
    Box(pusher, Vector3::One());
    Body(pusher, 1.0f, true);
    Rigidbody* box = DynamicBox("Box", {0, 0.5f, 0});
    Step(20);
    // Sixty moves of 0.05 take the pusher 3 m, from x = -2 to x = 1. It meets the box after about
    // 1 m and drives it on from there.
    for (int i = 0; i < 60; ++i) {
        pusher->GetTransform().Translate({0.05f, 0, 0});
        Step();
    }
    EXPECT_NEAR(pusher->GetTransform().GetPosition().x, 1.0f, 1e-4f)
        << "physics never moves a kinematic body";
    // The pusher's front face ends at 1 + 0.5 = 1.5, so a box still ahead of it must have its
    // centre beyond that.
    EXPECT_GT(box->GetTransform().GetPosition().x, 1.5f) << "the box was pushed ahead of it";
}

TEST_F(BodiesTest, KinematicChildRidesWithItsParent) {
    GameObject* paw = Object("Paw", {0, 1, 0});
    GameObject* pot = Object("Pot", {0, 1, 0.5f}, paw);
    Box(pot, Vector3::One() * 0.2f);
    Rigidbody* rb = Body(pot, 1.0f, true);
    Step();
    // Only the parent is moved. The pot keeps its offset of 0.5 along z, and the exact comparison
    // below shows that the simulation does not write to it.
    paw->GetTransform().SetPosition({3, 1, 0});
    Step();
    EXPECT_EQ(pot->GetTransform().GetPosition(), Vector3(3, 1, 0.5f));
    EXPECT_TRUE(rb->IsInWorld());
}

TEST_F(BodiesTest, WritingADynamicBodysTransformMovesItAndKeepsItsVelocity) {
    Rigidbody* box = DynamicBox("Box", {0, 5, 0});
    box->useGravity = false;
    Step();
    box->SetVelocity({1, 0, 0});
    Step(5);
    // Written between steps, so the next step must take this pose over instead of putting its own
    // result back.
    box->GetTransform().SetPosition({10, 2, 0});
    box->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    Step();
    // The kept velocity of 1 carries the box on from the new place: 10 + 0.02. It is a world
    // velocity, so the quarter turn does not redirect it.
    EXPECT_NEAR(box->GetTransform().GetPosition().x, 10.0f + physics_test::kStep, 1e-4f);
    EXPECT_NEAR(box->GetTransform().GetPosition().y, 2.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(box->GetTransform().GetRotation(), Quaternion::Euler(0, 90, 0)), 0.0f,
                0.01f);
    EXPECT_NEAR(box->GetVelocity().x, 1.0f, 1e-4f);
}

TEST_F(BodiesTest, TurningKinematicDropsTheVelocity) {
    Rigidbody* box = DynamicBox("Box", {0, 5, 0});
    Step(10);
    ASSERT_LT(box->GetVelocity().y, -1.0f);
    box->SetKinematic(true);
    // Compared exactly: a kinematic body must not drift at all, even though it was falling a
    // moment ago.
    const Vector3 frozen = box->GetTransform().GetPosition();
    Step(5);
    EXPECT_EQ(box->GetTransform().GetPosition(), frozen);
    box->SetKinematic(false);
    Step();
    // One step of gravity from rest gives about -0.196. Had the old fall been kept, the speed
    // would be beyond -1.
    EXPECT_NEAR(box->GetVelocity().y, -9.81f * physics_test::kStep, 1e-3f) << "it starts again from rest";
}

TEST_F(BodiesTest, CompoundBodyTakesChildCollidersAndFallsAsOne) {
    Floor();
    GameObject* table = Object("Table", {0, 3, 0});
    Box(table, {2, 0.2f, 1});
    // Each leg is centred 0.5 below the top and is 0.8 high, so its foot is 0.5 + 0.4 = 0.9 below
    // the table's pivot. That is the height at which the table comes to rest.
    for (float x : {-0.9f, 0.9f}) {
        GameObject* leg = Object("Leg", {x, 2.5f, 0}, table);
        Box(leg, {0.2f, 0.8f, 0.2f});
    }
    Rigidbody* rb = Body(table, 5.0f);
    Step(200);
    const Vector3 p = table->GetTransform().GetPosition();
    EXPECT_NEAR(p.y, 0.9f, 0.03f) << "it stands on its legs";
    EXPECT_NEAR(Quaternion::Angle(table->GetTransform().GetRotation(), Quaternion::Identity()), 0.0f, 1.0f);
    // The legs have no body of their own; their colliders must report the one on the parent.
    EXPECT_EQ(table->GetTransform().GetChild(0)->GetComponent<Collider>()->GetAttachedRigidbody(), rb);
}

TEST_F(BodiesTest, CentreOfMassFollowsTheColliders) {
    // A box whose collider sits above its pivot spins about the collider's centre.
    GameObject* o = Object("Pivoted", {0, 5, 0});
    // The centre of mass is 1 above the pivot, at (0, 6, 0).
    Box(o, Vector3::One(), {0, 1, 0});
    Rigidbody* rb = Body(o);
    rb->useGravity = false;
    // Without drag the turn rate holds, so the angle is simply rate times time.
    rb->angularDrag = 0.0f;
    Step();
    // Half a turn per second about z. After 0.5 s the pivot has gone from below the centre to
    // beside it, from (0, 5) to (1, 6) in x and y.
    rb->SetAngularVelocity({0, 0, 3.14159265f});
    Step(25); // half a second: a quarter turn
    const Vector3 pivot = o->GetTransform().GetPosition();
    EXPECT_NEAR(pivot.x, 1.0f, 0.02f) << "the pivot swings round the centre at (0, 6, 0)";
    EXPECT_NEAR(pivot.y, 6.0f, 0.02f);
}

TEST_F(BodiesTest, DeactivatedObjectLeavesTheWorldAndComesBack) {
    Floor();
    Rigidbody* box = DynamicBox("Box", {0, 3, 0});
    Step(5);
    const Vector3 before = box->GetTransform().GetPosition();
    box->GetGameObject().SetActive(false);
    // Leaving the world happens in the SetActive call itself, with no step in between, and the
    // collider leaves together with its body.
    EXPECT_FALSE(box->IsInWorld());
    EXPECT_FALSE(box->GetGameObject().GetComponent<Collider>()->IsInWorld());
    Step(20);
    EXPECT_EQ(box->GetTransform().GetPosition(), before) << "not simulated while hidden";
    box->GetGameObject().SetActive(true);
    // The body re-enters where it was hidden, near y = 3, and two seconds are enough to land and
    // settle.
    Step(100);
    EXPECT_NEAR(box->GetTransform().GetPosition().y, 0.5f, 0.02f);
}

TEST_F(BodiesTest, DisabledFloorLetsARestingBodyFall) {
    GameObject* floor = Floor();
    Rigidbody* box = DynamicBox("Box", {0, 0.5f, 0});
    Step(200);
    // The point of the test depends on this: a sleeping body is not simulated, so it has to be
    // woken when its support goes.
    ASSERT_TRUE(box->IsSleeping()) << "a body at rest goes to sleep";
    floor->GetComponent<BoxCollider>()->SetEnabled(false);
    Step(10);
    // In 0.2 s a free fall covers about 0.2 m, from 0.5 to just under 0.3, so the body has to
    // begin falling at once.
    EXPECT_LT(box->GetTransform().GetPosition().y, 0.3f) << "the sleeping body wakes and falls";
}

TEST_F(BodiesTest, DestroyedBodyAndCollidersLeaveTheWorld) {
    Floor();
    Rigidbody* box = DynamicBox("Box", {0, 3, 0});
    Step(3);
    Object::Destroy(&box->GetGameObject());
    Step(3);
    // The ray passes straight through the place where the box was, so a collider left behind would
    // be a second hit.
    EXPECT_TRUE(Physics::RaycastAll({0, 10, 0}, Vector3::Down(), 20.0f).size() == 1u)
        << "only the floor is left";
}

// A static collider given a body's object as parent becomes one of its solids and falls with it;
// given back to the scene's root it stays where it was left.
TEST_F(BodiesTest, AColliderReparentedOntoABodyFallsWithItAndStaysWhenTakenOff) {
    Rigidbody* crate = DynamicBox("Crate", {0, 10, 0});
    // Holds the crate still for the first steps, so that both start level at y = 10 when the lid
    // is attached.
    crate->useGravity = false;
    GameObject* lid = Object("Lid", {0, 10, 3});
    Box(lid, Vector3::One());
    Step(5);
    crate->useGravity = true;
    lid->GetTransform().SetParent(&crate->GetTransform());
    Step(20);
    const float fallen = 10.0f - crate->GetTransform().GetPosition().y;
    EXPECT_GT(fallen, 0.5f);
    EXPECT_NEAR(lid->GetTransform().GetPosition().y, 10.0f - fallen, 1e-3f) << "it fell with the crate";
    RaycastHit hit;
    // The transform alone could move just by being a child. The ray proves that the collider moved
    // in the physics world too, with the lid's top half a metre above its centre.
    ASSERT_TRUE(Physics::Raycast({0, 20, 3}, Vector3::Down(), hit, 30.0f));
    EXPECT_EQ(hit.GetGameObject(), lid);
    EXPECT_NEAR(hit.point.y, 10.5f - fallen, 1e-3f);

    // Going back to the root keeps the world position. The height is read right after, and 20 more
    // steps must not change it.
    lid->GetTransform().SetParent(nullptr);
    const float left = lid->GetTransform().GetPosition().y;
    Step(20);
    EXPECT_EQ(lid->GetTransform().GetPosition().y, left);
    ASSERT_TRUE(Physics::Raycast({0, 20, 3}, Vector3::Down(), hit, 30.0f));
    EXPECT_EQ(hit.GetGameObject(), lid) << "static again, where it was left";
    EXPECT_NEAR(hit.point.y, left + 0.5f, 1e-3f);
}

TEST_F(BodiesTest, ColliderResizedAtRunTimeTakesItsNewSize) {
    Floor();
    Rigidbody* rb = DynamicBox("Box", {0, 0.5f, 0});
    Step(50);
    // The box grows about its centre at y = 0.5, so its bottom is suddenly 1 m below the floor's
    // top. The solver has to push it out until the centre is at half the new height, 1.5.
    rb->GetGameObject().GetComponent<BoxCollider>()->size = {1, 3, 1};
    Step(100);
    EXPECT_NEAR(rb->GetTransform().GetPosition().y, 1.5f, 0.05f);
}

} // namespace
