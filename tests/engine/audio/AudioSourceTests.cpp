/*
 * Plays clips of known length on sources, steps the engine by fixed frames and compares the
 * source's own state with what the Mixer's recorder logged. A start of playback shows up as a play
 * record and an end as a stop record, so restarts, natural ends, deactivation and destruction can
 * be told apart by counting both lists. Playback time moves only when the engine steps, which
 * makes positions in a clip exact multiples of the frame time, scaled by pitch.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class AudioTest : public testing::Test {
protected:
    std::shared_ptr<AudioClip> Clip(const char* name, float length) {
        return std::make_shared<AudioClip>(name, length);
    }
    AudioRecorder& Recorder() {
        AudioRecorder* r = Mixer::Get().GetRecorder();
        EXPECT_NE(r, nullptr);
        return *r;
    }
    // Sets playOnAwake and clip after AddComponent. The object is active, so the component has
    // already been woken by then, and the source stays silent until a test calls Play. Tests of
    // playing on awake have to build an inactive object themselves.
    AudioSource* Source(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
        GameObject* o = GameObject::Create("Speaker");
        o->GetTransform().SetPosition({1, 2, 3});
        auto* s = o->AddComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        s->clip = std::move(clip);
        return s;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(kDt);
        }
    }

    // The fixture is built anew for each test, so each one begins with a new engine and its own
    // objects.
    Engine engine;
};

TEST_F(AudioTest, ClipAtPointIsRecordedAndItsObjectRemovedWhenTheClipEnds) {
    AudioSource::PlayClipAtPoint(Clip("boxIn", 0.5f), {4, 0, -2}, 0.7f);
    ASSERT_EQ(Recorder().GetPlays().size(), 1u);
    const AudioPlayRecord& r = Recorder().GetPlays()[0];
    EXPECT_EQ(r.clipName, "boxIn");
    EXPECT_EQ(r.objectName, "One shot audio");
    EXPECT_EQ(r.position, Vector3(4, 0, -2));
    EXPECT_FLOAT_EQ(r.volume, 0.7f);
    EXPECT_FLOAT_EQ(r.pitch, 1.0f);

    // 0.5 s at 60 frames a second: heard during 30 frames, gone after the 30th.
    Step(29);
    ASSERT_NE(GameObject::Find("One shot audio"), nullptr);
    EXPECT_TRUE(GameObject::Find("One shot audio")->GetComponent<AudioSource>()->IsPlaying());
    // The 30th frame brings the time to 0.5 s, the clip's length. That one step ends the voice,
    // records the stop and removes the temporary object.
    Step(1);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
    EXPECT_EQ(Recorder().GetStops().size(), 1u);
    EXPECT_TRUE(Mixer::Get().GetPlayingSources().empty());
}

TEST_F(AudioTest, ClipAtPointWithoutAClipDoesNothing) {
    // A null clip is accepted: neither a play record nor a temporary object comes of it.
    AudioSource::PlayClipAtPoint(nullptr, {0, 0, 0});
    EXPECT_TRUE(Recorder().GetPlays().empty());
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

TEST_F(AudioTest, PlayRestartsFromTheBeginning) {
    AudioSource* s = Source(Clip("radio", 2.0f));
    // The game clock begins at 10 s while GetTime reads 0.5 after 30 frames, so a source's time
    // counts from its own Play and not from the clock.
    Time::SetTimeForTests(10.0f);
    s->Play();
    Step(30);
    EXPECT_NEAR(s->GetTime(), 0.5f, 1e-3f);
    // Play on a source that is already playing ends the running voice and opens a new one at 0.
    // That leaves two play records and one stop, which carries the first voice's id.
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->GetTime(), 0.0f);
    ASSERT_EQ(Recorder().GetPlays().size(), 2u);
    EXPECT_EQ(Recorder().GetPlays()[0].position, Vector3(1, 2, 3));
    EXPECT_LT(Recorder().GetPlays()[0].time, Recorder().GetPlays()[1].time);
    // The first voice was cut off by the second.
    EXPECT_EQ(Recorder().GetStops(), std::vector<std::uint64_t>{Recorder().GetPlays()[0].voiceId});
}

TEST_F(AudioTest, StopsAtTheEndUnlessLooping) {
    AudioSource* once = Source(Clip("pot", 0.25f));
    AudioSource* looped = Source(Clip("music", 0.25f));
    looped->loop = true;
    once->Play();
    looped->Play();
    // 20 frames last 0.3333 s, past the 0.25 s clip. The plain source has stopped and reads 0,
    // while the looping one has wrapped round and stands at 0.3333 - 0.25 = 0.0833 s.
    Step(20);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->GetTime(), 0.0f);
    EXPECT_TRUE(looped->IsPlaying());
    EXPECT_NEAR(looped->GetTime(), 20 * kDt - 0.25f, 1e-3f);
}

TEST_F(AudioTest, PitchScalesPlaybackAndVolumeZeroKeepsPlaying) {
    AudioSource* s = Source(Clip("pot", 1.0f));
    s->SetPitch(1.1f);
    s->SetVolume(0.0f);
    s->Play();
    // 30 frames are 0.5 s, and pitch 1.1 moves the clip on by 0.5 * 1.1 = 0.55 s. Volume 0 changes
    // only what is heard: the voice is still recorded and still advances.
    Step(30);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->GetTime(), 0.55f, 1e-3f);
    EXPECT_FLOAT_EQ(Recorder().GetPlays()[0].pitch, 1.1f);
    EXPECT_FLOAT_EQ(Recorder().GetPlays()[0].volume, 0.0f);
}

TEST_F(AudioTest, StopWhenNotPlayingDoesNothing) {
    AudioSource* s = Source(Clip("hiss", 1.0f));
    s->Stop();
    s->Play();
    s->Stop();
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    // Of the three Stop calls only the middle one ends a voice, so just that one is recorded.
    EXPECT_EQ(Recorder().GetStops().size(), 1u);
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenEnabledAndDeactivationStops) {
    auto clip = Clip("music", 5.0f);
    GameObject* o = GameObject::Create("Menu music");
    // Deactivating first delays waking, which leaves time to assign the clip. The flag playOnAwake
    // is left at its default, which the play on activation shows to be on.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = clip;
    EXPECT_TRUE(Recorder().GetPlays().empty());
    o->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    o->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    // Playing on awake is tied to being enabled and not to the first waking, so a second
    // activation starts the clip again and the count reaches 2.
    o->SetActive(true);
    EXPECT_EQ(Recorder().CountPlays("music"), 2);
}

TEST_F(AudioTest, PlayWithoutClipOrWhileDisabledWarns) {
    Log::Capture log;
    AudioSource* none = Source(nullptr);
    none->Play();
    AudioSource* off = Source(Clip("x", 1.0f));
    off->SetEnabled(false);
    off->Play();
    EXPECT_FALSE(none->IsPlaying());
    EXPECT_FALSE(off->IsPlaying());
    // One warning for each refused Play: the first source has no clip, the second is disabled.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(Recorder().GetPlays().empty());
}

TEST_F(AudioTest, NewClipStopsTheOldOne) {
    AudioSource* s = Source(Clip("a", 1.0f));
    s->Play();
    // SetClip ends the current voice but does not start the new clip; that takes another Play.
    s->SetClip(Clip("b", 1.0f));
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    EXPECT_EQ(Recorder().GetPlays().back().clipName, "b");
}

TEST_F(AudioTest, DestroyingAPlayingSourceEndsItsVoice) {
    AudioSource* s = Source(Clip("a", 1.0f));
    s->Play();
    Object::Destroy(&s->GetGameObject());
    // After one frame the destroyed object's voice has its stop record and is gone from the
    // playing list.
    Step(1);
    EXPECT_EQ(Recorder().GetStops().size(), 1u);
    EXPECT_TRUE(Recorder().GetPlaying().empty());
}

TEST_F(AudioTest, ListenerVolumeIsGlobalAndKeptAcrossSceneLoads) {
    GameObject* camera = GameObject::Create("Camera");
    camera->AddComponent<AudioListener>();
    EXPECT_EQ(Mixer::Get().GetListener(), camera->GetComponent<AudioListener>());
    // The volume is static and belongs to no listener component. It therefore outlives the scene
    // load below, while the camera's listener goes away with its scene.
    AudioListener::SetVolume(0.0f);
    // An empty next scene, whatever the installed builder reads (this engine's builder only).
    SceneManager::SetSceneBuilder([](const std::string&, Scene&, std::string&) { return true; });
    std::string error;
    const bool loaded = SceneManager::LoadSceneNow("Next", &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(AudioListener::GetVolume(), 0.0f);
    EXPECT_EQ(Mixer::Get().GetListener(), nullptr);
    // Values above the range are clamped, so 3 becomes 1. The play record below notes this volume
    // in a field apart from the source's own.
    AudioListener::SetVolume(3.0f);
    EXPECT_EQ(AudioListener::GetVolume(), 1.0f);
    AudioSource::PlayClipAtPoint(Clip("grunt", 0.1f), {0, 0, 0});
    EXPECT_FLOAT_EQ(Recorder().GetPlays().back().listenerVolume, 1.0f);
}

TEST_F(AudioTest, FrameReportsThePlayingVoices) {
    AudioSource* s = Source(Clip("hum", 1.0f));
    s->Play();
    Step(1);
    ASSERT_EQ(Recorder().GetPlaying().size(), 1u);
    EXPECT_EQ(Recorder().GetPlaying()[0].objectName, "Speaker");
    // After one frame the voice has advanced by exactly that frame, 1/60 s or about 0.0167.
    EXPECT_NEAR(Recorder().GetPlaying()[0].time, kDt, 1e-5f);
}

} // namespace
} // namespace engine
