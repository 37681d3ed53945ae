/*
 * Records the handler calls of components while objects are activated, deactivated and stepped,
 * and compares the exact order. Awake and OnEnable run inside the call that activates an object or
 * adds a component to an active one, whereas Start waits for the next step and comes before the
 * first Update. Tests clear the shared event list between phases, so each expected list covers
 * only what happened since the last clear.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;
using Events = std::vector<std::string>;

namespace {

// Adds a Recorder to its own object from Update, once.
class Adder : public Behaviour {
public:
    void Update() override {
        if (done)
            return;
        // Without the flag another Recorder would be added in each frame's Update.
        done = true;
        GetGameObject().AddComponent<Recorder>();
    }
    bool done = false;
};

// Deactivates its own object from the handler chosen.
class SelfHider : public Behaviour {
public:
    void Awake() override {
        if (hideInAwake)
            GetGameObject().SetActive(false);
    }
    void Update() override { GetGameObject().SetActive(false); }
    // Static, so it affects each SelfHider that wakes while it is set. A test that sets it has to
    // clear it again, or later tests would inherit it.
    static inline bool hideInAwake = false;
};

} // namespace

class ActivationTest : public ::testing::Test {
protected:
    // The event list is shared by the whole program and would otherwise still hold the previous
    // test's events.
    void SetUp() override { EventList::Clear(); }
    Engine engine{RareFixedSteps()};
};

TEST_F(ActivationTest, InactiveObjectWakesAtFirstActivationOnly) {
    GameObject* a = GameObject::Create("A");
    // Deactivated before the component is added, because on an active object AddComponent would
    // wake it at once.
    a->SetActive(false);
    a->AddComponent<Recorder>();
    engine.Step(0.01f);
    EXPECT_TRUE(EventList::Get().empty()) << "no handler while inactive";

    a->SetActive(true);
    // Checked before any step: SetActive itself runs these two handlers.
    EXPECT_EQ(EventList::Get(), (Events{"A.Awake", "A.OnEnable"}));
    EventList::Clear();
    engine.Step(0.01f);
    EXPECT_EQ(EventList::Get(), (Events{"A.Start", "A.Update", "A.LateUpdate"}));

    EventList::Clear();
    a->SetActive(false);
    a->SetActive(true);
    engine.Step(0.01f);
    EXPECT_EQ(EventList::Get(), (Events{"A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"}))
        << "no second Awake or Start";
}

TEST_F(ActivationTest, ParentActivationWakesChildrenInHierarchyOrder) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", &parent->GetTransform());
    GameObject* hidden = GameObject::Create("H", &parent->GetTransform());
    hidden->SetActive(false);
    child->AddComponent<Recorder>();
    hidden->AddComponent<Recorder>();
    // Added last and yet woken first below, so the order follows the hierarchy and not the order
    // in which components were added.
    parent->AddComponent<Recorder>();
    EXPECT_FALSE(child->IsActiveInHierarchy());
    // The child's own flag stays on while its parent is off. The hidden object is the reverse
    // case: its own flag keeps it off when the parent wakes.
    EXPECT_TRUE(child->IsActiveSelf());

    parent->SetActive(true);
    EXPECT_EQ(EventList::Get(), (Events{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
    EXPECT_TRUE(child->IsActiveInHierarchy());
    EXPECT_FALSE(hidden->IsActiveInHierarchy());

    EventList::Clear();
    parent->SetActive(false);
    EXPECT_EQ(EventList::Get(), (Events{"P.OnDisable", "C.OnDisable"}));
}

TEST_F(ActivationTest, ComponentAddedDuringAFrameStartsBeforeItsFirstUpdate) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Adder>();
    // The Recorder appears during Update but gets neither Update nor LateUpdate in this frame,
    // because its Start has not run yet.
    engine.Step(0.01f);
    EXPECT_EQ(EventList::Get(), (Events{"A.Awake", "A.OnEnable"})) << "woken at once, no Update this frame";
    EventList::Clear();
    engine.Step(0.01f);
    EXPECT_EQ(EventList::Get(), (Events{"A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(ActivationTest, DisabledBehaviourGetsNoPerFrameHandlers) {
    GameObject* a = GameObject::Create("A");
    auto* r = a->AddComponent<Recorder>();
    EventList::Clear();
    // Disabled before any step, so Start has not run. It stays pending through the idle step and
    // comes only after the component is enabled again.
    r->SetEnabled(false);
    EXPECT_EQ(EventList::Get(), (Events{"A.OnDisable"}));
    EXPECT_FALSE(r->IsActiveAndEnabled());
    EventList::Clear();
    engine.Step(0.02f);
    EXPECT_TRUE(EventList::Get().empty());
    r->SetEnabled(true);
    engine.Step(0.01f);
    EXPECT_EQ(EventList::Get(), (Events{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(ActivationTest, BehaviourDisabledBeforeWakingGetsAwakeButNotOnEnable) {
    GameObject* a = GameObject::Create("A");
    a->SetActive(false);
    auto* r = a->AddComponent<Recorder>();
    // Awake depends only on the object being active; OnEnable also needs the component to be
    // enabled.
    r->SetEnabled(false);
    a->SetActive(true);
    EXPECT_EQ(EventList::Get(), (Events{"A.Awake"}));
}

TEST_F(ActivationTest, DeactivatingOwnObjectInsideHandlersIsSafe) {
    GameObject* a = GameObject::Create("A");
    // SelfHider must come before the Recorder, so that its Update hides the object before the
    // Recorder's turn. Both Starts are already done by then, which is why A.Start is in the list
    // and A.Update is not.
    a->AddComponent<SelfHider>();
    a->AddComponent<Recorder>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Recorder>();
    EventList::Clear();
    engine.Step(0.01f);
    // A hides itself in its first Update: its Recorder gets OnDisable and no Update; B runs on.
    EXPECT_EQ(EventList::Get(), (Events{"A.Start", "B.Start", "A.OnDisable", "B.Update", "B.LateUpdate"}));

    // Set before the activation below, where SelfHider's Awake hides the object while it is still
    // being woken. The Recorder after it then gets no Awake at all.
    SelfHider::hideInAwake = true;
    GameObject* c = GameObject::Create("C");
    c->SetActive(false);
    c->AddComponent<SelfHider>();
    c->AddComponent<Recorder>();
    EventList::Clear();
    c->SetActive(true);
    SelfHider::hideInAwake = false;
    EXPECT_FALSE(c->IsActiveInHierarchy());
    EXPECT_TRUE(EventList::Get().empty()) << "the Recorder after it is not woken while hidden";
}

TEST_F(ActivationTest, RoutinesStopOnDeactivationButNotOnDisable) {
    struct Counter : Behaviour {
        int ticks = 0;
        Routine Loop() {
            for (;;) {
                ++ticks;
                co_await WaitForNextFrame();
            }
        }
    };
    GameObject* a = GameObject::Create("A");
    auto* c = a->AddComponent<Counter>();
    c->StartRoutine(c->Loop());
    engine.Step(0.01f);
    // StartRoutine runs the loop up to its first wait, which is tick 1, and the step resumes it
    // for tick 2.
    EXPECT_EQ(c->ticks, 2);
    c->SetEnabled(false);
    engine.Step(0.01f);
    EXPECT_EQ(c->ticks, 3) << "a disabled component's routines run on";
    a->SetActive(false);
    // Activating the object again does not resume the stopped routine, so the count stays at 3.
    a->SetActive(true);
    engine.Step(0.01f);
    EXPECT_EQ(c->ticks, 3) << "deactivation stopped it";

    Log::Capture capture;
    a->SetActive(false);
    // On an inactive object StartRoutine refuses, returning false and logging an error.
    EXPECT_FALSE(c->StartRoutine(c->Loop()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "inactive"));
}
