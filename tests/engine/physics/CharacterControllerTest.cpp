/*
 * Drives a character controller through small hand-built scenes and checks where it ends up, what
 * blocks it, what it reports and how other bodies react to it. A test builds its scene with the
 * fixture's helpers, adds the capsule with Cat, moves it with Walk and then reads the feet
 * position, the collision flags or the contact log. Move shifts the object and reports its hits
 * before it returns, while Step advances the rest of the world, so the two alternate once per
 * frame. Expected positions follow from speed, frame count, capsule radius and skin width.
 */
#include "PhysicsTestSupport.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::PhysicsTest;

namespace {

class CharacterControllerTest : public PhysicsTest {
protected:
    // The player's capsule: radius 0.3, height 1, its centre 0.5 m above the object's origin, so the
    // origin is at its feet.
    CharacterController* Cat(Vector3 feet) {
        GameObject* cat = Object("Cat", feet);
        auto* cc = cat->AddComponent<CharacterController>();
        cc->radius = 0.3f;
        cc->height = 1.0f;
        cc->center = {0, 0.5f, 0};
        cc->skinWidth = 0.02f;
        cc->stepOffset = 0.3f;
        cc->slopeLimit = 45.0f;
        // The fixture keeps only the newest log, so Cat must run before a test reads `log`, and a
        // second call redirects it to the new object.
        log = cat->AddComponent<ContactLog>();
        return cc;
    }
    // One frame of the movement controller: walk `velocity` (horizontal, m/s) with the grounded
    // vertical speed of -2 m/s.
    CollisionFlags Walk(CharacterController& cc, Vector3 velocity, int frames = 1) {
        // Only the last frame's flags are returned, so a contact made earlier in the walk does not
        // show in them. With zero frames the result is None.
        CollisionFlags flags = CollisionFlags::None;
        for (int i = 0; i < frames; ++i) {
            // A frame lasts 0.02 s, so 2 m/s becomes 0.04 m per call. The downward part is also
            // 0.04 m and keeps pressing the capsule onto whatever it stands on.
            flags = cc.Move((velocity + Vector3(0, -2.0f, 0)) * physics_test::kStep);
            Step();
        }
        return flags;
    }
    Vector3 Feet(const CharacterController& cc) { return cc.GetTransform().GetPosition(); }

    ContactLog* log = nullptr;
};

TEST_F(CharacterControllerTest, WalksOnAFloorAndIsGrounded) {
    Floor();
    // Starts 0.05 m up, so the three frames of pure descent (up to 0.12 m) are enough to bring it
    // down to the floor.
    CharacterController* cc = Cat({0, 0.05f, 0});
    Walk(*cc, {0, 0, 0}, 3);
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_NEAR(Feet(*cc).y, 0.02f, 0.005f) << "it keeps its skin width above the floor";
    const CollisionFlags flags = Walk(*cc, {0, 0, 2}, 50);
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
    EXPECT_FALSE(HasFlag(flags, CollisionFlags::Sides));
    EXPECT_NEAR(Feet(*cc).z, 2.0f, 0.01f) << "50 frames at 2 m/s";
    EXPECT_NEAR(Feet(*cc).y, 0.02f, 0.005f);
    const Vector3 v = cc->GetVelocity();
    // The vertical part is left out, because the walk always asks for a downward speed that the
    // floor takes away.
    EXPECT_NEAR(Vector3(v.x, 0, v.z).Magnitude(), 2.0f, 0.01f) << "the velocity is what it achieved";
}

TEST_F(CharacterControllerTest, FallsWhenNothingIsBelow) {
    CharacterController* cc = Cat({0, 5, 0});
    // Move is called without a Step after it, which shows that the new position can be read as
    // soon as Move returns: 5 - 0.5 = 4.5.
    const CollisionFlags flags = cc->Move({0, -0.5f, 0});
    EXPECT_EQ(flags, CollisionFlags::None);
    EXPECT_FALSE(cc->IsGrounded());
    EXPECT_NEAR(Feet(*cc).y, 4.5f, 1e-5f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallAndReadsNoSpeedIntoIt) {
    Floor();
    GameObject* wall = Object("Wall", {0, 1, 1});
    Box(wall, {10, 2, 0.2f});
    CharacterController* cc = Cat({0, 0.02f, 0});
    Walk(*cc, {0, 0, 0}, 2);
    // Straight into the wall: stopped, skin width clear of it, speed about 0.
    const CollisionFlags flags = Walk(*cc, {0, 0, 2}, 40);
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    // The wall's centre is at z = 1 and it is 0.2 m thick, so its near face is at 0.9. Taking off
    // the radius and the skin width leaves 0.58 for the capsule's centre line.
    EXPECT_NEAR(Feet(*cc).z, 1.0f - 0.1f - 0.3f - 0.02f, 0.01f);
    EXPECT_NEAR(Vector3(cc->GetVelocity().x, 0, cc->GetVelocity().z).Magnitude(), 0.0f, 0.05f);
    // At 45 degrees into it: the part along the wall remains.
    const float zBefore = Feet(*cc).z;
    Walk(*cc, Vector3(1, 0, 1).Normalized() * 2.0f, 25);
    // The diagonal speed of 2 m/s has 2 * 0.7071 = 1.41 m/s along x. Over 25 frames, or 0.5 s,
    // that gives about 0.71 m, with nothing lost to the blocked part.
    EXPECT_NEAR(Feet(*cc).x, 25 * 0.02f * 2.0f * 0.7071f, 0.02f);
    EXPECT_NEAR(Feet(*cc).z, zBefore, 0.01f);
}

TEST_F(CharacterControllerTest, ClimbsAStepBelowTheStepOffsetAndStopsAtAHigherOne) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    // The two heights lie on either side of the 0.3 m step offset that Cat sets.
    for (const Case c : {Case{0.2f, true}, Case{0.6f, false}}) {
        Engine fresh;
        Floor();
        // Raising the centre by half the height puts the box's underside at y = 0, level with the
        // floor. Along z it reaches from 1 to 3.
        GameObject* step = Object("Step", {0, c.stepHeight * 0.5f, 2});
        Box(step, {4, c.stepHeight, 2});
        CharacterController* cc = Cat({0, 0.02f, 0});
        Walk(*cc, {0, 0, 0}, 2);
        // Sixty frames cover 2.4 m when nothing blocks, which is past the step's face at z = 1 but
        // short of its far edge at z = 3, so a successful climb ends on top.
        Walk(*cc, {0, 0, 2}, 60);
        if (c.climbs) {
            EXPECT_NEAR(Feet(*cc).y, c.stepHeight + 0.02f, 0.01f) << "on top of the step";
            EXPECT_GT(Feet(*cc).z, 1.5f);
            EXPECT_TRUE(cc->IsGrounded());
        } else {
            EXPECT_NEAR(Feet(*cc).y, 0.02f, 0.01f) << "still on the floor";
            EXPECT_NEAR(Feet(*cc).z, 1.0f - 0.3f - 0.02f, 0.01f) << "stopped at the step's face";
        }
    }
}

TEST_F(CharacterControllerTest, StaysOnASlopeBelowTheLimitAndSlidesOffASteeperOne) {
    struct Case {
        float angle;
        bool stays;
    };
    // One angle on each side of the 45 degree slope limit.
    for (const Case c : {Case{30.0f, true}, Case{60.0f, false}}) {
        Engine fresh;
        GameObject* ramp = Object("Ramp", {0, 0, 0});
        ramp->GetTransform().SetRotation(Quaternion::Euler(-c.angle, 0, 0));
        Box(ramp, {4, 0.2f, 20});
        // Start just above the ramp's surface over its middle.
        CharacterController* cc = Cat({0, 0.5f, 0});
        // Ten frames can lower the capsule by 0.4 m. Over the 30 degree ramp its rounded bottom
        // starts about 0.34 m above contact, so it has landed before the reference position is
        // taken.
        Walk(*cc, {0, 0, 0}, 10);
        const Vector3 settled = Feet(*cc);
        // No horizontal speed is asked for, so a sideways shift from here on can only come from
        // how the controller treats the slope.
        Walk(*cc, {0, 0, 0}, 30);
        if (c.stays) {
            EXPECT_TRUE(cc->IsGrounded());
            EXPECT_NEAR((Feet(*cc) - settled).Magnitude(), 0.0f, 0.01f) << "it does not creep down";
        } else {
            EXPECT_LT(Feet(*cc).y, settled.y - 0.1f) << "it slides down";
        }
    }
}

TEST_F(CharacterControllerTest, WalksUpARampBelowTheSlopeLimitAndIsStoppedByASteeperOne) {
    struct Case {
        float angle;
        bool climbs;
    };
    // 40 and 50 degrees bracket the 45 degree limit closely, while 30 and 60 check angles further
    // from it.
    for (const Case c : {Case{30.0f, true}, Case{40.0f, true}, Case{50.0f, false}, Case{60.0f, false}}) {
        Engine fresh;
        Floor();
        // A 10 m ramp whose lower edge lies on the floor at z = 2, rising towards +z.
        const float a = c.angle * Mathf::kDeg2Rad;
        // The box is placed by its centre, so the offsets undo its rotation: half the length (5 m)
        // along the slope and half the thickness (0.1 m) across it. The lower edge of the top face
        // then comes out at exactly y = 0, z = 2 for every angle.
        GameObject* ramp = Object("Ramp", {0, std::sin(a) * 5.0f - std::cos(a) * 0.1f,
                                           2.0f + std::cos(a) * 5.0f + std::sin(a) * 0.1f});
        ramp->GetTransform().SetRotation(Quaternion::Euler(-c.angle, 0, 0));
        Box(ramp, {4, 0.2f, 10});
        CharacterController* cc = Cat({0, 0.02f, 0});
        Walk(*cc, {0, 0, 2}, 100);
        const Vector3 feet = Feet(*cc);
        if (c.climbs) {
            // 100 frames at 0.04 m make 4 m, so the climb must not cost horizontal speed.
            EXPECT_NEAR(feet.z, 4.0f, 0.02f) << c.angle << " degrees: walked on at full speed";
            // (z - 2) * tan(angle) is the height of the ramp's surface under the feet, about 1.15
            // m at z = 4 on 30 degrees. The feet stay above it because the rounded bottom touches
            // the slope further uphill.
            EXPECT_GT(feet.y, (feet.z - 2.0f) * std::tan(a)) << c.angle << " degrees: on the ramp";
            EXPECT_TRUE(cc->IsGrounded()) << c.angle;
        } else {
            EXPECT_LT(feet.z, 2.0f) << c.angle << " degrees: stopped at its foot";
            EXPECT_NEAR(feet.y, 0.02f, 0.01f) << c.angle;
        }
    }
}

TEST_F(CharacterControllerTest, ReportsOneHitPerColliderPerMoveInsideMove) {
    Floor();
    // The head spans y from 0.3 to 0.7, which is the straight part of the capsule, and its near
    // face is at z = 0.5.
    GameObject* head = Object("Head", {0, 0.5f, 0.7f});
    head->SetTag("GrannyHead");
    Box(head, Vector3::One() * 0.4f);
    Body(head, 1.0f, true);
    CharacterController* cc = Cat({0, 0.02f, 0});
    Walk(*cc, {0, 0, 0}, 2);
    for (int frame = 0; frame < 20; ++frame) {
        log->entries.clear();
        // Move is called directly, because Walk would run a Step before returning and its reports
        // would mix with those made inside Move.
        cc->Move(Vector3(0, -2.0f, 2.0f) * physics_test::kStep);
        // The reports arrived before Move returned.
        EXPECT_EQ(log->Count("hit", "Floor"), 1) << "frame " << frame;
        // The gap of 0.18 m is used up in the fifth frame at 0.04 m each, so by frame 15 the
        // capsule has long been pressing against the head.
        if (frame >= 15) {
            EXPECT_EQ(log->Count("hit", "Head"), 1) << "pressing against the head, frame " << frame;
            // Exactly the floor and the head: no second report for either of them and no other
            // kind of entry.
            EXPECT_EQ(log->entries.size(), 2u);
        }
        Step();
    }
    EXPECT_NEAR(Feet(*cc).z, 0.7f - 0.2f - 0.3f - 0.02f, 0.01f)
        << "blocked by the kinematic head, which it does not push";
    EXPECT_EQ(head->GetTransform().GetPosition(), Vector3(0, 0.5f, 0.7f));
}

TEST_F(CharacterControllerTest, IsBlockedByDynamicBodiesWithoutPushingThem) {
    Floor();
    Rigidbody* crate = DynamicBox("Crate", {0, 0.5f, 1.5f});
    CharacterController* cc = Cat({0, 0.02f, 0});
    // Lets the crate settle first, so that movement found later can only come from the controller.
    Step(30);
    const Vector3 before = crate->GetTransform().GetPosition();
    Walk(*cc, {0, 0, 2}, 40);
    EXPECT_NEAR(Feet(*cc).z, 1.0f - 0.3f - 0.02f, 0.02f);
    EXPECT_NEAR((crate->GetTransform().GetPosition() - before).Magnitude(), 0.0f, 0.01f);
    // The log is not cleared during the walk, so hits from many frames add up and only a lower
    // bound makes sense.
    EXPECT_GE(log->Count("hit", "Crate"), 1);
}

TEST_F(CharacterControllerTest, IgnoresCollidersUnderItsOwnObject) {
    Floor();
    CharacterController* cc = Cat({0, 0.02f, 0});
    GameObject* paw = Object("CarryablePos", {0, 0.5f, 0.35f}, &cc->GetGameObject());
    // The pot reaches from z = 0.2 to 0.5 and so overlaps the capsule's front at 0.3. It would be
    // in the way from the first frame if it counted as an obstacle.
    GameObject* pot = Object("Pot", {0, 0.5f, 0.35f}, paw);
    Box(pot, Vector3::One() * 0.3f);
    Body(pot, 1.0f, true);
    Walk(*cc, {0, 0, 0}, 2);
    Walk(*cc, {0, 0, 2}, 25);
    EXPECT_NEAR(Feet(*cc).z, 1.0f, 0.01f) << "the carried pot does not block its carrier";
    EXPECT_EQ(log->Count("hit", "Pot"), 0);
    // The pot keeps its lead of 0.35 m over the feet, which have moved 1 m, although its body is
    // kinematic.
    EXPECT_NEAR(pot->GetTransform().GetPosition().z, 1.35f, 0.01f) << "and rides along";
}

TEST_F(CharacterControllerTest, WritingItsTransformMovesItThere) {
    Floor();
    CharacterController* cc = Cat({0, 0.02f, 0});
    Walk(*cc, {0, 0, 0}, 2);
    // Written between two moves, so the next Move has to start from the transform and not from a
    // position remembered by the controller.
    cc->GetTransform().SetPosition({5, 0.02f, 5});
    Walk(*cc, {0, 0, 1}, 1);
    EXPECT_NEAR(Feet(*cc).x, 5.0f, 1e-4f) << "no snap back";
    EXPECT_NEAR(Feet(*cc).z, 5.02f, 1e-3f);
    RaycastHit hit;
    // The ray comes from above and would meet the floor instead if the capsule had stayed at its
    // old place.
    ASSERT_TRUE(Physics::Raycast({5, 3, 5.02f}, Vector3::Down(), hit));
    EXPECT_EQ(hit.collider.Get(), cc) << "rays meet its capsule where it is";
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNothingAndIsNotHit) {
    Floor();
    CharacterController* cc = Cat({0, 0.02f, 0});
    Walk(*cc, {0, 0, 2}, 5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 5}, Vector3::Back(), hit));
    EXPECT_EQ(hit.collider.Get(), cc);
    cc->SetEnabled(false);
    const Vector3 before = Feet(*cc);
    // The five frames of walking have already logged hits, so the log is emptied before checking
    // that the disabled Move adds none.
    log->entries.clear();
    EXPECT_EQ(cc->Move({0, 0, 1}), CollisionFlags::None);
    EXPECT_EQ(Feet(*cc), before);
    EXPECT_TRUE(log->entries.empty());
    // It was walking at 2 m/s just before, so the old velocity must not linger.
    EXPECT_EQ(cc->GetVelocity(), Vector3::Zero());
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 5}, Vector3::Back(), hit, 4.0f)) << "rays pass where it stands";
    // Moved while disabled (a timed move), then enabled: it starts from there.
    cc->GetTransform().SetPosition({2, 0.02f, 0});
    cc->SetEnabled(true);
    Walk(*cc, {0, 0, 1}, 1);
    EXPECT_NEAR(Feet(*cc).x, 2.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, DynamicBodiesBounceOffItAndReportTheContact) {
    Floor();
    CharacterController* cc = Cat({0, 0.02f, 0});
    Rigidbody* pot = DynamicBox("Pot", {0, 2.5f, 0}, 0.5f);
    pot->GetTransform().SetLocalScale(Vector3::One() * 0.3f);
    auto* potLog = pot->GetGameObject().AddComponent<ContactLog>();
    // The pot's underside falls about 1.33 m to the capsule's top at 1.02, which takes some 26
    // steps. Forty steps cover the landing but leave too little time to drop to the floor
    // afterwards.
    Step(40);
    EXPECT_EQ(potLog->Count("enter", "Cat"), 1) << "it landed on the cat's capsule";
    EXPECT_EQ(potLog->Count("enter", "Floor"), 0);
    // The comparison is exact because no Move is made in this test, so nothing may change the
    // height at all.
    EXPECT_EQ(Feet(*cc).y, 0.02f) << "the controller is not moved by bodies";
}

TEST_F(CharacterControllerTest, ABodyAsleepOnItFallsWhenItWalksAway) {
    Floor();
    CharacterController* cc = Cat({0, 0.02f, 0});
    Rigidbody* book = DynamicBox("Book", {0, 1.2f, 0});
    book->GetTransform().SetLocalScale({0.3f, 0.1f, 0.3f});
    // Four seconds of standing still, with Move called every frame, give the book time to come to
    // rest and fall asleep.
    Walk(*cc, {0, 0, 0}, 200);
    ASSERT_TRUE(book->IsSleeping()) << "it rests on the cat's head";
    // A sleeping body is not simulated until something wakes it, so losing its support must do
    // that. The cat is 1.6 m away after 0.8 s, and the fall of about 1 m needs less than 0.5 s.
    Walk(*cc, {2, 0, 0}, 40);
    EXPECT_LT(book->GetTransform().GetPosition().y, 0.1f) << "it fell to the floor";
}

TEST_F(CharacterControllerTest, WalksThroughTriggersAndSetsThemOff) {
    Floor();
    GameObject* zone = Object("Zone", {0, 0.5f, 1.5f});
    Box(zone, {2, 1, 1})->isTrigger = true;
    auto* zoneLog = zone->AddComponent<ContactLog>();
    CharacterController* cc = Cat({0, 0.02f, 0});
    // Ends with the feet at z = 2, the zone's far face, so the capsule still overlaps it and no
    // exit is due yet.
    Walk(*cc, {0, 0, 2}, 50);
    EXPECT_NEAR(Feet(*cc).z, 2.0f, 0.02f) << "a trigger does not block";
    EXPECT_EQ(log->Count("hit", "Zone"), 0) << "nor is it hit";
    EXPECT_EQ(log->Count("trigger", "Zone"), 1);
    EXPECT_EQ(zoneLog->Count("trigger", "Cat"), 1);
    // Another 1.2 m puts the capsule's back at z = 2.9, clear of the zone.
    Walk(*cc, {0, 0, 2}, 30);
    EXPECT_EQ(zoneLog->Count("exit", "Cat"), 1);
}

} // namespace
