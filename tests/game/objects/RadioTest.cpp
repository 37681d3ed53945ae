// The radio: which track restarts, where each volume fades to, and what it leaves playing.

#include <ostream>
#include <string>

#include "Scripts/objects/Radio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "tests/game/objects/ObjectTest.h"

using namespace engine;

namespace {

// The calm track plays from the start at full volume; the chase track waits, silent.
const std::string kRadio = R"(
    { "name": "Radio", "components": [ { "type": "Radio", "suspense": "Radio/Suspense", "casual": "Radio/Casual" } ],
      "children": [
        { "name": "Suspense", "components": [
          { "type": "AudioSource", "clip": "sounds/radioChase", "loop": true, "volume": 0, "playOnAwake": false } ] },
        { "name": "Casual", "components": [
          { "type": "AudioSource", "clip": "sounds/radioCalm", "loop": true, "volume": 1 } ] } ] })";

class RadioTest : public ObjectTest {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests can rely on a loaded
    // radio. The base SetUp comes first, because LoadObjects builds on it.
    void SetUp() override {
        ObjectTest::SetUp();
        ASSERT_TRUE(LoadObjects(kRadio));
        Step();
    }
    // Goes through the shared Instance and not the scene path. The first test below shows that
    // both lead to the same component.
    Radio& TheRadio() { return *Radio::Instance; }
    AudioSource& Suspense() { return Get<AudioSource>("Radio/Suspense"); }
    AudioSource& Casual() { return Get<AudioSource>("Radio/Casual"); }
};

TEST_F(RadioTest, TheRadioOfTheSceneIsTheInstance) {
    EXPECT_EQ(Radio::Instance.Get(), &Get<Radio>("Radio"));
    EXPECT_TRUE(Casual().IsPlaying());
    EXPECT_FALSE(Suspense().IsPlaying());
}

TEST_F(RadioTest, AChaseRestartsTheChaseTrackAndCrossFadesOverASecond) {
    TheRadio().ChasingCat(true);
    StepSeconds(0.5f);
    // The bounds are wide so that they hold for different easing curves, yet they still rule out a
    // jump straight to full volume and a fade that has not begun.
    EXPECT_GT(Suspense().GetVolume(), 0.2f);
    EXPECT_LT(Suspense().GetVolume(), 0.95f);
    // Brings the total to 1.1 s, just past the end of the one-second fade.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Suspense().GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Casual().GetVolume(), 0.0f);
    EXPECT_TRUE(Casual().IsPlaying()) << "the calm track plays on, silent";

    const float playedFor = Suspense().GetTime();
    // Without some playing time behind it, the zero checked below would not prove a restart.
    ASSERT_GT(playedFor, 0.5f);
    TheRadio().ChasingCat(true);
    // Read with no frame in between, so the restart must happen inside ChasingCat itself. The
    // chase track restarts even though a chase was already on.
    EXPECT_FLOAT_EQ(Suspense().GetTime(), 0.0f) << "started again from its beginning";
    EXPECT_EQ(Plays("radioChase"), 2);
}

TEST_F(RadioTest, TheChaseEndingRestartsTheCalmTrackAndFadesBack) {
    TheRadio().ChasingCat(true);
    StepSeconds(1.2f);
    // Taken as a baseline, because the calm track's start with the scene may already be in the
    // count.
    const int calmPlays = Plays("radioCalm");
    TheRadio().ChasingCat(false);
    EXPECT_EQ(Plays("radioCalm"), calmPlays + 1);
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(Suspense().GetVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Casual().GetVolume(), 1.0f);
    EXPECT_TRUE(Suspense().IsPlaying());
}

TEST_F(RadioTest, LowDownBringsTheCalmVolumeBackQuicklyStartingNothing) {
    TheRadio().ChasingCat(true);
    StepSeconds(1.2f);
    // Counts the plays of every clip, so a start of either track would show.
    const int plays = static_cast<int>(GetSounds().GetPlays().size());
    TheRadio().LowDownRadio();
    // The volume is still on its way after 0.15 s and has arrived after 0.35 s, which tells this
    // fade apart from the one-second cross-fade.
    StepSeconds(0.15f);
    EXPECT_GT(Casual().GetVolume(), 0.3f);
    EXPECT_LT(Casual().GetVolume(), 1.0f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(Casual().GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Suspense().GetVolume(), 0.0f);
    EXPECT_TRUE(Suspense().IsPlaying());
    EXPECT_EQ(static_cast<int>(GetSounds().GetPlays().size()), plays);
}

// A new fade of a track takes over from the one still running on it: a low-down half way through
// a chase's cross-fade leaves the chase track silent, and a chase ending half way leaves the calm
// track at full volume.
struct OverlapCase {
    const char* name;
    bool endChase; ///< ChasingCat(false) half way, else LowDownRadio()
};

void PrintTo(const OverlapCase& c, std::ostream* out) {
    *out << c.name;
}

// RadioTest supplies the loaded scene and the accessors, and the interface adds the parameter.
class RadioOverlapTest : public RadioTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(RadioOverlapTest, TheLaterFadeOfATrackDecidesItsVolume) {
    TheRadio().ChasingCat(true);
    StepSeconds(0.5f);
    // Makes sure that the first fade is really under way, otherwise there would be no overlap to
    // test.
    ASSERT_GT(Suspense().GetVolume(), 0.2f);
    ASSERT_LT(Suspense().GetVolume(), 0.95f);
    if (GetParam().endChase) {
        TheRadio().ChasingCat(false);
    } else {
        TheRadio().LowDownRadio();
    }
    // Long enough for both fades to end. A low-down is over within 0.35 s, while the chase's fade
    // would have 0.5 s left. If that one were still running it would land last and leave the chase
    // track at full volume.
    StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(Suspense().GetVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Casual().GetVolume(), 1.0f);
    EXPECT_TRUE(Suspense().IsPlaying()) << "the chase track plays on, silent";
}

INSTANTIATE_TEST_SUITE_P(HalfWayThroughAChase, RadioOverlapTest,
                         ::testing::Values(OverlapCase{"LowDown", false}, OverlapCase{"ChaseEnds", true}),
                         [](const ::testing::TestParamInfo<OverlapCase>& param) {
                             // Used as the end of the test's name, so it must be unique and free
                             // of spaces.
                             return std::string(param.param.name);
                         });

TEST_F(RadioTest, TurnedOffItStaysSilentThroughALowDown) {
    TheRadio().ChasingCat(true);
    // One frame lets the chase's fade begin, so the radio is turned off in the middle of a change.
    Step();
    TheRadio().TurnOffRadio();
    // A low-down moves volumes but must not start a track, so both sources have to stay stopped.
    TheRadio().LowDownRadio();
    StepSeconds(0.5f);
    EXPECT_FALSE(Suspense().IsPlaying());
    EXPECT_FALSE(Casual().IsPlaying());
}

} // namespace
