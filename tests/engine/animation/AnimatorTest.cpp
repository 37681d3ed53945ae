/*
 * Drives an Animator through a real engine in fixed small frames and checks states, transitions,
 * events and bone rotations after each run. The base fixture puts an animator and a recording
 * listener on one object; a test loads a controller from JSON, sets parameters, steps the engine
 * and then reads the state back or compares the recorded calls. Animation events reach the
 * listener through the method names registered for its type. The second fixture adds a small bone
 * hierarchy and layers with an IK pass, in which the listener sets the look-at target. Expected
 * frame counts follow from the step size and the clip lengths in the JSON.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControllerText.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// A power of two, so sums of steps are exact in floating point: 4 steps are exactly 0.25 s and 16
// exactly 1 s. Event times and clip ends in the controllers below therefore fall right on a frame.
// A step such as 0.1 would make the exact counts and times depend on rounding.
constexpr float kStep = 1.0f / 16.0f;

// Records what the animator calls on its object.
class AnimationListener : public Behaviour {
public:
    std::vector<std::string> calls;
    std::vector<int> ikLayers;
    bool hideOnThrowEnd = false;
    bool lookAt = false;
    Vector3 lookAtPoint;

    void MakeAction() { calls.push_back("MakeAction"); }
    void Throw() { calls.push_back("Throw"); }
    // Records the call before hiding the object, so the log still holds "ThrowEnd" when the
    // animator is switched off from inside its own event.
    void ThrowEnd() {
        calls.push_back("ThrowEnd");
        if (hideOnThrowEnd) {
            GetGameObject().SetActive(false);
        }
    }
    void AfterEnd() { calls.push_back("AfterEnd"); }
    void Say(int n) { calls.push_back("Say " + std::to_string(n)); }
    // Destroys the animator that is delivering the current event, which makes it a test of what
    // the animator does after the receiver returns.
    void DropAnimator() {
        calls.push_back("DropAnimator");
        Object::Destroy(GetComponent<Animator>());
    }

    // Logs the layer index even when no look-at is wanted, so the same override serves the tests
    // that count passes. The look-at is set again on each pass while lookAt is true; clearing the
    // flag is how a test lets go of the target.
    void OnAnimatorIK(int layer) override {
        ikLayers.push_back(layer);
        if (lookAt) {
            Animator* animator = GetComponent<Animator>();
            animator->SetLookAtWeight(1.0f);
            animator->SetLookAtPosition(lookAtPoint);
        }
    }
};

// The strings here are what the "method" entries in the controllers are matched against, so a new
// event method needs a line here as well as in the class. Say takes an int, which comes from the
// event's "int" value: 2 is recorded as "Say 2".
CATGAME_REGISTER_TYPE(AnimationListener, Behaviour) {
    type.Method("MakeAction", &AnimationListener::MakeAction);
    type.Method("Throw", &AnimationListener::Throw);
    type.Method("ThrowEnd", &AnimationListener::ThrowEnd);
    type.Method("AfterEnd", &AnimationListener::AfterEnd);
    type.Method("Say", &AnimationListener::Say);
    type.Method("DropAnimator", &AnimationListener::DropAnimator);
}

class AnimatorTest : public ::testing::Test {
protected:
    // A controller that does not parse records a test failure but does not stop the test, so the
    // animator is then handed a null controller.
    void Use(const std::string& text) { animator->SetController(test::ParseController(text)); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(kStep);
        }
    }
    AnimatorStateInfo Current() { return animator->GetCurrentAnimatorStateInfo(0); }

    // Members are built in the order written, so the engine exists before the object is created
    // and is destroyed after the other members. Keep it first. The pointers below do not own what
    // they point to.
    Engine engine;
    GameObject* object = GameObject::Create("Paw");
    Animator* animator = object->AddComponent<Animator>();
    AnimationListener* listener = object->AddComponent<AnimationListener>();
};

// Rest waits for the trigger; Act goes back by itself at its end. Act lasts 8 frames of 1/16 s,
// and its two events share the time 0.25, 4 frames after entry, so they also check the order of
// events at one time. Run drives no transition and serves the test of cleared parameters.
constexpr const char* kPaw = R"({
  "parameters": [ {"name": "Action", "type": "trigger"}, {"name": "Run", "type": "bool"} ],
  "layers": [ {"name": "Base", "defaultState": "Rest",
    "states": [ {"name": "Rest", "clip": "Rest", "length": 1, "loop": true},
                {"name": "Act", "clip": "Act", "length": 0.5,
                 "events": [ {"time": 0.25, "method": "MakeAction"}, {"time": 0.25, "method": "Say", "int": 2} ]} ],
    "transitions": [ {"from": "Rest", "to": "Act", "conditions": [ {"parameter": "Action"} ]},
                     {"from": "Act", "to": "Rest", "exitTime": 1} ] } ]
})";

TEST_F(AnimatorTest, EventsCallTheNamedMethodOnTheAnimatorsObjectOnly) {
    Use(kPaw);
    GameObject* other = GameObject::Create("Other");
    auto* stranger = other->AddComponent<AnimationListener>();
    animator->SetTrigger("Action");
    // One frame enters Act, 4 more reach the events and 8 in all reach the end, so 16 frames hold
    // one whole action. The trigger is used up by then, so the events are not repeated.
    Step(16);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"MakeAction", "Say 2"}));
    EXPECT_TRUE(stranger->calls.empty());
}

TEST_F(AnimatorTest, TriggerSetInUpdateStartsItsTransitionInTheSameFrame) {
    Use(kPaw);
    animator->SetTrigger("Action");
    Step();
    EXPECT_TRUE(Current().IsName("Act"));
    // The frame that takes the transition does not also advance the new state. The frame counts in
    // the other tests rely on this.
    EXPECT_FLOAT_EQ(Current().normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, SpeedScalesStateTimeTransitionsAndEvents) {
    Use(R"({"parameters": [ {"name": "stay", "type": "trigger"} ],
      "layers": [ {"name": "Base", "defaultState": "Walk",
        "states": [ {"name": "Walk", "clip": "Walk", "length": 1, "loop": true,
                     "events": [ {"time": 0.5, "method": "MakeAction"} ]},
                    {"name": "Stand", "clip": "Stand", "length": 1, "loop": true} ],
        "transitions": [ {"from": "Walk", "to": "Stand", "conditions": [ {"parameter": "stay"} ], "duration": 0.75} ] } ]})");
    animator->SetSpeed(3.0f);
    Step(16); // one second
    // 16 frames of 1/16 s at speed 3 make 3 s of a 1 s loop. Normalized time keeps counting whole
    // loops instead of wrapping to 0, and the event at 0.5 is crossed at 0.5, 1.5 and 2.5.
    EXPECT_FLOAT_EQ(Current().normalizedTime, 3.0f);
    EXPECT_EQ(listener->calls.size(), 3u);

    animator->SetTrigger("stay");
    // The first of these frames starts the transition at 0, and the other three add 3/16 s each,
    // which gives 0.5625 s of 0.75. The next single step reaches 0.75 and ends it.
    Step(4); // 0.75 s of transition pass in 0.25 s
    EXPECT_TRUE(animator->IsInTransition(0));
    Step();
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(Current().IsName("Stand"));

    animator->speed = -1.0f; // counts as 0: nothing moves
    const float before = Current().normalizedTime;
    Step(4);
    EXPECT_FLOAT_EQ(Current().normalizedTime, before);
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNothingAndKeepsItsStateWhenEnabledAgain) {
    Use(kPaw);
    animator->SetTrigger("Action");
    // One frame to enter Act and one to advance it 1/16 s, or 0.125 of its 0.5 s length. This
    // stops it well before the events at 0.25 s.
    Step(2);
    const float before = Current().normalizedTime;
    animator->SetEnabled(false);
    Step(16);
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_TRUE(Current().IsName("Act"));
    EXPECT_FLOAT_EQ(Current().normalizedTime, before);
    animator->SetTrigger("Action"); // latches while disabled

    animator->SetEnabled(true);
    EXPECT_TRUE(Current().IsName("Act"));
    EXPECT_FLOAT_EQ(Current().normalizedTime, before);
    // Act has no transition on the trigger, so the latched one waits until the first action has
    // returned to Rest and then starts the second. 40 frames are 2.5 s, enough for both.
    Step(40);
    // The interrupted action, then the latched one.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"MakeAction", "Say 2", "MakeAction", "Say 2"}));
}

TEST_F(AnimatorTest, ObjectShownAgainRestartsFromTheDefaultStateWithParametersCleared) {
    Use(kPaw);
    animator->SetBool("Run", true);
    animator->SetTrigger("Action");
    // Act is now 2/16 s in, before its events at 0.25 s, so a call found later could only come
    // from an action that went on or started again.
    Step(3);
    ASSERT_TRUE(Current().IsName("Act"));
    // Hiding the object differs from disabling the animator in the test above: there state and
    // latched trigger survive, here both are dropped.
    object->SetActive(false);
    Step(3);
    object->SetActive(true);
    EXPECT_TRUE(Current().IsName("Rest"));
    EXPECT_FLOAT_EQ(Current().normalizedTime, 0.0f);
    EXPECT_FALSE(animator->GetBool("Run"));
    Step(20);
    EXPECT_TRUE(listener->calls.empty()); // the action never finished, and no trigger is left over
}

// ThrowEnd and AfterEnd share the time 1, which is also where the exit transition applies. That
// makes it possible to see whether the animator stops between two events of one frame and whether
// events at the very end of a clip are still delivered.
constexpr const char* kCarryingPaw = R"({
  "parameters": [ {"name": "Throw", "type": "trigger"} ],
  "layers": [ {"name": "Base", "defaultState": "Hold",
    "states": [ {"name": "Hold", "loop": true},
                {"name": "Throw", "clip": "Throw", "length": 1,
                 "events": [ {"time": 0.5, "method": "Throw"}, {"time": 1, "method": "ThrowEnd"},
                             {"time": 1, "method": "AfterEnd"} ]} ],
    "transitions": [ {"from": "Hold", "to": "Throw", "conditions": [ {"parameter": "Throw"} ]},
                     {"from": "Throw", "to": "Hold", "exitTime": 1} ] } ]
})";

TEST_F(AnimatorTest, ReceiverMayHideTheAnimatorsObjectInsideAnEvent) {
    Use(kCarryingPaw);
    listener->hideOnThrowEnd = true;
    animator->SetTrigger("Throw");
    Step(30);
    // AfterEnd is missing although it is due in the same frame: once the receiver has hidden the
    // object, the remaining events are dropped.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Throw", "ThrowEnd"}));
    EXPECT_FALSE(object->IsActiveSelf());

    // Shown at the next take: the throw plays again from the holding pose, its events once each.
    listener->calls.clear();
    object->SetActive(true);
    EXPECT_TRUE(Current().IsName("Hold"));
    animator->SetTrigger("Throw");
    Step(30);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Throw", "ThrowEnd"}));
}

TEST_F(AnimatorTest, EventsCrossedInOneLongFrameComeInClipOrder) {
    Use(kCarryingPaw);
    animator->SetTrigger("Throw");
    Step();
    // One frame of 1.5 s jumps over the whole 1 s clip and its exit. All three events must still
    // come, by time, with equal times in the order they are listed.
    engine.Step(1.5f);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Throw", "ThrowEnd", "AfterEnd"}));
}

TEST_F(AnimatorTest, ReceiverMayDestroyTheAnimator) {
    Use(R"({"layers": [ {"name": "Base", "states": [ {"name": "A", "length": 1, "loop": true,
             "events": [ {"time": 0.5, "method": "DropAnimator"}, {"time": 0.5, "method": "MakeAction"} ]} ]} ]})");
    // Two seconds pass the event time twice, yet one call is expected. MakeAction, due at the same
    // moment, must not follow once the animator has been destroyed, and the fixture's animator
    // pointer is not used again.
    Step(32);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"DropAnimator"});
    EXPECT_EQ(object->GetComponent<Animator>(), nullptr);
}

TEST_F(AnimatorTest, UnknownParametersAndEventsWithoutReceiverAreReportedOnce) {
    Use(R"({"parameters": [ {"name": "Go", "type": "trigger"} ],
      "layers": [ {"name": "Base", "states": [ {"name": "A", "length": 0.5, "loop": true,
             "events": [ {"time": 0.25, "method": "Nobody"} ]} ]} ]})");
    Log::Capture log;
    animator->SetTrigger("walk");
    animator->SetTrigger("walk");
    animator->SetBool("Go", true);
    EXPECT_FALSE(animator->GetBool("Go"));
    Step(32);
    // One warning each for "walk", "Go" and "Nobody". "walk" is set twice, "Go" is both written
    // and read as a bool, and the event at 0.25 of a 0.5 s loop is passed four times in 2 s, so
    // repeats must not add to the count.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on \"Paw\": parameter \"walk\" does not exist"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "parameter \"Go\" is a trigger, not a bool"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "animation event \"Nobody\" has no receiver"));
}

TEST_F(AnimatorTest, WithoutAControllerEverythingAnswersEmpty) {
    Log::Capture log;
    Step(3);
    EXPECT_FALSE(Current().IsName("A"));
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(0).empty());
    EXPECT_EQ(animator->GetLayerCount(), 0);
    animator->SetTrigger("walk");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no controller"));
}

// A rig: root, neck, head facing +z, an eye in the head.
class AnimatorIkTest : public AnimatorTest {
protected:
    // Layers 0 and 2 ask for the IK pass and layer 1 does not, so a pass index is seen to be the
    // layer's own index and not a running count. The eye starts 10 degrees off its parent, which
    // lets a test tell an untouched eye from one reset to identity.
    void SetUp() override {
        Use(R"({"layers": [ {"name": "Base", "ikPass": true, "states": [ {"name": "Idle", "loop": true} ]},
                           {"name": "Face", "states": [ {"name": "Blank", "loop": true} ]},
                           {"name": "Arms", "ikPass": true, "states": [ {"name": "Hang", "loop": true} ]} ]})");
        neck = GameObject::Create("Neck", &object->GetTransform());
        neck->GetTransform().SetLocalPosition({0, 1.5f, 0});
        head = GameObject::Create("Head", &neck->GetTransform());
        head->GetTransform().SetLocalPosition({0, 0.2f, 0});
        eye = GameObject::Create("Eye", &head->GetTransform());
        eye->GetTransform().SetLocalRotation(Quaternion::Euler(0, 10, 0));
        animator->SetBoneTransform(HumanBone::Neck, &neck->GetTransform());
        animator->SetBoneTransform(HumanBone::Head, &head->GetTransform());
        animator->SetBoneTransform(HumanBone::LeftEye, &eye->GetTransform());
    }

    GameObject* neck = nullptr;
    GameObject* head = nullptr;
    GameObject* eye = nullptr;
};

TEST_F(AnimatorIkTest, PassRunsForLayersWithTheFlagEveryFrameWhileEnabled) {
    Step(2);
    EXPECT_EQ(listener->ikLayers, (std::vector<int>{0, 2, 0, 2}));
    animator->SetEnabled(false);
    Step(2);
    EXPECT_EQ(listener->ikLayers.size(), 4u);
    listener->SetEnabled(false); // a disabled behaviour gets no pass either
    animator->SetEnabled(true);
    Step(2);
    EXPECT_EQ(listener->ikLayers.size(), 4u);
}

TEST_F(AnimatorIkTest, LookAtTurnsHeadAndNeckButNotTheEyesAndIsUndoneWhenNotSet) {
    Transform& headTransform = head->GetTransform();
    const Vector3 target = headTransform.GetPosition() + Vector3(1, 0, 1);
    listener->lookAt = true;
    listener->lookAtPoint = target;
    Step();
    // Measured from the head's position after the step, because the head hangs from the neck and
    // moves with it.
    const Vector3 toTarget = (target - headTransform.GetPosition()).Normalized();
    EXPECT_LT(Vector3::Angle(headTransform.GetForward(), toTarget), 0.1f);
    // The target is 45 degrees to the side. The neck must take a real share of that turn, while
    // the head still ends up facing the target exactly.
    EXPECT_GT(Quaternion::Angle(neck->GetTransform().GetLocalRotation(), Quaternion::Identity()), 10.0f);
    EXPECT_LT(Quaternion::Angle(eye->GetTransform().GetLocalRotation(), Quaternion::Euler(0, 10, 0)), 1e-3f);

    Step(5); // held, not accumulated
    EXPECT_LT(Vector3::Angle(headTransform.GetForward(), (target - headTransform.GetPosition()).Normalized()),
              0.1f);

    listener->lookAt = false;
    Step();
    EXPECT_LT(Quaternion::Angle(headTransform.GetLocalRotation(), Quaternion::Identity()), 1e-3f);
    EXPECT_LT(Quaternion::Angle(neck->GetTransform().GetLocalRotation(), Quaternion::Identity()), 1e-3f);
}

TEST_F(AnimatorIkTest, BonesKeepWhatCodeWrites) {
    // The eye follow: code turns the eye a little from its current rotation every frame.
    Transform& eyeTransform = eye->GetTransform();
    for (int i = 0; i < 10; ++i) {
        // Starts from the rotation left by the last frame, so it adds up only if the animator
        // leaves the bone alone: 10 degrees at the start plus 10 turns of 1 degree give 20. An
        // animator that restored the pose each frame would keep it near 11.
        eyeTransform.SetLocalRotation(Quaternion::Euler(0, 1, 0) * eyeTransform.GetLocalRotation());
        Step();
    }
    EXPECT_NEAR(eyeTransform.GetLocalEulerAngles().y, 20.0f, 1e-2f);

    // A head written by code after a look-at keeps the written rotation.
    listener->lookAt = true;
    listener->lookAtPoint = head->GetTransform().GetPosition() + Vector3(-1, 0, 1);
    Step();
    listener->lookAt = false;
    // Written after the look-at frame and before the step that undoes it. The undo must notice
    // that the bone no longer holds the look-at result and leave it, or the 30 degrees would be
    // lost.
    head->GetTransform().SetLocalRotation(Quaternion::Euler(30, 0, 0));
    Step();
    EXPECT_LT(Quaternion::Angle(head->GetTransform().GetLocalRotation(), Quaternion::Euler(30, 0, 0)), 1e-3f);
}

TEST_F(AnimatorIkTest, LookAtOutsideThePassIsIgnored) {
    Log::Capture log;
    // Called between frames, not from the listener's callback, so the values must not carry over
    // into the next pass.
    animator->SetLookAtWeight(1.0f);
    animator->SetLookAtPosition(head->GetTransform().GetPosition() + Vector3(1, 0, 0));
    Step();
    EXPECT_LT(Quaternion::Angle(head->GetTransform().GetLocalRotation(), Quaternion::Identity()), 1e-3f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "only valid inside OnAnimatorIK"));
}

} // namespace
} // namespace engine
