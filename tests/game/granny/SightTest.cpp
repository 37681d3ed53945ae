/*
 * Places the grandmother, the cat and the last call point by hand and checks what her look reports
 * and what it changes. The look itself records the cat and restarts the chase clock, but starts no
 * chase. The forced check builds on it and begins the chase when it succeeds, while a hit by the
 * cat begins the chase without any look. The tests set the clock and her fields before the call,
 * so that each change, or its absence, can be told from the values left behind.
 */
#include <ostream>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/game/granny/GrannyTest.h"

using namespace engine;

namespace {

// She stands still (no tutorial yet) so that every distance and angle stays as placed.
class SightTest : public GrannyTest {
protected:
    bool TutorialComplete() const override { return false; }
    // The screen stands on the floor at x = -6, 2.5 m high and reaching from -6.75 to -5.25. It
    // blocks the line of the one case placed at that x and leaves the others free.
    std::string TestSceneText() const override {
        return SceneText(
            "", R"({ "name": "Screen", "transform": { "position": [-6, 1.25, 2], "scale": [1.5, 2.5, 0.1] },
                                   "components": [ { "type": "BoxCollider" } ] })");
    }
};

// The positions are chained: with her at z = -7.5 and the cat at 10.5 from her, the cat stands at
// z = 3, and a zero call offset puts the call there too.
struct SightCase {
    const char* name;
    Vector3 granny;
    Vector3 cat;  ///< relative to her
    Vector3 call; ///< relative to the cat
    bool inBox = false;
    bool seen = false;
    float exactAngle = 0.0f; ///< when set, the cat stands at exactly this angle instead (4 m away)
};

void PrintTo(const SightCase& c, std::ostream* os) {
    *os << c.name;
}

class SightChainTest : public SightTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightChainTest, SeesTheCatOnlyWhenEveryConditionHolds) {
    const SightCase& c = GetParam();
    GrannyTransform().SetPosition(c.granny);
    // An angle above zero replaces the cat offset, which that case leaves empty.
    const Vector3 catPosition = c.exactAngle > 0.0f
                                    ? AtExactAngle(c.granny, Vector3::Forward(), c.exactAngle, 4.0f)
                                    : c.granny + c.cat;
    HoldCat(catPosition);
    Cat().SetInBox(c.inBox);
    GrannyStory& granny = Granny();
    granny.callPoint = catPosition + c.call;
    // -1 cannot be mistaken for the clock's 42, so the start time shows whether the look wrote it.
    granny.chaseStartTime = -1.0f;
    Time::SetTimeForTests(42.0f);

    EXPECT_EQ(granny.LookForPlayerCat(), c.seen);
    if (c.seen) {
        EXPECT_EQ(granny.chaseStartTime, 42.0f);
        EXPECT_EQ(granny.cat.Get(), &Cat().GetGameObject());
    } else {
        EXPECT_EQ(granny.chaseStartTime, -1.0f);
        EXPECT_EQ(granny.cat.Get(), nullptr);
    }
    // It starts nothing.
    EXPECT_EQ(granny.grannyMood, GrannyMood::Normal);
    EXPECT_FALSE(granny.chasingCat);
    EXPECT_FALSE(granny.catSpotted);
}

// Each failing case breaks one condition and keeps the others. The limits themselves are excluded:
// exactly 160 degrees and exactly 7 m both fail, while 6.99 m passes. The angle counts from her
// facing to either side, so an offset of (1.5, -3.5), about 157 degrees, is still seen although it
// lies behind her.
INSTANTIATE_TEST_SUITE_P(
    Chain, SightChainTest,
    ::testing::Values(
        SightCase{"InFront", {0, 0, 0}, {0, 0, 4}, {0, 0, 0}, false, true},
        SightCase{"WellInsideTheViewAngle", {0, 0, 0}, {1.5f, 0, -3.5f}, {0, 0, 0}, false, true},
        SightCase{"AtExactly160Degrees", {0, 0, 0}, {}, {0, 0, 0}, false, false, 160.0f},
        SightCase{"BeyondTenMetresOfRay", {0, 0, -7.5f}, {0, 0, 10.5f}, {0, 0, 0}, false, false},
        SightCase{"WithinTenMetresOfRay", {0, 0, -7.5f}, {0, 0, 9.7f}, {0, 0, 0}, false, true},
        SightCase{"AnotherObjectHitFirst", {-6, 0, 0}, {0, 0, 4}, {0, 0, 0}, false, false},
        SightCase{"InABox", {0, 0, 0}, {0, 0, 4}, {0, 0, 0}, true, false},
        SightCase{"ExactlySevenMetresFromTheCall", {0, 0, 0}, {0, 0, 4}, {7, 0, 0}, false, false},
        SightCase{"JustInsideSevenMetresFromTheCall", {0, 0, 0}, {0, 0, 4}, {6.99f, 0, 0}, false, true}),
    [](const ::testing::TestParamInfo<SightCase>& param) { return std::string(param.param.name); });

// Together with the case at exactly 160 degrees this pins the limit to within a hundredth of a
// degree.
TEST_F(SightTest, JustInsideTheViewAngleIsSeen) {
    const Vector3 catPosition = AtExactAngle(Vector3::Zero(), Vector3::Forward(), 159.99f, 4.0f);
    HoldCat(catPosition);
    Granny().callPoint = catPosition;
    EXPECT_TRUE(Granny().LookForPlayerCat());
}

TEST_F(SightTest, ForcedCheckThatSeesTheCatStartsTheChase) {
    HoldCat({0, 0, 4});
    GrannyStory& granny = Granny();
    granny.callPoint = {0, 0, 4};
    Time::SetTimeForTests(7.0f);
    granny.ForceCheckForCat();
    EXPECT_EQ(granny.grannyMood, GrannyMood::Angry);
    EXPECT_TRUE(granny.catSpotted);
    EXPECT_TRUE(granny.chasingCat);
    EXPECT_FALSE(granny.lookout);
    EXPECT_EQ(granny.cat.Get(), &Cat().GetGameObject());
    EXPECT_EQ(granny.chaseStartTime, 7.0f);
}

TEST_F(SightTest, ForcedCheckThatSeesNothingChangesNothing) {
    HoldCat({0, 0, 4});
    // The box is what stops this look: the cat and the call point stand where the previous test
    // sees it.
    Cat().SetInBox(true);
    GrannyStory& granny = Granny();
    granny.callPoint = {0, 0, 4};
    granny.ForceCheckForCat();
    EXPECT_EQ(granny.grannyMood, GrannyMood::Normal);
    EXPECT_FALSE(granny.catSpotted);
    EXPECT_FALSE(granny.chasingCat);
    EXPECT_EQ(granny.cat.Get(), nullptr);
}

TEST_F(SightTest, HitByTheCatChasesItWithoutLookingOrRestartingTheChaseClock) {
    HoldCat({0, 0, -4}); // behind her, far from any call
    Cat().SetInBox(true);
    GrannyStory& granny = Granny();
    granny.chaseStartTime = 3.0f;
    // Set beforehand so that the hit has a lookout to end.
    granny.lookout = true;
    Time::SetTimeForTests(20.0f);
    granny.HitByCat();
    EXPECT_EQ(granny.grannyMood, GrannyMood::Angry);
    EXPECT_TRUE(granny.catSpotted);
    EXPECT_TRUE(granny.chasingCat);
    EXPECT_FALSE(granny.lookout);
    EXPECT_EQ(granny.cat.Get(), &Cat().GetGameObject());
    // The clock has moved on to 20 but the start stays at 3, so the new chase counts 17 s as
    // already spent.
    EXPECT_EQ(granny.chaseStartTime, 3.0f);
}

} // namespace
