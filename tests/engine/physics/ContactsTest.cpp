/*
 * Checks which contact and trigger reports reach the components on both sides when bodies fall,
 * slide, bounce, switch state or pass through each other. A test builds a scene, attaches a log or
 * a handler to the objects of interest and advances the simulation by a fixed number of 0.02 s
 * steps. Counts are then read from the logs. The step numbers matter, as they are chosen so that
 * the event has happened, or has not yet happened, when the log is read. Logs are attached before
 * the first step that could produce a report.
 */
#include "PhysicsTestSupport.h"

#include "engine/physics/Physics.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::PhysicsTest;

namespace {

class ContactsTest : public PhysicsTest {};

TEST_F(ContactsTest, OneReportPerTouchCarryingTheOtherSideAndTheImpactSpeed) {
    GameObject* floor = Floor();
    floor->SetTag("Ground");
    auto* floorLog = floor->AddComponent<ContactLog>();
    Rigidbody* box = DynamicBox("Box", {0, 1.5f, 0});
    auto* log = box->GetGameObject().AddComponent<ContactLog>();
    // The fall takes about 0.45 s of these 2 s, so the box rests for most of the time and would
    // pile up entries if resting were reported.
    Step(100);
    ASSERT_EQ(log->Count("enter"), 1) << "resting on the floor is one contact, not one per step";
    const ContactLog::Entry& e = log->entries.front();
    EXPECT_EQ(e.other, "Floor");
    EXPECT_EQ(e.tag, "Ground");
    EXPECT_FALSE(e.hasBody) << "the floor has no body";
    // Fallen 1 m: about sqrt(2 g h) = 4.4 m/s, downwards relative to the floor.
    EXPECT_NEAR(e.relativeVelocity.y, -4.43f, 0.25f);
    EXPECT_NEAR(e.normal.y, 1.0f, 0.01f) << "the contact pushes the box up";
    ASSERT_EQ(floorLog->Count("enter"), 1) << "the static side hears of it too";
    EXPECT_EQ(floorLog->entries.front().other, "Box");
    EXPECT_TRUE(floorLog->entries.front().hasBody);
    // Same size but opposite sign to the box's value, since each side sees the other's motion
    // relative to its own.
    EXPECT_NEAR(floorLog->entries.front().relativeVelocity.y, 4.43f, 0.25f);
}

TEST_F(ContactsTest, SeparationAndANewTouchGiveASecondReport) {
    Floor();
    Rigidbody* box = DynamicBox("Box", {0, 0.6f, 0});
    auto* log = box->GetGameObject().AddComponent<ContactLog>();
    Step(50);
    ASSERT_EQ(log->Count("enter"), 1);
    // At 4 m/s upwards the box is back after about 0.82 s, or 41 steps. Ten steps later it is
    // still about 0.6 m up, and the 60 after that include the landing.
    box->SetVelocity({0, 4, 0});
    Step(10);
    EXPECT_EQ(log->Count("enter"), 1) << "in the air";
    Step(60);
    EXPECT_EQ(log->Count("enter"), 2) << "landed again";
}

TEST_F(ContactsTest, BouncingBallReportsEachLanding) {
    // Both surfaces are made bouncy, so the ball keeps enough speed to land several times within
    // the 3 s.
    Floor()->GetComponent<Collider>()->bounciness = 0.9f;
    GameObject* ball = Object("Ball", {0, 2, 0});
    ball->AddComponent<SphereCollider>()->bounciness = 0.9f;
    Body(ball);
    auto* log = ball->AddComponent<ContactLog>();
    Step(150);
    EXPECT_GE(log->Count("enter"), 3);
}

TEST_F(ContactsTest, ReportsReachTheColliderObjectAndTheBodyObject) {
    Floor();
    GameObject* chair = Object("Chair", {0, 2, 0});
    // The collider sits on the child and the body on the parent, so one touch concerns two objects
    // and each has its own log.
    GameObject* seat = Object("Seat", {0, 2, 0}, chair);
    Box(seat, {1, 0.2f, 1});
    Body(chair);
    auto* chairLog = chair->AddComponent<ContactLog>();
    auto* seatLog = seat->AddComponent<ContactLog>();
    Step(100);
    EXPECT_EQ(chairLog->Count("enter", "Floor"), 1);
    EXPECT_EQ(seatLog->Count("enter", "Floor"), 1);
}

TEST_F(ContactsTest, NoReportsBetweenKinematicAndStaticColliders) {
    Floor()->AddComponent<ContactLog>();
    // The head's underside is at y = -0.1, so it overlaps the floor from the start, and the other
    // box overlaps it sideways. Both pairs touch without a dynamic body in either.
    GameObject* head = Object("Head", {0, 0.4f, 0});
    Box(head, Vector3::One());
    Body(head, 1.0f, true);
    auto* log = head->AddComponent<ContactLog>();
    GameObject* other = Object("OtherKinematic", {0.5f, 0.4f, 0});
    Box(other, Vector3::One());
    Body(other, 1.0f, true);
    Step(20);
    for (int i = 0; i < 20; ++i) {
        // Moves 0.2 m in total, which keeps the overlaps. Motion alone must not turn such pairs
        // into contacts.
        head->GetTransform().Translate({0.01f, 0, 0});
        Step();
    }
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(ContactsTest, BodySwitchedDynamicWhileTouchingReportsAtTheNextStep) {
    Floor();
    Rigidbody* pot = DynamicBox("Pot", {0, 0.5f, 0});
    // The pot already touches the floor at this height, but as a kinematic body against a static
    // collider it stays silent for the ten steps.
    pot->isKinematic = true;
    auto* log = pot->GetGameObject().AddComponent<ContactLog>();
    Step(10);
    ASSERT_TRUE(log->entries.empty());
    pot->SetKinematic(false);
    // A single step must be enough. The pot has not moved, so the report comes from the changed
    // state of the body and not from a new approach.
    Step();
    EXPECT_EQ(log->Count("enter", "Floor"), 1);
    Step(20);
    EXPECT_EQ(log->Count("enter", "Floor"), 1);
}

TEST_F(ContactsTest, DynamicBodyHittingAKinematicOneReportsOnBothSides) {
    // There is no floor in this scene, so the head is the only thing the pot can meet. It stays in
    // place because it is kinematic.
    GameObject* head = Object("Head", {0, 1, 0});
    head->SetTag("GrannyHead");
    Box(head, Vector3::One() * 0.4f);
    Body(head, 1.0f, true);
    auto* headLog = head->AddComponent<ContactLog>();
    Rigidbody* pot = DynamicBox("Pot", {0, 3, 0}, 0.5f);
    auto* potLog = pot->GetGameObject().AddComponent<ContactLog>();
    Step(60);
    ASSERT_EQ(potLog->Count("enter", "Head"), 1);
    EXPECT_EQ(potLog->entries.front().tag, "GrannyHead");
    EXPECT_TRUE(potLog->entries.front().hasBody);
    EXPECT_EQ(headLog->Count("enter", "Pot"), 1);
}

// Freezes its own body and switches its collider off at the first contact.
class FreezeOnContact : public Behaviour {
public:
    // Runs while the step is still in progress, so the simulation has to cope with a body and a
    // collider changing under it. The counter shows whether the handler is called again
    // afterwards.
    void OnCollisionEnter(const Collision&) override {
        ++contacts;
        GetComponent<Rigidbody>()->SetKinematic(true);
        GetComponent<Collider>()->SetEnabled(false);
    }
    int contacts = 0;
};

TEST_F(ContactsTest, HandlersMayFreezeBodiesAndDisableCollidersInsideTheStep) {
    Floor();
    Rigidbody* part = DynamicBox("Part", {0, 2, 0});
    auto* freeze = part->GetGameObject().AddComponent<FreezeOnContact>();
    Step(60);
    ASSERT_EQ(freeze->contacts, 1);
    // Taken after the contact, so the comparison below finds drift, falling or a late correction
    // of the position.
    const Vector3 frozen = part->GetTransform().GetPosition();
    Step(20);
    EXPECT_EQ(part->GetTransform().GetPosition(), frozen) << "kinematic from the next step on";
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::Down(), 2.9f)) << "its collider is out of queries";
}

// Destroys the other side's object and hides its own.
class Wrecker : public Behaviour {
public:
    void OnCollisionEnter(const Collision& c) override {
        // Without an object on the other side nothing is destroyed, but the handler's own object
        // is hidden either way.
        if (GameObject* other = c.GetGameObject())
            Object::Destroy(other);
        GetGameObject().SetActive(false);
    }
};

TEST_F(ContactsTest, HandlersMayDestroyAndHideObjects) {
    GameObject* floor = Floor();
    floor->AddComponent<Wrecker>();
    // Both boxes start at the same height and so land together. The floor's handler may remove
    // itself while a second contact is still waiting, and therefore the test does not fix which
    // box goes. The references are tested for null at the end, so they must notice a destroyed
    // body.
    Ref<Rigidbody> a = DynamicBox("A", {0, 1, 0});
    Ref<Rigidbody> b = DynamicBox("B", {3, 1, 0});
    Step(60);
    EXPECT_FALSE(floor->IsActiveSelf());
    Step(5);
    EXPECT_TRUE(!a || !b) << "one of them was destroyed by the floor's handler";
}

TEST_F(ContactsTest, TriggerEnterAndExitWithTheOtherColliderAndItsTag) {
    GameObject* zone = Object("Zone", {0, 0, 0});
    zone->SetTag("BoxDropTrigger");
    Box(zone, {2, 2, 2})->isTrigger = true;
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Rigidbody* magnet = DynamicBox("Magnet", {-4, 0, 0}, 1.0f);
    magnet->useGravity = false;
    auto* log = magnet->GetGameObject().AddComponent<ContactLog>();
    // Without gravity and speed the magnet stays at x = -4 here, so the later distances count from
    // there.
    Step();
    magnet->SetVelocity({5, 0, 0});
    // At 0.1 m per step it comes to x = -1. The boxes first meet at x = -1.5, so it is inside the
    // zone but not through it.
    Step(30);
    ASSERT_EQ(log->Count("trigger"), 1);
    EXPECT_EQ(log->entries.front().other, "Zone");
    EXPECT_EQ(log->entries.front().tag, "BoxDropTrigger");
    EXPECT_EQ(zoneLog->Count("trigger", "Magnet"), 1);
    EXPECT_EQ(log->Count("enter"), 0) << "a trigger blocks nothing and gives no contact";
    Step(30);
    // Sixty steps of 0.1 m from -4 give exactly 2. Its back is then at 1.5, past the zone's face
    // at 1.
    EXPECT_NEAR(magnet->GetTransform().GetPosition().x, 2.0f, 1e-3f) << "it went straight through";
    EXPECT_EQ(log->Count("exit", "Zone"), 1);
    EXPECT_EQ(zoneLog->Count("exit", "Magnet"), 1);
}

TEST_F(ContactsTest, StaticTriggerIgnoresStaticColliders) {
    GameObject* zone = Object("Zone", {0, 0, 0});
    Box(zone, {2, 2, 2})->isTrigger = true;
    auto* log = zone->AddComponent<ContactLog>();
    // The floor's surface runs through the middle of the zone, so the two overlap all the time,
    // but neither has a body.
    Floor();
    Step(10);
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(ContactsTest, LayerMatrixKeepsLayersApart) {
    Settings& settings = engine.GetSettings();
    settings.SetLayersCollide(0, 4, false);
    GameObject* floor = Floor();
    floor->SetLayer(4);
    Rigidbody* box = DynamicBox("Box", {0, 1, 0});
    auto* log = box->GetGameObject().AddComponent<ContactLog>();
    // A free fall of 0.8 s covers about 3.1 m, so without the floor the box ends near y = -2, well
    // below the limit checked.
    Step(40);
    EXPECT_TRUE(log->entries.empty());
    EXPECT_LT(box->GetTransform().GetPosition().y, -1.0f) << "it fell through";
}

TEST_F(ContactsTest, ReenabledColliderTouchingAgainReportsAgain) {
    Floor();
    Rigidbody* box = DynamicBox("Box", {0, 0.5f, 0});
    auto* log = box->GetGameObject().AddComponent<ContactLog>();
    Step(20);
    ASSERT_EQ(log->Count("enter"), 1);
    // Switched off and on with no step in between. The old touch must be dropped at once, or the
    // box would seem to have rested there all along and give no second report.
    box->GetGameObject().SetActive(false);
    box->GetGameObject().SetActive(true);
    Step(5);
    EXPECT_EQ(log->Count("enter"), 2);
}

} // namespace
