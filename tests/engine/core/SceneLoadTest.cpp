/*
 * Checks scene loading: when a requested load is applied, in which order old objects end and new
 * ones wake, and what survives. Build makes small scenes in code, and their behaviours write to
 * the shared EventList, which the tests compare whole or by prefix. LoadScene leaves a request for
 * the next Step, while LoadSceneNow has done its work on return. The fixture clears the list and
 * sets the builder before each of its tests, as the list is static and the builder belongs to one
 * engine.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;
using Events = std::vector<std::string>;

namespace {

// A manager kept across loads: the copy in a reloaded scene destroys its own object at once.
class Manager : public Behaviour {
public:
    // Static, so it outlives a scene and even an engine. The test that fills it has to empty it
    // again.
    static inline Ref<Manager> Instance;
    int starts = 0;
    void Awake() override {
        Add("Awake");
        if (Instance && Instance.Get() != this) {
            Object::Destroy(&GetGameObject());
            // Destroy does not leave this function. Without the return, the copy would take over
            // Instance and make itself persistent.
            return;
        }
        Instance = this;
        Object::DontDestroyOnLoad(&GetGameObject());
    }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override {
        Add("Start");
        ++starts;
    }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* what) {
        // The first manager logs its Awake before it sets Instance, so an empty Instance also
        // counts as "Manager". A second one finds Instance pointing elsewhere and logs as "Copy".
        EventList::Add(std::string(Instance.Get() == this || !Instance ? "Manager" : "Copy") + "." + what);
    }
};

// Scenes built in code: "<Name>" holds objects "<Name>.1" and "<Name>.2", each with a Recorder;
// "Broken" fails after creating an object; "WithManager" also holds a Manager with a child.
bool Build(const std::string& name, Scene& into, std::string& error) {
    if (name == "Broken") {
        // The object exists before the failure, so the test can see that a half-built scene is
        // thrown away.
        into.CreateObject("Half")->AddComponent<Recorder>();
        error = "broken.json: bad";
        return false;
    }
    if (name == "WithManager") {
        GameObject* manager = into.CreateObject("Manager");
        manager->AddComponent<Manager>();
        GameObject::Create("Manager.Child", &manager->GetTransform())->AddComponent<Recorder>();
    }
    for (const char* suffix : {".1", ".2"}) {
        GameObject* o = into.CreateObject(name + suffix);
        o->AddComponent<Recorder>();
        // Objects must stay inactive until the whole scene is built. If one woke early, this extra
        // entry would break the tests that compare the full event list.
        if (o->IsActiveInHierarchy())
            EventList::Add("awake during build!");
    }
    return true;
}

Settings WithBuildList() {
    Settings s = RareFixedSteps();
    // The position in the list is the build index: Menu is 0, Play is 1 and 5 does not exist.
    s.buildScenes = {"Menu", "Play"};
    return s;
}

// Matching is by prefix, so Only("Manager") takes "Manager.Child.Update" but passes over
// "WithManager.1.Update".
Events Only(const std::string& prefix) {
    Events out;
    for (const auto& e : EventList::Get()) {
        if (e.starts_with(prefix))
            out.push_back(e);
    }
    return out;
}

// Keeps itself across loads and counts its delayed calls and routine resumes, so a test can tell
// that both went on running.
class Persistent : public Behaviour {
public:
    int pings = 0;
    void Ping() { ++pings; }
    void Awake() override { Object::DontDestroyOnLoad(&GetGameObject()); }
    Routine Loop() {
        // The loop has no end of its own; it runs until the routine is stopped. Each resume adds
        // one tick.
        for (;;) {
            co_await WaitForNextFrame();
            ++ticks;
        }
    }
    int ticks = 0;
};

} // namespace

CATGAME_REGISTER_TYPE(Persistent, Behaviour) {
    type.Method("Ping", &Persistent::Ping);
}

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventList::Clear();
        // The engine member is constructed before SetUp runs, so there is already an engine to
        // take the builder.
        SceneManager::SetSceneBuilder(Build);
    }
    Engine engine{WithBuildList()};
};

TEST_F(SceneLoadTest, AppliedAtTheStartOfTheNextFrameWithAllAwakeBeforeAnyStart) {
    SceneManager::LoadScene("Menu");
    EXPECT_TRUE(SceneManager::HasPendingLoad());
    // The request alone changes nothing: the engine's first, empty scene stays active until the
    // step.
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Untitled");
    engine.Step(0.1f);
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Menu");
    EXPECT_EQ(SceneManager::GetActiveScene().GetBuildIndex(), 0);
    EXPECT_EQ(EventList::Get(), (Events{"Menu.1.Awake", "Menu.1.OnEnable", "Menu.2.Awake", "Menu.2.OnEnable",
                                        "Menu.1.Start", "Menu.2.Start", "Menu.1.Update", "Menu.2.Update",
                                        "Menu.1.LateUpdate", "Menu.2.LateUpdate"}));
}

TEST_F(SceneLoadTest, OldSceneEndsWithItsHandlersAndCallsAndTheClockRunsOn) {
    SceneManager::LoadSceneNow("Menu");
    auto* old = GameObject::Find("Menu.1")->GetComponent<Recorder>();
    Ref<Recorder> oldRef = old;
    // Due at 0.5. The step to 0.25 is too early, and the next one reaches 0.75, past the due time,
    // but the scene is replaced in that same frame.
    old->Invoke("Ping", 0.5f);
    engine.Step(0.25f);
    SceneManager::LoadScene(1);
    // Drops the events of the first scene's start, leaving just those of the frame that changes
    // scenes.
    EventList::Clear();
    engine.Step(0.5f); // the call would be due now
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(Time::GetTime(), 0.75f);
    EXPECT_EQ(Only("Menu"),
              (Events{"Menu.1.OnDisable", "Menu.1.OnDestroy", "Menu.2.OnDisable", "Menu.2.OnDestroy"}));
    EXPECT_EQ(std::count(EventList::Get().begin(), EventList::Get().end(), "Menu.1.Ping"), 0);
    EXPECT_EQ(EventList::Get().front(), "Menu.1.OnDisable") << "the old scene goes before the new one wakes";
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Play");
}

TEST_F(SceneLoadTest, LastRequestOfAFrameWins) {
    SceneManager::LoadScene("Menu");
    SceneManager::LoadScene("Play");
    engine.Step(0.1f);
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Play");
    // The earlier request leaves no trace; no object of Menu ever woke.
    EXPECT_TRUE(Only("Menu").empty());
}

TEST_F(SceneLoadTest, ReloadGivesFreshObjects) {
    SceneManager::LoadSceneNow("Play");
    GameObject* first = GameObject::Find("Play.1");
    // The new object may get the old one's address, so comparing pointers would prove nothing. The
    // Ref turns false when its object is destroyed.
    Ref<GameObject> firstRef = first;
    SceneManager::LoadScene("Play");
    engine.Step(0.1f);
    EXPECT_FALSE(firstRef);
    EXPECT_NE(GameObject::Find("Play.1"), nullptr);
}

TEST_F(SceneLoadTest, PersistentObjectsSurviveWithTheirCallsAndRoutines) {
    SceneManager::LoadSceneNow("Menu");
    GameObject* keeper = GameObject::Create("Keeper");
    auto* p = keeper->AddComponent<Persistent>();
    EXPECT_TRUE(keeper->IsPersistent());
    // Due at 0.3, which the second step of 0.2 passes at 0.4. The load in the first of these
    // frames must not drop the call.
    p->Invoke("Ping", 0.3f);
    p->StartRoutine(p->Loop());
    SceneManager::LoadScene("Play");
    engine.Step(0.2f);
    engine.Step(0.2f);
    ASSERT_FALSE(p->IsDestroyed());
    EXPECT_EQ(p->pings, 1);
    // One tick for each step, including the one that replaced the scene.
    EXPECT_EQ(p->ticks, 2);
    // Searches see it, after the active scene's objects.
    std::vector<Behaviour*> all = FindObjectsOfType<Behaviour>();
    // The two Recorders of Play and the Persistent; those of Menu are gone.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.back(), p);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
}

TEST_F(SceneLoadTest, FailedBuildKeepsTheOldSceneAndRunsNoHandlerOfTheNewOne) {
    SceneManager::LoadSceneNow("Menu");
    EventList::Clear();
    // Must be in scope before the load, so that it catches the error logged during it.
    Log::Capture capture;
    std::string error;
    EXPECT_FALSE(SceneManager::LoadSceneNow("Broken", &error));
    EXPECT_EQ(error, "broken.json: bad");
    EXPECT_EQ(SceneManager::GetLastLoadError(), "broken.json: bad");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken.json: bad"));
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Menu");
    EXPECT_TRUE(EventList::Get().empty());
    EXPECT_EQ(GameObject::Find("Half"), nullptr);
    // A later load that succeeds also clears the stored error.
    EXPECT_TRUE(SceneManager::LoadSceneNow("Play"));
    EXPECT_EQ(SceneManager::GetLastLoadError(), "");
}

TEST_F(SceneLoadTest, SubsystemsHearUnloadThenLoad) {
    // Asked for before the load so that the subsystem exists to hear it; the result is not needed.
    engine.GetSubsystem<PhaseRecorder>();
    SceneManager::LoadSceneNow("Menu");
    Events scene;
    // Leaves out OnEnable, which would only blur the order checked here. The unloaded scene is the
    // empty first one, so no OnDestroy shows up.
    for (const auto& e : EventList::Get()) {
        if (e.starts_with("scene.") || e.ends_with("Awake") || e.ends_with("OnDestroy"))
            scene.push_back(e);
    }
    EXPECT_EQ(scene, (Events{"scene.unloaded", "Menu.1.Awake", "Menu.2.Awake", "scene.loaded"}));
}

TEST_F(SceneLoadTest, BadBuildIndexIsReported) {
    Log::Capture capture;
    SceneManager::LoadScene(5);
    // A bad index is refused at the request, so nothing is left waiting for the next frame.
    EXPECT_FALSE(SceneManager::HasPendingLoad());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "build index 5"));
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Play"), 1);
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Nope"), -1);
}

TEST_F(SceneLoadTest, ManagerCopyInAReloadedSceneDestroysItselfAndNothingElseOfItRuns) {
    SceneManager::LoadSceneNow("WithManager");
    // Lets the original's Start run, so starts is 1 before the reload and must still be 1 after
    // it.
    engine.Step(0.1f);
    ASSERT_TRUE(Manager::Instance);
    Manager* original = Manager::Instance.Get();
    EXPECT_TRUE(original->GetGameObject().IsPersistent());
    EventList::Clear();

    SceneManager::LoadScene("WithManager");
    engine.Step(0.1f);
    EXPECT_EQ(Manager::Instance.Get(), original);
    EXPECT_EQ(Only("Copy"), (Events{"Copy.Awake", "Copy.OnDestroy"})) << "no OnEnable, no Start";
    // The copy's child has the same object name, so had it woken, "Manager.Child.Awake" would
    // appear in this list.
    EXPECT_EQ(Only("Manager"), (Events{"Manager.Child.Update", "Manager.Child.LateUpdate"}))
        << "the kept manager and its child run on; the copy's child never wakes";
    EXPECT_EQ(original->starts, 1);
    ASSERT_EQ(FindObjectsOfType<Manager>().size(), 1u);
    EXPECT_EQ(GameObject::Find("WithManager.1")->GetScene(), &SceneManager::GetActiveScene());
    // Later tests would otherwise find a reference left over from this one.
    Manager::Instance.Reset();
}

// A plain TEST, because it needs two engines one after the other and the fixture already holds
// one.
TEST(SceneBuilderTest, BelongsToTheEngineItWasSetFor) {
    const auto marker = [](const std::string&, Scene&, std::string&) {
        GameObject::Create("Built");
        return true;
    };
    std::string error;
    {
        Engine first{WithBuildList()};
        SceneManager::SetSceneBuilder(marker);
        ASSERT_TRUE(SceneManager::LoadSceneNow("Play", &error)) << error;
        EXPECT_NE(GameObject::Find("Built"), nullptr);
    }
    Engine fresh{WithBuildList()};
    ASSERT_TRUE(SceneManager::LoadSceneNow("Play", &error)) << error;
    EXPECT_EQ(GameObject::Find("Built"), nullptr) << "a fresh engine does not inherit the last one's builder";
}
