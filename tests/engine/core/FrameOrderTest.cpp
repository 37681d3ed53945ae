#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {

using Events = std::vector<std::string>;

// Schedules a delayed call and starts a routine from its Update, to place both in the frame.
class Scheduler : public Behaviour {
public:
    void Update() override {
        if (Time::GetFrameCount() != 2)
            return;
        EventList::Add("Scheduler.Update");
        GetComponent<Recorder>()->Invoke("Ping", 0.0f);
        StartRoutine(Body());
    }
    Routine Body() {
        EventList::Add("routine.begin");
        co_await WaitForNextFrame();
        EventList::Add("routine.resumed");
    }
};

} // namespace

CATGAME_REGISTER_TYPE(Scheduler, Behaviour) {}

TEST(FrameOrder, HandlersAndPhasesRunInFrameOrder) {
    Settings settings;
    settings.fixedDeltaTime = 0.02f;
    Engine engine(settings);
    EventList::Clear();
    engine.GetSubsystem<PhaseRecorder>();
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    a->AddComponent<Scheduler>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Recorder>();
    EXPECT_EQ(EventList::Get(), (Events{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));

    EventList::Clear();
    engine.Step(0.02f); // exactly one fixed step
    EXPECT_EQ(EventList::Get(), (Events{"phase.Input", "A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate",
                                        "phase.FixedStep", "phase.Interface", "A.Update", "B.Update",
                                        "phase.Tween", "phase.Navigation", "phase.Animation", "A.LateUpdate",
                                        "B.LateUpdate", "phase.Camera", "phase.Render"}));

    // Frame 2: the delay-0 call runs after the Update that scheduled it, in the same frame, before
    // the routines; the routine's body ran at once inside Update.
    EventList::Clear();
    engine.Step(0.01f); // no fixed step
    EXPECT_EQ(EventList::Get(),
              (Events{"phase.Input", "phase.Interface", "A.Update", "Scheduler.Update", "routine.begin",
                      "B.Update", "A.Ping", "phase.Tween", "phase.Navigation", "phase.Animation",
                      "A.LateUpdate", "B.LateUpdate", "phase.Camera", "phase.Render"}));

    EventList::Clear();
    engine.Step(0.01f); // the accumulator reaches a step again
    EXPECT_EQ(EventList::Get(),
              (Events{"phase.Input", "A.FixedUpdate", "B.FixedUpdate", "phase.FixedStep", "phase.Interface",
                      "A.Update", "B.Update", "routine.resumed", "phase.Tween", "phase.Navigation",
                      "phase.Animation", "A.LateUpdate", "B.LateUpdate", "phase.Camera", "phase.Render"}));
}

TEST(FrameOrder, FixedStepsFollowTheAccumulator) {
    Engine engine;
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    struct Case {
        float dt;
        int steps;
    };
    // 0.02 s steps: 0.05 gives 2 (0.01 left), then 0.01 + 0.01 = 0.02 gives 1, 0.005 gives none,
    // then 0.005 + 0.1 gives 5.
    for (Case c : {Case{0.05f, 2}, Case{0.01f, 1}, Case{0.005f, 0}, Case{0.1f, 5}}) {
        EventList::Clear();
        engine.Step(c.dt);
        EXPECT_EQ(std::count(EventList::Get().begin(), EventList::Get().end(), "A.FixedUpdate"), c.steps)
            << c.dt;
    }
}

TEST(FrameOrder, AFrameRunsABoundedNumberOfFixedSteps) {
    Engine engine;
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    Time::SetFixedDeltaTime(0.0001f);
    EventList::Clear();
    engine.Step(1.0f); // ten thousand steps due
    EXPECT_EQ(std::count(EventList::Get().begin(), EventList::Get().end(), "A.FixedUpdate"),
              FrameLoop::kMaxFixedStepsPerFrame);
    EventList::Clear();
    engine.Step(0.00005f); // the time left over was dropped: half a step is not due
    EXPECT_EQ(std::count(EventList::Get().begin(), EventList::Get().end(), "A.FixedUpdate"), 0);
}

TEST(FrameOrder, HandlersFollowHierarchyOrder) {
    Engine engine;
    GameObject* root = GameObject::Create("Root");
    GameObject* second = GameObject::Create("Second");
    GameObject* child = GameObject::Create("Child", &root->GetTransform());
    second->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    root->AddComponent<Recorder>();
    engine.Step(0.01f);
    EventList::Clear();
    engine.Step(0.01f);
    Events updates;
    for (const auto& e : EventList::Get()) {
        if (e.ends_with(".Update"))
            updates.push_back(e);
    }
    EXPECT_EQ(updates, (Events{"Root.Update", "Child.Update", "Second.Update"}));

    second->GetTransform().SetAsFirstSibling();
    EventList::Clear();
    engine.Step(0.01f);
    updates.clear();
    for (const auto& e : EventList::Get()) {
        if (e.ends_with(".Update"))
            updates.push_back(e);
    }
    EXPECT_EQ(updates, (Events{"Second.Update", "Root.Update", "Child.Update"}));
}

TEST(FrameOrder, ClockAdvancesAndCanBeSetForTests) {
    Engine engine;
    EXPECT_EQ(Time::GetFrameCount(), 0);
    engine.Step(0.25f);
    EXPECT_EQ(Time::GetTime(), 0.25f);
    EXPECT_EQ(Time::GetDeltaTime(), 0.25f);
    EXPECT_EQ(Time::GetFrameCount(), 1);
    Time::SetTimeForTests(10.0f);
    engine.Step(0.5f);
    EXPECT_EQ(Time::GetTime(), 10.5f);
    EXPECT_EQ(Time::GetFixedDeltaTime(), 0.02f);
    // A frame time that is not a number, infinite or negative counts as 0.
    for (float broken :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f}) {
        engine.Step(broken);
        EXPECT_EQ(Time::GetTime(), 10.5f) << broken;
        EXPECT_EQ(Time::GetDeltaTime(), 0.0f) << broken;
    }
}

// A full-screen ad pauses the game: the frame is counted and drawn, the interface takes touches,
// and nothing of the game moves; the frame after the pause carries on where it stopped.
TEST(FrameOrder, APausedFrameRunsOnlyInputInterfaceAndDrawing) {
    Engine engine(RareFixedSteps());
    engine.GetSubsystem<PhaseRecorder>();
    GameObject::Create("A")->AddComponent<Recorder>();
    engine.Step(0.1f);
    const float time = Time::GetTime();

    Time::SetPaused(true);
    EventList::Clear();
    engine.Step(0.1f);
    EXPECT_EQ(EventList::Get(), (Events{"phase.Input", "phase.Interface", "phase.Render"}));
    EXPECT_EQ(Time::GetTime(), time);
    EXPECT_EQ(Time::GetDeltaTime(), 0.0f);
    EXPECT_EQ(Time::GetFrameCount(), 2);

    Time::SetPaused(false);
    EventList::Clear();
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::GetTime(), time + 0.1f);
    EXPECT_NE(std::find(EventList::Get().begin(), EventList::Get().end(), "A.Update"),
              EventList::Get().end());
}
