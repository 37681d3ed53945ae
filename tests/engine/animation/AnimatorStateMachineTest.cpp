/*
 * Drives AnimatorStateMachine on its own, without an engine or game objects: a test loads a small
 * JSON controller, sets parameters, steps the time and reads back states, clips and fired events.
 * The step counts rest on one rhythm. The step that finds a transition's conditions met starts it
 * with the target at time 0; the following steps advance both states, and when the duration has
 * run out the target becomes the current state. A transition of 0.25 s thus takes one step to
 * start and four to finish, while one without a duration is complete in the step that starts it.
 */
#include "engine/animation/AnimatorStateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControllerText.h"

namespace engine {
namespace {

// Steps of 1/16 s: exact in binary, so exit times and event times land exactly on step boundaries.
constexpr float kStep = 1.0f / 16.0f;

// The helpers look parameters up by name on each call. FindParameter answers -1 for an unknown
// name, so pass only names that the loaded controller declares.
class StateMachine : public ::testing::Test {
protected:
    // May be called again on the same machine: the event table reloads for each case and counts
    // from time 0, so setting a controller has to start it afresh.
    void Load(const std::string& text) { machine.SetController(test::ParseController(text)); }

    // A trigger is stored as a plain bool: setting it writes true, and the transition that
    // consumes it writes false.
    void SetTrigger(const char* name) { machine.GetParameter(machine.FindParameter(name)).boolValue = true; }
    bool TriggerSet(const char* name) const {
        return machine.GetParameter(machine.FindParameter(name)).boolValue;
    }

    // Steps and returns the names of the events fired.
    std::vector<std::string> Step(int steps = 1, float dt = kStep) {
        std::vector<std::string> names;
        for (int i = 0; i < steps; ++i) {
            // A new list for every step, so no event is counted twice, whether Step appends to the
            // list or clears it.
            std::vector<AnimatorStateMachine::FiredEvent> fired;
            machine.Step(dt, fired);
            for (const auto& event : fired) {
                names.push_back(event.event->method);
            }
        }
        return names;
    }

    // During a transition this is still the source state; the target is what Next returns.
    std::string Current(int layer = 0) const { return machine.GetCurrentStateInfo(layer).name; }
    // Empty when no transition is running.
    std::string Next(int layer = 0) const { return machine.GetNextStateInfo(layer).name; }

    AnimatorStateMachine machine;
};

// The acting paw: "Action" only leads out of the rest state; the action clip returns to rest at its end.
constexpr const char* kPaw = R"({
  "parameters": [ {"name": "Action", "type": "trigger"}, {"name": "Carry", "type": "trigger"} ],
  "layers": [ {"name": "Base", "defaultState": "Rest",
    "states": [ {"name": "Rest", "clip": "Rest", "length": 1, "loop": true},
                {"name": "Act", "clip": "Act", "length": 0.5, "events": [ {"time": 0.25, "method": "MakeAction"} ]} ],
    "transitions": [ {"from": "Rest", "to": "Act", "conditions": [ {"parameter": "Action"} ]},
                     {"from": "Act", "to": "Rest", "exitTime": 1} ] } ]
})";

TEST_F(StateMachine, TriggerLatchesUntilATransitionConsumesIt) {
    Load(kPaw);
    SetTrigger("Carry"); // no transition tests it: it stays set, frame after frame
    Step(20);
    EXPECT_TRUE(TriggerSet("Carry"));
    EXPECT_EQ(Current(), "Rest");

    SetTrigger("Action");
    Step();
    EXPECT_EQ(Current(), "Act");
    EXPECT_FALSE(TriggerSet("Action"));

    // A second "Action" while acting waits for the rest state, then plays the action again.
    SetTrigger("Action");
    // Entering "Act" left it at time 0, so four steps reach exactly 0.25 s, the time of its event.
    std::vector<std::string> events = Step(4);
    EXPECT_EQ(events, std::vector<std::string>{"MakeAction"});
    EXPECT_TRUE(TriggerSet("Action"));
    // Four steps bring "Act" to its end at 0.5 s (exit time 1 means one clip length) and back to
    // rest. The fifth consumes the waiting trigger, the ninth fires the event again, and the
    // thirteenth is back at rest for good.
    events = Step(24);
    EXPECT_EQ(events, std::vector<std::string>{"MakeAction"});
    EXPECT_FALSE(TriggerSet("Action"));
    EXPECT_EQ(Current(), "Rest");

    // Two sets before the first consumption are one trigger.
    SetTrigger("Action");
    SetTrigger("Action");
    // Enough steps to expose a wrongly queued second action, whose event would come at step 14.
    events = Step(40);
    EXPECT_EQ(events, std::vector<std::string>{"MakeAction"});

    // A reset trigger never fires.
    SetTrigger("Action");
    machine.GetParameter(machine.FindParameter("Action")).boolValue = false;
    EXPECT_TRUE(Step(40).empty());
}

TEST_F(StateMachine, ExitTimeAndDurationWithCurrentAndNextDuringTheTransition) {
    Load(R"({"layers": [ {"name": "Base",
      "states": [ {"name": "A", "clip": "ClipA", "length": 1}, {"name": "B", "clip": "ClipB", "length": 2} ],
      "transitions": [ {"from": "A", "to": "B", "exitTime": 0.75, "duration": 0.25} ] } ]})");
    // 11/16 is 0.6875, one step short of the exit time.
    Step(11);
    EXPECT_FALSE(machine.IsInTransition(0));
    EXPECT_TRUE(machine.GetNextStateInfo(0).name.empty());
    EXPECT_FALSE(machine.GetNextStateInfo(0).IsName("B"));

    Step(); // reaches 0.75
    EXPECT_TRUE(machine.IsInTransition(0));
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(Next(), "B");
    EXPECT_TRUE(machine.GetCurrentStateInfo(0).IsName("Base.A"));
    EXPECT_FLOAT_EQ(machine.GetNextStateInfo(0).normalizedTime, 0.0f);

    Step(2);
    EXPECT_TRUE(machine.IsInTransition(0));
    // Two steps of 1/16 s add 0.125 s to both states. "A" has length 1 and goes from 0.75 to
    // 0.875; "B" has length 2, so it stands at only 0.0625.
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(0).normalizedTime, 0.875f);
    EXPECT_FLOAT_EQ(machine.GetNextStateInfo(0).normalizedTime, 0.0625f);
    auto current = machine.GetCurrentClipInfo(0);
    auto next = machine.GetNextClipInfo(0);
    ASSERT_EQ(current.size(), 1u);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(current[0].clipName, "ClipA");
    EXPECT_EQ(next[0].clipName, "ClipB");
    // Half of the 0.25 s has passed, so the clips share the weight equally.
    EXPECT_FLOAT_EQ(current[0].weight, 0.5f);
    EXPECT_FLOAT_EQ(next[0].weight, 0.5f);

    Step(2); // 0.25 s after the start
    EXPECT_FALSE(machine.IsInTransition(0));
    EXPECT_EQ(Current(), "B");
    // "B" keeps the time it gathered while blending in: 0.25 s of its 2 s.
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(0).normalizedTime, 0.125f);
    EXPECT_TRUE(machine.GetNextClipInfo(0).empty());
}

constexpr const char* kJump = R"({
  "parameters": [ {"name": "Jump", "type": "trigger"}, {"name": "Run", "type": "bool"} ],
  "layers": [ {"name": "Base", "defaultState": "Idle",
    "states": [ {"name": "Idle", "clip": "Idle", "length": 1, "loop": true},
                {"name": "Run", "clip": "Run", "length": 1, "loop": true},
                {"name": "Jump", "clip": "Jump", "length": 1} ],
    "transitions": [ {"from": "AnyState", "to": "Jump", "conditions": [ {"parameter": "Jump"} ], "duration": 0.25},
                     {"from": "Idle", "to": "Run", "conditions": [ {"parameter": "Run"} ], "duration": 0.125},
                     {"from": "Run", "to": "Idle", "conditions": [ {"parameter": "Run", "mode": "ifNot"} ], "duration": 0.125},
                     {"from": "Jump", "to": "Idle", "exitTime": 1, "duration": 0.125} ] } ]
})";

// Source and target are the same state here, yet each has its own time: the old jump plays on
// while the new one starts from 0.
TEST_F(StateMachine, JumpReentersItselfAsATransitionFromJumpToJump) {
    Load(kJump);
    SetTrigger("Jump");
    Step();
    EXPECT_TRUE(machine.IsInTransition(0));
    EXPECT_EQ(Next(), "Jump");
    Step(4);
    EXPECT_EQ(Current(), "Jump");
    EXPECT_FALSE(machine.IsInTransition(0));

    Step(4);
    SetTrigger("Jump");
    Step();
    EXPECT_TRUE(machine.IsInTransition(0));
    EXPECT_EQ(Current(), "Jump");
    EXPECT_EQ(Next(), "Jump");
    ASSERT_EQ(machine.GetCurrentClipInfo(0).size(), 1u);
    EXPECT_EQ(machine.GetCurrentClipInfo(0)[0].clipName, "Jump");
    // Nine steps since the first jump began, 9/16: the source advances in the very step that
    // starts the transition, while the target waits at 0.
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(0).normalizedTime, 0.5625f);
    EXPECT_FLOAT_EQ(machine.GetNextStateInfo(0).normalizedTime, 0.0f);

    Step(4);
    EXPECT_FALSE(machine.IsInTransition(0));
    EXPECT_EQ(Current(), "Jump");
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(StateMachine, AnyStateTransitionMayRefuseItsOwnState) {
    std::string text = kJump;
    // 17 is the length of the searched text. Only the transition from any state contains it, since
    // the other durations are 0.125.
    text.replace(text.find("\"duration\": 0.25}"), 17, "\"duration\": 0.25, \"canTransitionToSelf\": false}");
    Load(text);
    SetTrigger("Jump");
    Step(5);
    EXPECT_EQ(Current(), "Jump");
    SetTrigger("Jump");
    // Takes "Jump" from 0.25 to 0.5 with the trigger set; the refused transition must not consume
    // it.
    Step(4);
    EXPECT_FALSE(machine.IsInTransition(0));
    EXPECT_TRUE(TriggerSet("Jump")); // still waiting for a state it may leave
    // Eight steps take "Jump" from 0.5 to its exit time, two blend to "Idle" over 0.125 s, and the
    // eleventh starts the new jump.
    Step(11);                        // Jump ends, back to Idle, then the latched trigger jumps again
    EXPECT_TRUE(machine.IsInTransition(0));
    EXPECT_EQ(Current(), "Idle");
    EXPECT_EQ(Next(), "Jump");
    EXPECT_FALSE(TriggerSet("Jump"));
}

// The jump may leave from any state and comes first in the list, but it still has to wait until
// the running transition is over.
TEST_F(StateMachine, NoOtherTransitionWhileInTransition) {
    Load(kJump);
    machine.GetParameter(machine.FindParameter("Run")).boolValue = true;
    Step();
    ASSERT_TRUE(machine.IsInTransition(0));
    EXPECT_EQ(Next(), "Run");
    SetTrigger("Jump");
    Step();
    EXPECT_EQ(Next(), "Run");
    // The second step after the start ends the 0.125 s blend. That step does not start another
    // transition, so the trigger is still set, and the jump begins one step later.
    Step();
    EXPECT_EQ(Current(), "Run");
    EXPECT_TRUE(TriggerSet("Jump"));
    Step();
    EXPECT_EQ(Next(), "Jump");
}

constexpr const char* kWalk = R"({
  "parameters": [ {"name": "stay", "type": "trigger"} ],
  "layers": [ {"name": "Base",
    "states": [ {"name": "Walk", "clip": "Walk", "length": 1, "loop": true,
                 "events": [ {"time": 0, "method": "Start"}, {"time": 0.5, "method": "Step"} ]},
                {"name": "Stand", "clip": "Stand", "length": 1, "loop": true} ],
    "transitions": [ {"from": "Walk", "to": "Stand", "exitTime": 0.5, "conditions": [ {"parameter": "stay"} ]} ] } ]
})";

int Count(const std::vector<std::string>& events, const std::string& name) {
    int count = 0;
    for (const std::string& event : events) {
        count += event == name ? 1 : 0;
    }
    return count;
}

// However the time is cut up, the counts depend only on the time reached. Two steps of 2.5 s reach
// 5: the starts at 0, 1, 2, 3, 4 and 5 make 6, the half-loop events from 0.5 to 4.5 make 5. "stay"
// is never set, so the machine remains in "Walk".
TEST_F(StateMachine, EventsFireOncePerCrossingAtAnyStepSize) {
    struct Case {
        float dt;
        int steps;
        int starts; // the event at 0 fires on entry and at every loop
        int halfSteps;
    };
    // Loop starts at 0, 1, ... up to and including the time reached; half-loop events at k + 0.5.
    for (const Case& c : {Case{kStep, 160, 11, 10}, Case{0.1f, 100, 11, 10}, Case{0.3f, 10, 4, 3},
                          Case{0.5f, 4, 3, 2}, Case{3.0f * kStep, 160, 31, 30}, Case{2.5f, 2, 6, 5}}) {
        Load(kWalk);
        std::vector<std::string> events = Step(c.steps, c.dt);
        EXPECT_EQ(Count(events, "Start"), c.starts) << "dt " << c.dt;
        EXPECT_EQ(Count(events, "Step"), c.halfSteps) << "dt " << c.dt;
    }
}

TEST_F(StateMachine, EventsOfOneStepComeInTimeOrder) {
    Load(kWalk);
    // The step runs from 0 to 1.75 and crosses 0, 0.5, 1 and 1.5, so the two events have to
    // alternate across the loop boundary instead of being grouped by event.
    EXPECT_EQ(Step(1, 1.75f), (std::vector<std::string>{"Start", "Step", "Start", "Step"}));
}

TEST_F(StateMachine, NormalisedTimeCountsLoops) {
    Load(kWalk);
    Step(40);
    // The whole part is the number of finished loops: 40/16 is two loops and a half. The previous
    // time is that of one step earlier, 39/16.
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(0).normalizedTime, 2.5f);
    EXPECT_FLOAT_EQ(machine.GetPreviousNormalizedTime(0), 2.4375f);
}

TEST_F(StateMachine, LoopingExitTimeIsOfferedOncePerLoop) {
    Load(kWalk);
    Step(12); // 0.75: past this loop's exit time
    SetTrigger("stay");
    Step(10); // 1.375: waits for the next loop's 0.5
    EXPECT_EQ(Current(), "Walk");
    Step(2); // 1.5
    EXPECT_EQ(Current(), "Stand");
    EXPECT_FALSE(TriggerSet("stay"));
}

TEST_F(StateMachine, NumericConditionsAndDefaults) {
    Load(R"({"parameters": [ {"name": "Speed", "type": "float", "default": 0.5},
                            {"name": "Lives", "type": "int", "default": 3},
                            {"name": "GoodMood", "type": "bool", "default": true} ],
      "layers": [ {"name": "Base", "states": [ {"name": "A"}, {"name": "Fast"}, {"name": "Dead"}, {"name": "Sad"} ],
        "transitions": [
          {"from": "A", "to": "Fast", "conditions": [ {"parameter": "Speed", "mode": "greater", "threshold": 1} ]},
          {"from": "A", "to": "Dead", "conditions": [ {"parameter": "Lives", "mode": "equals", "threshold": 0} ]},
          {"from": "A", "to": "Sad", "conditions": [ {"parameter": "GoodMood", "mode": "ifNot"} ]},
          {"from": "Fast", "to": "A", "conditions": [ {"parameter": "Speed", "mode": "less", "threshold": 1} ]} ] } ]})");
    // The defaults meet none of the conditions: 0.5 is not greater than 1, 3 is not 0, and the
    // mood is good.
    Step(3);
    EXPECT_EQ(Current(), "A");
    machine.GetParameter(machine.FindParameter("Speed")).floatValue = 1.5f;
    Step();
    EXPECT_EQ(Current(), "Fast");
    machine.GetParameter(machine.FindParameter("Speed")).floatValue = 0.25f;
    Step();
    EXPECT_EQ(Current(), "A");
    machine.GetParameter(machine.FindParameter("Lives")).intValue = 0;
    Step();
    EXPECT_EQ(Current(), "Dead");

    // "Dead" has no transition out, so only Reset leads back to the first state. It also restores
    // the parameters; with "Lives" still at 0 the next step would lead to "Dead" again instead of
    // "Sad".
    machine.Reset();
    EXPECT_EQ(Current(), "A");
    EXPECT_FLOAT_EQ(machine.GetParameter(machine.FindParameter("Speed")).floatValue, 0.5f);
    EXPECT_EQ(machine.GetParameter(machine.FindParameter("Lives")).intValue, 3);
    machine.GetParameter(machine.FindParameter("GoodMood")).boolValue = false;
    Step();
    EXPECT_EQ(Current(), "Sad");
}

TEST_F(StateMachine, SourceKeepsPlayingItsEventsDuringATransition) {
    // The carrying paw: the release event, then the end event, then the holding pose again.
    Load(R"({"parameters": [ {"name": "Throw", "type": "trigger"} ],
      "layers": [ {"name": "Base", "defaultState": "Hold",
        "states": [ {"name": "Hold", "loop": true},
                    {"name": "Throw", "clip": "Throw", "length": 1,
                     "events": [ {"time": 0.5, "method": "Throw"}, {"time": 1, "method": "ThrowEnd"} ]} ],
        "transitions": [ {"from": "Hold", "to": "Throw", "conditions": [ {"parameter": "Throw"} ]},
                         {"from": "Throw", "to": "Hold", "exitTime": 0.875, "duration": 0.25} ] } ]})");
    SetTrigger("Throw");
    Step();
    // "Throw" fires at 0.5, step 8. The blend to "Hold" runs from 0.875 to 1.125, steps 14 to 18,
    // and the source reaches its end event at step 16, in the middle of it.
    EXPECT_EQ(Step(30), (std::vector<std::string>{"Throw", "ThrowEnd"}));
    EXPECT_EQ(Current(), "Hold");
}

// An index outside the layers, negative or too large, gives an empty answer, so callers need no
// check of their own.
TEST_F(StateMachine, UnknownLayersAnswerEmpty) {
    Load(kWalk);
    EXPECT_EQ(machine.GetLayerCount(), 1);
    EXPECT_FALSE(machine.GetCurrentStateInfo(3).IsName("Walk"));
    EXPECT_FALSE(machine.IsInTransition(-1));
    EXPECT_TRUE(machine.GetCurrentClipInfo(1).empty());
    AnimatorStateMachine empty;
    std::vector<AnimatorStateMachine::FiredEvent> fired;
    // A machine that was never given a controller can still be stepped and fires nothing.
    empty.Step(1.0f, fired);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(empty.FindParameter("x"), -1);
}

} // namespace
} // namespace engine
