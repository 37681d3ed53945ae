/*
 * Feeds a synthesized sweep to the voice mixer and compares the mixed samples with the source
 * samples, then runs the SDL device on SDL's own dummy and disk drivers. In the mixer tests Play
 * registers a voice with its samples, Mix pulls a block of interleaved stereo frames, and Update
 * hands over the voices that should still sound. A voice keeps its place in the clip between Mix
 * calls, so an expected value depends on how many frames were pulled before it. The device tests
 * choose the driver through environment variables, which have to be set before the device is
 * built.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlAudioDevice.h"
#include "engine/platform/internal/VoiceMixer.h"
#include "tests/fixtures/ScratchPath.h"

namespace engine {
namespace {

// At 8000 samples a second the quarter-second sweep comes to 2000 samples. The fixture synthesizes
// and mixes at this same rate, so at pitch 1 an output frame advances a voice by one sample and
// results can be compared index by index.
constexpr int kRate = 8000;

/// A quarter-second rising sweep: every sample differs, so a misplaced read shows.
std::shared_ptr<AudioClip> Sweep() {
    AudioClip::Segment tone;
    tone.duration = 0.25f;
    tone.waveform = AudioClip::Waveform::Sine;
    tone.frequency = 200.0f;
    tone.endFrequency = 600.0f;
    tone.attack = 0.01f;
    tone.release = 0.01f;
    return std::make_shared<AudioClip>("sweep", 0.25f, std::vector<AudioClip::Segment>{tone});
}

AudioVoice Voice(std::uint64_t id, float volume = 1.0f, float pitch = 1.0f, bool loop = false) {
    AudioVoice v;
    v.id = id;
    v.volume = volume;
    v.pitch = pitch;
    v.loop = loop;
    return v;
}

class VoiceMixerTest : public testing::Test {
protected:
    VoiceMixerTest() : samples(std::make_shared<const std::vector<float>>(Sweep()->Synthesize(kRate))) {}

    /// `frames` stereo frames of the mix.
    std::vector<float> Mix(int frames) {
        // Two floats a frame: frame i has its channels at 2i and 2i + 1.
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        mixer.Mix(out.data(), frames);
        return out;
    }
    float Sample(std::size_t i) const { return (*samples)[i]; }
    std::size_t Length() const { return samples->size(); }

    VoiceMixer mixer{kRate, 2};
    VoiceMixer::Samples samples;
};

TEST_F(VoiceMixerTest, AClipComesOutAtItsVolumeTimesTheListenerVolumeOnBothChannels) {
    ASSERT_EQ(Length(), 2000u);
    mixer.Play(Voice(1, 0.5f), samples, 0.8f);
    const std::vector<float> out = Mix(static_cast<int>(Length()));
    // 0.5 times 0.8 gives the factor 0.4. It applies from the start of the block, so a new voice
    // begins at its gain instead of gliding up to it as a later volume change would.
    for (std::size_t i = 0; i < Length(); i += 37) {
        EXPECT_NEAR(out[i * 2], Sample(i) * 0.4f, 1e-6f) << "frame " << i;
        EXPECT_EQ(out[i * 2], out[i * 2 + 1]);
    }
    EXPECT_EQ(mixer.GetVoiceCount(), 0) << "the clip ended";
    const std::vector<float> after = Mix(16);
    for (float s : after) {
        EXPECT_EQ(s, 0.0f);
    }
}

TEST_F(VoiceMixerTest, PitchChangesTheSpeedAndZeroHoldsTheClipWhereItIs) {
    mixer.Play(Voice(1, 1.0f, 2.0f), samples, 1.0f);
    // At pitch 2 output frame i reads sample 2i, so 1000 frames use up all 2000 samples.
    const std::vector<float> fast = Mix(static_cast<int>(Length() / 2));
    for (std::size_t i = 0; i < Length() / 2; i += 41) {
        EXPECT_NEAR(fast[i * 2], Sample(i * 2), 1e-6f) << "frame " << i;
    }
    EXPECT_EQ(mixer.GetVoiceCount(), 0) << "twice as fast, done in half the time";

    mixer.Play(Voice(2, 1.0f, 1.0f), samples, 1.0f);
    Mix(100);
    // The 100 frames before this consumed samples 0 to 99, so the held output repeats sample 100.
    // Pitch 0 is not a stop: the voice puts out a constant level and still counts as playing.
    mixer.Update({Voice(2, 1.0f, 0.0f)}, 1.0f, {});
    const std::vector<float> held = Mix(50);
    for (int i = 0; i < 50; ++i) {
        EXPECT_NEAR(held[static_cast<std::size_t>(i) * 2], Sample(100), 1e-6f);
    }
    EXPECT_TRUE(mixer.IsPlaying(2));
}

TEST_F(VoiceMixerTest, ALoopingVoiceWrapsRoundUntilItStops) {
    mixer.Play(Voice(1, 1.0f, 1.0f, true), samples, 1.0f);
    const std::vector<float> out = Mix(static_cast<int>(Length() + 300));
    for (std::size_t k = 0; k < 300; k += 13) {
        EXPECT_NEAR(out[(Length() + k) * 2], Sample(k), 1e-6f);
    }
    EXPECT_TRUE(mixer.IsPlaying(1));
    mixer.Stop(1);
    EXPECT_FALSE(mixer.IsPlaying(1));
}

TEST_F(VoiceMixerTest, VolumeChangesGlideOverOneBlock) {
    mixer.Play(Voice(1, 1.0f, 1.0f, true), samples, 1.0f);
    Mix(200);
    mixer.Update({Voice(1, 0.0f, 1.0f, true)}, 1.0f, {});
    const std::vector<float> out = Mix(100);
    // The gain falls from 1 to 0 across the 100 frames of this block, with the first frame already
    // one step down: frame f gets 1 - (f + 1) / 100, which is 0.99 at 0, 0.49 at 50 and 0 at 99.
    // The clip itself carries on from sample 200.
    EXPECT_NEAR(out[0], Sample(200) * 0.99f, 1e-5f);
    EXPECT_NEAR(out[50 * 2], Sample(250) * 0.49f, 1e-5f);
    EXPECT_EQ(out[99 * 2], 0.0f);
}

TEST_F(VoiceMixerTest, PositionalVoicesFadeWithDistanceFromTheListener) {
    AudioVoice near = Voice(1);
    near.spatialBlend = 1.0f;
    near.minDistance = 1.0f;
    near.maxDistance = 10.0f;
    near.position = {0, 0, 0.5f};
    // Within minDistance the gain is full. Beyond it the gain is minDistance / distance, so 4
    // gives 1/4, and the distance is capped at maxDistance, so 400 counts as 10 and gives 1/10.
    EXPECT_FLOAT_EQ(VoiceMixer::Gain(near, 1.0f, {}), 1.0f);
    AudioVoice far = near;
    far.position = {0, 0, 4};
    EXPECT_FLOAT_EQ(VoiceMixer::Gain(far, 1.0f, {}), 0.25f);
    far.position = {0, 0, 400};
    EXPECT_FLOAT_EQ(VoiceMixer::Gain(far, 1.0f, {}), 0.1f) << "no quieter beyond maxDistance";
    far.spatialBlend = 0.5f;
    // Half of the voice ignores distance: 0.5 + 0.5 * 0.1 = 0.55, and the listener volume 0.5
    // brings that to 0.275.
    EXPECT_FLOAT_EQ(VoiceMixer::Gain(far, 0.5f, {}), 0.5f * (0.5f + 0.5f * 0.1f));
}

TEST_F(VoiceMixerTest, VoicesTheEngineNoLongerListsStopUnlessLeftToFinish) {
    mixer.Play(Voice(1), samples, 1.0f);
    mixer.Play(Voice(2), samples, 1.0f);
    mixer.Play(Voice(3), samples, 1.0f);
    // Has to come before the Update that leaves voice 3 out, or the voice would be cut off there
    // like voice 1.
    mixer.Finish(3);
    mixer.Update({Voice(2)}, 1.0f, {});
    EXPECT_FALSE(mixer.IsPlaying(1));
    EXPECT_TRUE(mixer.IsPlaying(2));
    EXPECT_TRUE(mixer.IsPlaying(3)) << "plays out its clip";
    Mix(static_cast<int>(Length()));
    EXPECT_FALSE(mixer.IsPlaying(3));
}

TEST_F(VoiceMixerTest, ALoudMixIsClampedToFullScale) {
    for (std::uint64_t id = 1; id <= 8; ++id) {
        mixer.Play(Voice(id), samples, 1.0f);
    }
    // Eight identical voices add up in phase to eight times the sweep, far beyond full scale, so a
    // peak of 1 can come only from the limit.
    const std::vector<float> out = Mix(static_cast<int>(Length()));
    float peak = 0.0f;
    for (float s : out) {
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_FLOAT_EQ(peak, 1.0f);
}

/// Sets an environment variable for one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name_, const std::string& value) : name(name_) {
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // survive a change to the environment.
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (previous.empty()) {
            unsetenv(name);
        } else {
            setenv(name, previous.c_str(), 1);
        }
    }

private:
    // Just the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name;
    std::string previous;
};

TEST(SdlAudioDevice, WithoutASoundCardItFallsBackToTheDummyDriverAndPlaysOn) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Log::Capture log;
    // Built after the variable is set and the capture has begun, since the driver choice and its
    // log message both happen in the constructor.
    SdlAudioDevice device;
    EXPECT_TRUE(device.IsOpen());
    EXPECT_EQ(device.GetDriverName(), "dummy");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "playing silently"));
    device.OnPlay(
        [] {
            AudioVoice v = Voice(1);
            v.clip = Sweep();
            return v;
        }(),
        1.0f);
    EXPECT_EQ(device.GetVoiceCount(), 1);
    device.OnStop(1);
    EXPECT_EQ(device.GetVoiceCount(), 0);
}

TEST(SdlAudioDevice, TheEnginesSourcesAreMixedToTheCard) {
    const std::string path = ScratchPath("catgame-audio-", ".raw").string();
    std::remove(path.c_str());
    // What the card has been given so far: interleaved floats, as the disk driver writes them.
    auto loudest = [&path] {
        // Reads the whole file afresh on each call while the device may still be writing. A
        // missing file gives a peak of 0, and a half-written float at the end fails the read and
        // is left out.
        std::ifstream in(path, std::ios::binary);
        float sample = 0.0f;
        float peak = 0.0f;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof(sample))) {
            peak = std::max(peak, std::fabs(sample));
        }
        return peak;
    };
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", path);
    {
        Engine engine;
        Mixer::SetDeviceFactory([] { return std::make_unique<SdlAudioDevice>(); });
        auto* device = dynamic_cast<SdlAudioDevice*>(&Mixer::Get().GetDevice());
        ASSERT_NE(device, nullptr);
        ASSERT_EQ(device->GetDriverName(), "disk");
        GameObject* o = GameObject::Create("Radio");
        auto* source = o->AddComponent<AudioSource>();
        // With automatic play off, the single voice counted below comes from the explicit Play.
        source->playOnAwake = false;
        source->SetClip(Sweep());
        source->SetLoop(true);
        source->Play();
        EXPECT_EQ(device->GetVoiceCount(), 1);
        engine.Step(1.0f / 60.0f);
        // The disk driver writes at the card's pace: wait for the sweep (a busy machine is slower).
        float peak = 0.0f;
        // At most 100 waits of 50 ms, about five seconds, ending as soon as the peak passes 0.5.
        // The looping source keeps sounding however long this takes.
        for (int wait = 0; wait < 100 && peak <= 0.5f; ++wait) {
            SDL_Delay(50);
            peak = loudest();
        }
        EXPECT_GT(peak, 0.5f) << "the sweep was heard";
        EXPECT_LE(peak, 1.0f);
        source->Stop();
        EXPECT_EQ(device->GetVoiceCount(), 0);
    }
    std::remove(path.c_str());
}

} // namespace
} // namespace engine
