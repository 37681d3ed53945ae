/*
 * Plays timelines built from JSON text against a small scene and checks what reaches the bound
 * objects. Director() wires an asset to the fixture's objects, activates the director, and the
 * tests then advance it with engine.Step(). Signals and end calls land in the probe's `calls` list
 * as text, often with the timeline's time, while sounds are read back from the mixer's recorder.
 * Expected results depend on the step count: the first step evaluates time 0, so n steps reach (n
 * - 1) * kDt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "engine/timeline/Timeline.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

// Receives the timeline's signals and end calls.
class TimelineProbe : public Behaviour {
public:
    void ActivateUI() { calls.push_back("ActivateUI@" + std::to_string(Time())); }
    void LoadScene() { calls.push_back("LoadScene@" + std::to_string(Time())); }
    void SetCount(int n) { calls.push_back("SetCount " + std::to_string(n)); }
    // Needs `watched` to be set, since it is dereferenced here. Clearing it afterwards keeps
    // Time() off the destroyed timeline, so a later ActivateUI would be recorded as
    // "ActivateUI@-1.000000".
    void DestroyDirector() {
        calls.push_back("DestroyDirector");
        Object::Destroy(&watched->GetGameObject());
        watched = nullptr;
    }
    static float Time();
    std::vector<std::string> calls;
    // Static so that Director() can set it without going through a probe instance. It has to be
    // set before a handler that stamps the time runs.
    static inline Timeline* watched = nullptr;
};

// Returns -1 when no timeline is watched, a value that cannot be mistaken for a playback time,
// which starts at 0.
float TimelineProbe::Time() {
    return watched ? watched->GetTime() : -1.0f;
}

// Signals and end calls name their method as a string, and these registrations supply the names. A
// new handler has to be added here too, otherwise calling it is reported as an error, as with
// "Dance" below.
CATGAME_REGISTER_TYPE(TimelineProbe, Behaviour) {
    type.Method("ActivateUI", &TimelineProbe::ActivateUI);
    type.Method("LoadScene", &TimelineProbe::LoadScene);
    type.Method("SetCount", &TimelineProbe::SetCount);
    type.Method("DestroyDirector", &TimelineProbe::DestroyDirector);
}

namespace {

// A quarter second is exact in binary, so multiples of it hit 0.5, 1.5 and 3 without rounding.
// That lets the tests compare times as text such as "1.500000".
constexpr float kDt = 0.25f;

// Resolves root objects by name, active or not, as the scene loader would.
class NameContext : public ReadContext {
public:
    GameObject* ResolveObject(std::string_view path) override {
        // Looks at root objects alone and compares the whole path with the name, so a child object
        // is not found. With duplicate names the first root wins.
        for (GameObject* root : SceneManager::GetActiveScene().GetRootObjects()) {
            if (root->GetName() == path) {
                return root;
            }
        }
        return nullptr;
    }
};

// Holds the engine and the cast that the tracks are bound to. The raw pointers are borrowed and
// are not deleted here.
class TimelineTest : public testing::Test {
protected:
    void SetUp() override {
        santa = GameObject::Create("Santa");
        // Starts hidden, so a visible Santa proves that an activation track ran, and "revert" has
        // an inactive state to return to.
        santa->SetActive(false);
        receiver = GameObject::Create("Receiver");
        probe = receiver->AddComponent<TimelineProbe>();
        mover = GameObject::Create("Mover");
        speaker = GameObject::Create("Speaker");
        // The tests count plays, so the source must not start by itself.
        speaker->AddComponent<AudioSource>()->playOnAwake = false;
        // The asset names must match the "clip" entries in the JSON, because Asset() looks them up
        // through Assets::Load.
        Assets::Put<AudioClip>("sounds/jingle", std::make_shared<AudioClip>("jingle", 1.0f));
        Assets::Put<AudioClip>("sounds/bell", std::make_shared<AudioClip>("bell", 0.5f));
    }

    std::shared_ptr<TimelineAsset> Asset(const std::string& text) {
        std::string error;
        auto asset = TimelineAsset::Parse(
            text, "timelines/test.json",
            [](const std::string& name, std::string& why) { return Assets::Load<AudioClip>(name, &why); },
            error);
        // The ASSERT_ macros cannot be used in a function that returns a value, so a parse failure
        // is recorded here and the null asset is still returned.
        EXPECT_NE(asset, nullptr) << error;
        return asset;
    }

    // An inactive director filled in like a scene, then shown.
    Timeline* Director(std::shared_ptr<TimelineAsset> asset) {
        GameObject* o = GameObject::Create("Director");
        // An unusual position, so that a sound played at the director can be told from one at the
        // origin.
        o->GetTransform().SetPosition({0, 0, 7});
        // Activation starts playback, so the object stays inactive until the asset, bindings and
        // end call are all in place.
        o->SetActive(false);
        auto* t = o->AddComponent<Timeline>();
        t->asset = std::move(asset);
        // Binds just those tracks the asset really has, because binding an unknown track logs an
        // error. For PostPlaybackStates that leaves two of the four, Santa and Move. "Bells" and
        // "Lonely" are not listed here and therefore stay unbound.
        for (const TimelineBinding& b : std::vector<TimelineBinding>{
                 {"Santa", santa}, {"Signals", receiver}, {"Move", mover}, {"Music", speaker}}) {
            if (t->asset->FindTrack(b.track) != nullptr) {
                t->bindings.push_back(b);
            }
        }
        // Gives every director made here an end call, so a "LoadScene@..." entry in `calls` means
        // that playback reached its end.
        t->onEnd.AddBinding(EventBinding{Ref<Component>(probe), "LoadScene", {}, false});
        TimelineProbe::watched = t;
        o->SetActive(true);
        return t;
    }

    Engine engine;
    GameObject* santa = nullptr;
    GameObject* receiver = nullptr;
    GameObject* mover = nullptr;
    GameObject* speaker = nullptr;
    TimelineProbe* probe = nullptr;
};

// Event times are multiples of kDt, so each one falls exactly on a step. "Bells" has no binding in
// Director(), which makes it the unbound audio case.
const char* kCutScene = R"({"duration": 3, "tracks": [
    {"name": "Santa", "type": "activation", "ranges": [{"start": 1, "end": 2}]},
    {"name": "Signals", "type": "signal", "signals": [{"time": 1.5, "method": "ActivateUI"}]},
    {"name": "Move", "type": "transform", "keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 2, "position": [2, 0, 0]}]},
    {"name": "Music", "type": "audio", "cues": [{"time": 0.5, "clip": "sounds/jingle"}]},
    {"name": "Bells", "type": "audio", "cues": [{"time": 0, "clip": "sounds/bell", "volume": 0.5}]}]})";

TEST_F(TimelineTest, PlaysActivationTransformAudioAndSignalsThenTheEndCalls) {
    Timeline* t = Director(Asset(kCutScene));
    ASSERT_TRUE(t->IsPlaying()) << "plays when shown";
    AudioRecorder& recorder = *Mixer::Get().GetRecorder();

    engine.Step(kDt); // time 0
    EXPECT_FALSE(santa->IsActiveSelf());
    ASSERT_EQ(recorder.GetPlays().size(), 1u);
    EXPECT_EQ(recorder.GetPlays()[0].clipName, "bell");
    EXPECT_EQ(recorder.GetPlays()[0].objectName, "One shot audio")
        << "an unbound audio track plays at the director";
    EXPECT_EQ(recorder.GetPlays()[0].position, Vector3(0, 0, 7));
    EXPECT_FLOAT_EQ(recorder.GetPlays()[0].volume, 0.5f);

    engine.Step(kDt); // 0.25
    engine.Step(kDt); // 0.5
    ASSERT_EQ(recorder.GetPlays().size(), 2u);
    EXPECT_EQ(recorder.GetPlays()[1].clipName, "jingle");
    EXPECT_EQ(recorder.GetPlays()[1].objectName, "Speaker");

    engine.Step(kDt); // 0.75
    EXPECT_FALSE(santa->IsActiveSelf());
    engine.Step(kDt); // 1.0
    EXPECT_TRUE(santa->IsActiveSelf());
    // Time 1 is half-way between the keys at 0 and 2, so x is half of 2.
    EXPECT_NEAR(mover->GetTransform().GetPosition().x, 1.0f, 1e-5f);
    EXPECT_TRUE(probe->calls.empty());

    engine.Step(kDt); // 1.25
    engine.Step(kDt); // 1.5
    EXPECT_EQ(probe->calls, std::vector<std::string>{"ActivateUI@1.500000"});
    engine.Step(kDt); // 1.75
    engine.Step(kDt); // 2.0
    // A range excludes its end: Santa is shown from 1.0 and is already hidden at 2.0.
    EXPECT_FALSE(santa->IsActiveSelf());
    EXPECT_EQ(mover->GetTransform().GetPosition(), Vector3(2, 0, 0));

    // Three steps reach 2.75, the last step before the end.
    for (int i = 0; i < 3; ++i) {
        engine.Step(kDt);
    }
    EXPECT_TRUE(t->IsPlaying());
    engine.Step(kDt); // 3.0: the end
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"ActivateUI@1.500000", "LoadScene@3.000000"}));
    for (int i = 0; i < 8; ++i) {
        engine.Step(kDt);
    }
    EXPECT_EQ(probe->calls.size(), 2u) << "signals and end calls come once";
    EXPECT_EQ(recorder.CountPlays("jingle"), 1);
}

TEST_F(TimelineTest, StopRunsNoEndCallsAndPlayStartsAgain) {
    Timeline* t = Director(Asset(kCutScene));
    // Seven steps reach 1.5: the signal has just fired and Santa is inside the 1 to 2 range, so
    // stopping here leaves him visible.
    for (int i = 0; i < 7; ++i) {
        engine.Step(kDt);
    }
    EXPECT_EQ(probe->calls.size(), 1u);
    t->Stop();
    // Three more seconds would carry a running timeline past its end at 3, so an unchanged call
    // count shows that Stop() really halted it.
    for (int i = 0; i < 12; ++i) {
        engine.Step(kDt);
    }
    EXPECT_EQ(probe->calls.size(), 1u);
    EXPECT_TRUE(santa->IsActiveSelf()) << "left as it was";
    t->Play();
    for (int i = 0; i < 13; ++i) {
        engine.Step(kDt);
    }
    EXPECT_EQ(probe->calls,
              (std::vector<std::string>{"ActivateUI@1.500000", "ActivateUI@1.500000", "LoadScene@3.000000"}));
}

TEST_F(TimelineTest, PostPlaybackStates) {
    Timeline* t = Director(Asset(R"({"duration": 1, "tracks": [
        {"name": "Santa", "type": "activation", "postPlayback": "revert", "ranges": [{"start": 0, "end": 1}]},
        {"name": "Move", "type": "activation", "postPlayback": "inactive", "ranges": [{"start": 0, "end": 1}]}]})"));
    engine.Step(kDt);
    EXPECT_TRUE(santa->IsActiveSelf());
    EXPECT_TRUE(mover->IsActiveSelf());
    // Four more steps reach 1.0, the duration. Santa began inactive and Mover active, so both end
    // up hidden, but by different rules.
    for (int i = 0; i < 4; ++i) {
        engine.Step(kDt);
    }
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_FALSE(santa->IsActiveSelf()) << "reverted to how it was when the timeline started";
    EXPECT_FALSE(mover->IsActiveSelf());
}

TEST_F(TimelineTest, SignalArgumentsReachTheirOverload) {
    // A signal at time 0 must fire on the very first step.
    Director(Asset(R"({"duration": 1, "tracks": [
        {"name": "Signals", "type": "signal", "signals": [{"time": 0, "method": "SetCount", "argument": 4}]}]})"));
    engine.Step(kDt);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"SetCount 4"});
}

TEST_F(TimelineTest, ReportsUnboundTracksAndMissingMethods) {
    Log::Capture log;
    Timeline* t = Director(Asset(R"({"duration": 1, "tracks": [
        {"name": "Lonely", "type": "activation", "ranges": [{"start": 0, "end": 1}]},
        {"name": "Signals", "type": "signal", "signals": [{"time": 0.5, "method": "Dance"}]}]})"));
    // This asset has no "Move" track, so the binding is refused with an error that names it.
    t->SetBinding("Move", mover);
    t->Play();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "track \"Lonely\" is bound to no object"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no track named \"Move\""));
    // Six steps pass the signal at 0.5 and also the end at 1.
    for (int i = 0; i < 6; ++i) {
        engine.Step(kDt);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no method \"Dance\""));
}

TEST_F(TimelineTest, ASignalThatDestroysTheDirectorEndsThePlayback) {
    // Both signals are due in the same step and run in list order. Once the first has destroyed
    // the director, neither the second signal nor the end call may arrive.
    Director(Asset(R"({"duration": 1, "tracks": [
        {"name": "Signals", "type": "signal", "signals": [{"time": 0.5, "method": "DestroyDirector"},
                                                        {"time": 0.5, "method": "ActivateUI"}]}]})"));
    for (int i = 0; i < 6; ++i) {
        engine.Step(kDt);
    }
    EXPECT_EQ(probe->calls, std::vector<std::string>{"DestroyDirector"});
}

TEST_F(TimelineTest, SceneDataNamesBindingsAndEndCalls) {
    const TypeInfo* type = TypeRegistry::Find("Timeline");
    ASSERT_NE(type, nullptr);
    // Skips Director() to fill the fields through their registered type information. No asset is
    // set and no step is run, so the end event is invoked by hand.
    auto* t = GameObject::Create("Director")->AddComponent<Timeline>();
    NameContext ctx;
    std::string error;
    auto bindings = Value::Parse(R"([{"track": "Santa", "object": "Santa"}])", &error);
    ASSERT_TRUE(bindings) << error;
    ASSERT_TRUE(type->FindField("bindings")->Read(*t, *bindings, ctx)) << ctx.GetError();
    // Santa is inactive, which shows that resolving a name does not depend on the object being
    // active.
    EXPECT_EQ(t->GetBinding("Santa"), santa);

    auto calls = Value::Parse(R"([{"target": "Receiver", "method": "SetCount", "argument": 2}])", &error);
    ASSERT_TRUE(calls) << error;
    ASSERT_TRUE(type->FindField("onEnd")->Read(*t, *calls, ctx)) << ctx.GetError();
    bool codeListener = false;
    // Listeners added in code and bindings read from data share one event, and a single Invoke()
    // has to reach both.
    t->onEnd.AddListener([&] { codeListener = true; });
    t->onEnd.Invoke();
    EXPECT_EQ(probe->calls, std::vector<std::string>{"SetCount 2"});
    EXPECT_TRUE(codeListener);
}

} // namespace
} // namespace engine
