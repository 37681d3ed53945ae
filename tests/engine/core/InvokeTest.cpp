/*
 * These tests cover calls scheduled by method name with Invoke: when they fall due, in which order
 * they run and what stops them. The fixture puts one Recorder on object A, tests step the engine
 * by chosen frame times, and the pings noted in EventList show what ran. Delayed calls are
 * processed after Update and before LateUpdate, so the place where a call is scheduled decides
 * whether it runs in the same frame.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;
using Events = std::vector<std::string>;

namespace {

// Counts since the last EventList::Clear, so the number adds up over several steps. The full text
// must match, which keeps A.Ping(int) out.
int Pings() {
    return static_cast<int>(std::count(EventList::Get().begin(), EventList::Get().end(), "A.Ping"));
}

// Schedules from LateUpdate (after the delayed calls of its frame) and from a delayed call.
class Chainer : public Behaviour {
public:
    bool scheduleLate = false;
    void LateUpdate() override {
        if (!scheduleLate)
            return;
        scheduleLate = false;
        Invoke("Chain", 0.0f);
    }
    void Chain() {
        EventList::Add("Chain@" + std::to_string(Time::GetFrameCount()));
        // Stops the chain after three runs; the first two each schedule the next one.
        if (++chained < 3)
            Invoke("Chain", 0.0f);
    }
    int chained = 0;
};

} // namespace

CATGAME_REGISTER_TYPE(Chainer, Behaviour) {
    // Ties the name given to Invoke to the method; a name the type does not know is reported as an
    // error and not scheduled.
    type.Method("Chain", &Chainer::Chain);
}

class InvokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventList::Clear();
        recorder = a->AddComponent<Recorder>();
        // The first clear drops what an earlier test left, this one the events caused by adding
        // the Recorder, so tests start from an empty list.
        EventList::Clear();
    }
    // Declared before a, whose initialiser needs a running engine. The exact event lists below
    // have no FixedUpdate, whereas the default 0.02 s step would add many to a 0.3 s frame.
    Engine engine{RareFixedSteps()};
    GameObject* a = GameObject::Create("A");
    Recorder* recorder = nullptr;
};

TEST_F(InvokeTest, ReachesTheOverloadWithoutArguments) {
    recorder->Invoke("Ping", 0.0f);
    engine.Step(0.01f);
    EXPECT_EQ(Pings(), 1);
    EXPECT_EQ(std::count(EventList::Get().begin(), EventList::Get().end(), "A.Ping(int)"), 0);
}

TEST_F(InvokeTest, DueWhenTheClockReachesScheduleTimePlusDelay) {
    Time::SetTimeForTests(1.0f);
    recorder->Invoke("Ping", 0.5f);
    struct Case {
        float dt;
        int pings;
    };
    // The call is due at 1.0 + 0.5 = 1.5. The clock reads 1.25, 1.375 and then exactly 1.5, where
    // it runs; at 2.5 the count is still 1, since a call runs once.
    for (Case c : {Case{0.25f, 0}, Case{0.125f, 0}, Case{0.125f, 1}, Case{1.0f, 1}}) {
        engine.Step(c.dt);
        EXPECT_EQ(Pings(), c.pings) << "clock " << Time::GetTime();
    }
}

TEST_F(InvokeTest, SeveralOfOneNameCoexistInSchedulingOrder) {
    GameObject* b = GameObject::Create("B");
    auto* other = b->AddComponent<Recorder>();
    EventList::Clear();
    other->Invoke("Ping", 0.2f);
    recorder->Invoke("Ping", 0.1f);
    recorder->Invoke("Ping", 0.1f);
    engine.Step(0.3f); // all three due in one frame: scheduling order, not due order
    EXPECT_EQ(EventList::Get(), (Events{"A.Start", "B.Start", "A.Update", "B.Update", "B.Ping", "A.Ping",
                                        "A.Ping", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(InvokeTest, NeverCancelledRunsWhileInactiveOrDisabled) {
    recorder->Invoke("Ping", 0.1f);
    recorder->Invoke("Ping", 0.2f);
    recorder->SetEnabled(false);
    // The clock passes 0.1 but not 0.2 here, then reaches 0.25 with the whole object inactive, so
    // both ways of switching off are tried against a pending call.
    engine.Step(0.15f);
    EXPECT_EQ(Pings(), 1);
    a->SetActive(false);
    engine.Step(0.1f);
    EXPECT_EQ(Pings(), 2);
}

TEST_F(InvokeTest, EndsWhenTheComponentIsDestroyed) {
    recorder->Invoke("Ping", 0.1f);
    Object::Destroy(recorder);
    engine.Step(0.2f);
    EXPECT_EQ(Pings(), 0);
}

TEST_F(InvokeTest, DelayZeroRunsAtTheNextProcessing) {
    auto* chainer = a->AddComponent<Chainer>();
    engine.Step(0.01f); // frame 1
    EventList::Clear();
    chainer->scheduleLate = true;
    engine.Step(0.01f); // frame 2: scheduled in LateUpdate, after this frame's processing
    engine.Step(0.01f); // frame 3: runs; reschedules itself with 0, which waits for frame 4
    engine.Step(0.01f);
    engine.Step(0.01f);
    Events chains;
    for (const auto& e : EventList::Get()) {
        if (e.starts_with("Chain@"))
            chains.push_back(e);
    }
    EXPECT_EQ(chains, (Events{"Chain@3", "Chain@4", "Chain@5"}));
}

TEST_F(InvokeTest, UnknownMethodIsReportedNotScheduled) {
    Log::Capture capture;
    recorder->Invoke("NoSuchMethod", 0.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "NoSuchMethod"));
    engine.Step(0.01f);
}
