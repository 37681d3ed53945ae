// The ambient props: the rocking chair's swing and bump, the magnet's pull, the book's sounds.

#include <cmath>
#include <string>

#include "Scripts/objects/BookItem.h"
#include "Scripts/objects/Magnet.h"
#include "Scripts/objects/RockingChair.h"
#include "Scripts/player/CatPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/objects/ObjectTest.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

// A chair turned 30 degrees in a room turned 45, its seat tagged for the cat's bumps, and a player
// cat 5 m away. The swing is about the chair's own x axis, relative to the room.
std::string ChairScene(const std::string& settings) {
    // The settings are pasted right after the component's type, so they must be empty or begin
    // with a comma, as in `, "damping": 0.9`.
    return R"(
    { "name": "Room", "transform": { "position": [0, 0, 2], "rotation": [0, 45, 0] },
      "children": [ { "name": "Chair", "transform": { "rotation": [0, 30, 0] },
        "components": [ { "type": "RockingChair")" +
           settings + R"( } ],
        "children": [ { "name": "Seat", "tag": "RockingChair", "transform": { "position": [0, 0.45, 0] },
          "components": [ { "type": "BoxCollider", "size": [0.6, 0.1, 0.6] } ] } ] } ] },
    { "name": "Cat", "transform": { "position": [0, 0, -3] }, "components": [ { "type": "CatPlayer" } ] })";
}

class RockingChairTest : public ObjectTest {
protected:
    RockingChair& Chair() { return Get<RockingChair>("Room/Chair"); }
    // The swing now, in degrees about the chair's own x axis (nothing turns it about another axis).
    float Swing() {
        // Must match the chair's own 30 degrees in ChairScene. The room's 45 do not appear,
        // because the local rotation is read.
        const Quaternion initial = Quaternion::Euler(0.0f, 30.0f, 0.0f);
        // Taking the resting rotation off from the left leaves the swing in the chair's own axes.
        const Quaternion swing =
            Quaternion::Inverse(initial) * Find("Room/Chair")->GetTransform().GetLocalRotation();
        EXPECT_NEAR(swing.y, 0.0f, 1e-4f);
        EXPECT_NEAR(swing.z, 0.0f, 1e-4f);
        // A turn about x alone has x = sin(angle / 2) and w = cos(angle / 2). At 10 degrees these
        // are about 0.087 and 0.996, and the formula gives 10 back.
        return 2.0f * std::atan2(swing.x, swing.w) * 180.0f / kPi;
    }
    // The sine's argument for a chair whose settings leave swingSpeed out. The damped test sets a
    // speed of 3 and does not use this.
    float Phase() const { return 2.0f * Time::GetTime(); }
    // The chair stands at z = 2 and the cat is put on the z axis before it, so a distance of 1
    // places the cat at z = 1.
    void PlaceCat(float distanceFromChair) {
        Find("Cat")->GetTransform().SetPosition({0.0f, 0.0f, 2.0f - distanceFromChair});
    }
};

TEST_F(RockingChairTest, WithoutDampingItShowsFifteenDegreesOnceThenRocksAtTenForever) {
    ASSERT_TRUE(LoadObjects(ChairScene("")));
    Step();
    EXPECT_NEAR(Swing(), std::sin(Phase()) * 15.0f, 0.01f);
    // The angle already reads 10 while the pose still shows 15: a frame poses the chair with the
    // current angle and then lowers it for the next one.
    EXPECT_FLOAT_EQ(Chair().GetSwingAngle(), 10.0f);
    for (int i = 0; i < 200; ++i) {
        Step();
        ASSERT_NEAR(Swing(), std::sin(Phase()) * 10.0f, 0.02f) << "frame " << i;
    }
}

TEST_F(RockingChairTest, ABumpShowsInOneFrameAndCountsAgainOnlyAfterTheCatWentFurtherThanTwoAndAHalfMetres) {
    ASSERT_TRUE(LoadObjects(ChairScene("")));
    Step(5);
    PlaceCat(1.0f);
    Chair().RockThatChair();
    // The bump raises the angle at once, before any frame has run. The next frame shows the 20 and
    // drops the angle back to 10.
    EXPECT_FLOAT_EQ(Chair().GetSwingAngle(), 20.0f);
    Step();
    EXPECT_NEAR(Swing(), std::sin(Phase()) * 20.0f, 0.02f);
    EXPECT_FLOAT_EQ(Chair().GetSwingAngle(), 10.0f);

    Chair().RockThatChair();
    EXPECT_FLOAT_EQ(Chair().GetSwingAngle(), 10.0f) << "still armed by the first bump";
    // The cat lands at z = -0.5, which a float holds exactly, so the limit itself is tested and
    // not a value beside it.
    PlaceCat(2.5f);
    Step();
    EXPECT_TRUE(Chair().IsCatRocked()) << "exactly 2.5 m keeps it disarmed";
    PlaceCat(2.51f);
    Step();
    EXPECT_FALSE(Chair().IsCatRocked());
    // With the flag cleared by the cat's distance, a bump counts once more and lifts the angle to
    // 20.
    Chair().RockThatChair();
    EXPECT_FLOAT_EQ(Chair().GetSwingAngle(), 20.0f);
}

TEST_F(RockingChairTest, WithDampingTheRockingDiesAwayAndABumpBringsItBackToTen) {
    ASSERT_TRUE(LoadObjects(ChairScene(R"(, "damping": 0.9, "swingSpeed": 3)")));
    StepSeconds(2.0f);
    // The angle itself must have died away. A small swing alone could also be the moment when the
    // sine passes through zero.
    EXPECT_LT(Chair().GetSwingAngle(), 0.01f);
    EXPECT_LT(std::fabs(Swing()), 0.02f);
    PlaceCat(1.0f);
    Chair().RockThatChair();
    Step();
    // With damping a bump sets 10 and not 20, and the one frame that follows multiplies it by 0.9,
    // which gives 9.
    EXPECT_NEAR(Chair().GetSwingAngle(), 9.0f, 1e-3f) << "10, damped once";
}

// A ball on a frictionless floor pulled towards an anchor 3 m away, through a plain trigger at
// 0.8 m and the drop trigger at 1.6 m.
const std::string kMagnetScene = R"(
    { "name": "Anchor", "transform": { "position": [3, 0.1, 0] } },
    { "name": "PlainTrigger", "transform": { "position": [0.8, 0.1, 0] },
      "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [0.2, 1, 1] } ] },
    { "name": "DropTrigger", "tag": "BoxDropTrigger", "transform": { "position": [1.6, 0.1, 0] },
      "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [0.2, 1, 1] } ] },
    { "name": "Toy", "transform": { "position": [0, 0.1, 0] },
      "components": [
        { "type": "Rigidbody", "mass": 0.2, "useGravity": false },
        { "type": "SphereCollider", "radius": 0.08, "friction": 0 },
        { "type": "Magnet", "magnet": "Anchor", "force": 0.4 } ] })";

using MagnetTest = ObjectTest;

TEST_F(MagnetTest, ItPullsTowardsTheAnchorUntilTheDropTriggerWhateverTriggerComesFirst) {
    ASSERT_TRUE(LoadObjects(kMagnetScene));
    auto& magnet = Get<Magnet>("Toy");
    Step(10);
    EXPECT_GT(Body("Toy").GetVelocity().x, 0.05f);
    EXPECT_NEAR(Body("Toy").GetVelocity().z, 0.0f, 1e-4f);
    // The ball's radius is 0.08 and the plain trigger ends at x = 0.9, so beyond 1.0 the ball has
    // left it completely.
    ASSERT_TRUE(StepUntil([&] { return Find("Toy")->GetTransform().GetPosition().x > 1.0f; }));
    EXPECT_TRUE(magnet.followMagnet) << "the plain trigger does not stop the pull";
    ASSERT_TRUE(StepUntil([&] { return !magnet.followMagnet; }));
    // The drop trigger begins at x = 1.5, so the ball first touches it near 1.42. A stop before
    // 1.3 would have had another cause.
    EXPECT_GT(Find("Toy")->GetTransform().GetPosition().x, 1.3f);
    // The ball floats with its lowest point 0.02 m above the floor and has no gravity, so once the
    // pull ends nothing should change its speed.
    const float speed = Body("Toy").GetVelocity().x;
    StepSeconds(0.5f);
    EXPECT_NEAR(Body("Toy").GetVelocity().x, speed, 0.01f) << "no pull after the drop trigger";
}

TEST_F(MagnetTest, AnAnchorAtTheBodysOwnPlacePullsNowhere) {
    ASSERT_TRUE(LoadObjects(kMagnetScene));
    // The direction to the anchor now has no length. Dividing by that length would give NaN, which
    // the exact comparison with zero below would catch.
    Find("Anchor")->GetTransform().SetPosition(Find("Toy")->GetTransform().GetPosition());
    StepSeconds(0.5f);
    EXPECT_EQ(Body("Toy").GetVelocity(), Vector3::Zero());
}

const std::string kBookScene = R"(
    { "name": "Book", "transform": { "position": [0, 0.6, 0] },
      "components": [
        { "type": "Rigidbody", "mass": 0.4 },
        { "type": "BoxCollider", "size": [0.2, 0.05, 0.3] },
        { "type": "AudioSource", "playOnAwake": false },
        { "type": "BookItem", "bookSound": ["sounds/bookThud1", "sounds/bookThud2", "sounds/bookThud3"] } ] })";

using BookTest = ObjectTest;

TEST_F(BookTest, EveryContactPlaysABookSoundChosenByTheGameRandomNumbers) {
    ASSERT_TRUE(LoadObjects(kBookScene));
    auto& book = Get<BookItem>("Book");
    const char* names[] = {"bookThud1", "bookThud2", "bookThud3"};
    for (int drop = 0; drop < 4; ++drop) {
        // A copy of the generator, so drawing from it foretells the game's next number without
        // using it up. It must be taken anew for every drop, since each contact draws from the
        // original.
        Random predicted = GetEngine().GetRandom();
        // The upper bound is exclusive: the results 0 to 2 index the three names.
        const int expected = predicted.NextRange(0, 3);
        const std::size_t before = GetSounds().GetPlays().size();
        // Lifts the book back to its starting height. The velocity is cleared as well, so that
        // each drop begins as a fresh fall.
        Find("Book")->GetTransform().SetPosition({0.0f, 0.6f, 0.0f});
        Body("Book").SetVelocity(Vector3::Zero());
        ASSERT_TRUE(StepUntil([&] { return GetSounds().GetPlays().size() > before; }, 120))
            << "drop " << drop;
        EXPECT_EQ(GetSounds().GetPlays().back().clipName, names[expected]) << "drop " << drop;
        // The chosen clip must also be left on the book's own source, not just appear in the
        // recorder.
        EXPECT_EQ(book.GetComponent<AudioSource>()->GetClip()->GetName(), names[expected]);
        // Lets later contacts of this drop draw their numbers and play their sounds before the
        // next copy and count are taken.
        StepSeconds(0.5f);
    }
}

} // namespace
