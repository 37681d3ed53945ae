// The eye-closing overlay and the sound fade-in.

#include <memory>

#include "Scripts/flow/SleepEyes.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "tests/game/flow/FlowTest.h"

using namespace engine;

namespace {

// Frames of 1/60 s: 12 make 0.2 s, 20 a third of a second.
class SleepEyesTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        AddScene(
            "Bedroom",
            R"({ "name": "Bedroom", "objects": [ { "prefab": "SleepEyesCanvas", "name": "SleepEyesCanvas" } ] })");
        AddScene("Hall", R"({ "name": "Hall", "objects": [ { "name": "Floor" } ] })");
        ASSERT_TRUE(Open("Bedroom"));
        Step();
        // The test shares ownership of the material, so its value can still be read after the
        // scene that used it is gone.
        material = Get<Image>("SleepEyesCanvas/SleepEyes").material;
        ASSERT_NE(material, nullptr);
    }
    // Reads the value from the material, not from the component's own multiplier.
    float Shared() const { return material->GetFloat("_Multiplier"); }

    std::shared_ptr<Material> material;
};

TEST_F(SleepEyesTest, TheEyesCloseInAThirdOfASecondAndStayClosed) {
    ASSERT_EQ(SleepEyes::Instance.Get(), &Get<SleepEyes>("SleepEyesCanvas/SleepEyes"));
    EXPECT_FLOAT_EQ(Shared(), 0.0f);
    SleepEyes::Instance->sleep = true;
    // Closing takes a third of a second, a rate of 3 per second: 12 frames give 0.2 * 3 = 0.6, and
    // 8 more reach 1.
    Step(12);
    EXPECT_NEAR(Shared(), 0.6f, 1e-4f);
    Step(8);
    EXPECT_FLOAT_EQ(Shared(), 1.0f);
    // Without a clamp, another half second would carry the value on to 2.5.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Shared(), 1.0f);
    EXPECT_FLOAT_EQ(SleepEyes::Instance->multiplier, 1.0f);
}

TEST_F(SleepEyesTest, ClearingTheFlagOpensThemAtTheSameRate) {
    SleepEyes::Instance->Sleep();
    StepSeconds(0.5f);
    ASSERT_FLOAT_EQ(Shared(), 1.0f);
    SleepEyes::Instance->sleep = false;
    Step(12);
    // Opening runs at the same 3 per second, so 12 frames take 1 down to 0.4.
    EXPECT_NEAR(Shared(), 0.4f, 1e-4f);
    Step(8);
    EXPECT_FLOAT_EQ(Shared(), 0.0f);
}

// The material is an asset every scene shares: leaving a closed overlay must not close the next
// scene's eyes.
TEST_F(SleepEyesTest, LeavingTheSceneOpensTheSharedMaterial) {
    SleepEyes::Instance->Sleep();
    StepSeconds(0.5f);
    ASSERT_FLOAT_EQ(Shared(), 1.0f);
    ASSERT_TRUE(Open("Hall"));
    // No frame is stepped after the load, so leaving the scene must itself reset the material.
    EXPECT_FLOAT_EQ(Shared(), 0.0f);
    EXPECT_EQ(SleepEyes::Instance.Get(), nullptr);
}

class SoundStarterTest : public FlowTest {};

TEST_F(SoundStarterTest, ASilentSourceReachesFullVolumeASecondIntoTheScene) {
    AddScene("Room", R"({ "name": "Room", "objects": [ { "name": "Music", "components": [
        { "type": "AudioSource", "clip": "sounds/radioCalm", "loop": true, "volume": 0 },
        { "type": "SoundStarter" } ] } ] })");
    ASSERT_TRUE(Open("Room"));
    Step();
    AudioSource& music = Get<AudioSource>("Music");
    StepSeconds(0.5f);
    // The bounds are wide on purpose: the volume must be on its way at half time, whatever the
    // exact curve.
    EXPECT_GT(music.GetVolume(), 0.3f);
    EXPECT_LT(music.GetVolume(), 1.0f);
    StepSeconds(0.5f);
    // The opening frame comes on top of the two half seconds, so the fade has had its full second
    // and must stop at exactly 1.
    EXPECT_FLOAT_EQ(music.GetVolume(), 1.0f);
    EXPECT_TRUE(music.IsPlaying());
}

} // namespace
