#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ControllerText.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 16.0f; // 16 frames per loop of a one-second clip

constexpr const char* kGranny = R"({
  "parameters": [ {"name": "sit", "type": "trigger"}, {"name": "hit", "type": "trigger"} ],
  "layers": [ {"name": "Base", "ikPass": true, "defaultState": "Walk",
    "states": [ {"name": "Walk", "clip": "Walk", "length": 1, "loop": true},
                {"name": "Sitting", "clip": "SitDown", "length": 1},
                {"name": "Hit", "clip": "Swing", "length": 1} ],
    "transitions": [ {"from": "Walk", "to": "Sitting", "conditions": [ {"parameter": "sit"} ], "duration": 0.25},
                     {"from": "Walk", "to": "Hit", "conditions": [ {"parameter": "hit"} ]} ] } ]
})";

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class MatchTargetTest : public ::testing::Test {
protected:
    MatchTargetTest() {
        animator->SetController(test::ParseController(kGranny));
        foot->GetTransform().SetLocalPosition({0.25f, 0.1f, 0.0f});
        animator->SetBoneTransform(HumanBone::RightFoot, &foot->GetTransform());
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(kStep);
        }
    }
    void MatchFoot(Vector3 target, Vector3 weights, float start, float end) {
        animator->MatchTarget(target, Quaternion::Identity(), HumanBone::RightFoot, weights, 0.0f, start,
                              end);
    }
    Vector3 FootPosition() const { return foot->GetTransform().GetPosition(); }

    Engine engine;
    GameObject* granny = GameObject::Create("Granny");
    GameObject* foot = GameObject::Create("RightFoot", &granny->GetTransform());
    Animator* animator = granny->AddComponent<Animator>();
};

TEST_F(MatchTargetTest, MovesTheObjectSoTheBoneLandsOnTheTargetAtTheWindowsEnd) {
    MatchFoot({2, 5, 3}, {1, 0, 1}, 0.25f, 0.5f);
    EXPECT_TRUE(animator->IsMatchingTarget());
    Step(4); // up to the window's start: nothing moves
    ExpectNear(granny->GetTransform().GetPosition(), {0, 0, 0});
    EXPECT_TRUE(animator->IsMatchingTarget());
    Step(2); // half-way through the window, half-way there
    ExpectNear(FootPosition(), {1.125f, 0.1f, 1.5f});
    Step();
    EXPECT_TRUE(animator->IsMatchingTarget());
    Step(); // the window's end: on the target, the unweighted height kept
    ExpectNear(FootPosition(), {2, 0.1f, 3});
    EXPECT_FALSE(animator->IsMatchingTarget());
    Step(16);
    ExpectNear(FootPosition(), {2, 0.1f, 3});
}

TEST_F(MatchTargetTest, RequestAfterThisLoopsWindowAppliesToTheNextLoopsWindow) {
    Step(12); // 0.75: this loop's window is over
    MatchFoot({2, 0, 3}, {1, 1, 1}, 0.25f, 0.5f);
    EXPECT_TRUE(animator->IsMatchingTarget());
    Step(8); // 1.25: the next loop's window starts
    ExpectNear(granny->GetTransform().GetPosition(), {0, 0, 0});
    EXPECT_TRUE(animator->IsMatchingTarget());
    Step(4); // 1.5
    ExpectNear(FootPosition(), {2, 0, 3});
    EXPECT_FALSE(animator->IsMatchingTarget());
}

TEST_F(MatchTargetTest, RequestsThatCannotBeMetAreIgnoredAndAStateChangeEndsAMatch) {
    // A new request replaces the pending one, and a change of state ends it.
    MatchFoot({9, 0, 9}, {1, 1, 1}, 0.5f, 0.75f);
    MatchFoot({2, 0, 3}, {1, 1, 1}, 0.5f, 0.75f);
    EXPECT_EQ(animator->IsMatchingTarget(), true);
    Step(9);
    EXPECT_GT(granny->GetTransform().GetPosition().x, 0.0f);
    EXPECT_LT(granny->GetTransform().GetPosition().x, 1.0f);
    animator->SetTrigger("hit");
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
    EXPECT_FALSE(animator->IsMatchingTarget());
    const Vector3 stopped = granny->GetTransform().GetPosition();
    Step(16);
    ExpectNear(granny->GetTransform().GetPosition(), stopped);

    // A window that is empty, or over in a state that does not loop, or a bone the map lacks.
    MatchFoot({2, 0, 3}, {1, 1, 1}, 0.5f, 0.5f);
    EXPECT_FALSE(animator->IsMatchingTarget());
    MatchFoot({2, 0, 3}, {1, 1, 1}, 0.25f, 0.5f); // "Hit" is at 1.0, past the window
    EXPECT_FALSE(animator->IsMatchingTarget());
    animator->MatchTarget({2, 0, 3}, Quaternion::Identity(), HumanBone::LeftHand, {1, 1, 1}, 0.0f, 0.0f,
                          1.0f);
    EXPECT_FALSE(animator->IsMatchingTarget());
}

TEST_F(MatchTargetTest, NoRequestIsAcceptedWhileInTransitionOrDisabled) {
    animator->SetTrigger("sit");
    Step();
    ASSERT_TRUE(animator->IsInTransition(0));
    MatchFoot({2, 0, 3}, {1, 1, 1}, 0.5f, 0.6f);
    EXPECT_FALSE(animator->IsMatchingTarget());
    Step(4);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Sitting"));
    animator->SetEnabled(false);
    MatchFoot({2, 0, 3}, {1, 1, 1}, 0.5f, 0.6f);
    EXPECT_FALSE(animator->IsMatchingTarget());
    animator->SetEnabled(true);
    MatchFoot({2, 0, 3}, {1, 1, 1}, 0.5f, 0.6f);
    EXPECT_TRUE(animator->IsMatchingTarget());
}

TEST_F(MatchTargetTest, RotationWeightTurnsTheObjectUntilTheBoneHasTheTargetRotation) {
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    animator->MatchTarget(FootPosition(), target, HumanBone::RightFoot, {0, 0, 0}, 1.0f, 0.25f, 0.5f);
    Step(8);
    EXPECT_LT(Quaternion::Angle(foot->GetTransform().GetRotation(), target), 0.01f);
}

// The grandmother's seat approach: she has arrived at a seat stop while still walking (a looping
// state), and every frame matches her right foot to the stop at the foot's current height in the
// window 0.2-0.5; she sits once a match is in progress, the state's normalised time is above 0.9
// and she is within 0.5 m of the stop. Then, in "Sitting", the foot goes onto the stop in 0.5-0.6.
class SeatRoutine : public Behaviour {
public:
    Animator* animator = nullptr;
    Transform* foot = nullptr;
    Vector3 stop;
    bool sitOn = false;
    float sitAt = -1.0f;
    int framesWithoutMatch = 0;

    void Update() override {
        const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        if (!sitOn) {
            const Vector3 footPosition = foot->GetPosition();
            animator->MatchTarget({stop.x, footPosition.y, stop.z}, Quaternion::Identity(),
                                  HumanBone::RightFoot, {1, 1, 1}, 0.0f, 0.2f, 0.5f);
            framesWithoutMatch += animator->IsMatchingTarget() ? 0 : 1;
            if (animator->IsMatchingTarget() && state.normalizedTime > 0.9f &&
                Vector3::Distance(GetTransform().GetPosition(), stop) < 0.5f) {
                sitOn = true;
                sitAt = state.normalizedTime;
                animator->SetTrigger("sit");
            }
        } else if (state.IsName("Sitting")) {
            animator->MatchTarget(stop, Quaternion::Identity(), HumanBone::RightFoot, {1, 1, 1}, 0.0f, 0.5f,
                                  0.6f);
        }
    }
};

TEST_F(MatchTargetTest, SheSitsDownAtAStopReachedWhileWalking) {
    // Her foot is 0.47 m to the side: she comes within 0.5 m of the stop only as the window ends.
    struct Case {
        int framesWalkedBefore;
        float sitsAt; // normalised time of "Walk" when she sits
    };
    for (const Case& c : {Case{0, 0.9375f}, Case{53, 3.5f}, Case{60, 4.5f}}) {
        SCOPED_TRACE(c.framesWalkedBefore);
        Engine local;
        GameObject* her = GameObject::Create("Granny");
        GameObject* rightFoot = GameObject::Create("RightFoot", &her->GetTransform());
        rightFoot->GetTransform().SetLocalPosition({0.47f, 0.1f, 0.0f});
        auto* herAnimator = her->AddComponent<Animator>();
        herAnimator->SetController(test::ParseController(kGranny));
        herAnimator->SetBoneTransform(HumanBone::RightFoot, &rightFoot->GetTransform());
        for (int i = 0; i < c.framesWalkedBefore; ++i) {
            local.Step(kStep);
        }

        auto* routine = her->AddComponent<SeatRoutine>();
        routine->animator = herAnimator;
        routine->foot = &rightFoot->GetTransform();
        routine->stop = {0.69f, 0.0f, 0.0f}; // arrived (within 0.7 m), but too far to sit
        for (int i = 0; i < 40 && !routine->sitOn; ++i) {
            local.Step(kStep);
        }
        ASSERT_TRUE(routine->sitOn);
        EXPECT_FLOAT_EQ(routine->sitAt, c.sitsAt);
        EXPECT_EQ(routine->framesWithoutMatch, 0);
        ExpectNear(rightFoot->GetTransform().GetPosition(), {0.69f, 0.1f, 0.0f});

        for (int i = 0; i < 16; ++i) {
            local.Step(kStep);
        }
        EXPECT_TRUE(herAnimator->GetCurrentAnimatorStateInfo(0).IsName("Sitting"));
        ExpectNear(rightFoot->GetTransform().GetPosition(), {0.69f, 0.0f, 0.0f});
    }
}

// The sandbox swing: every frame of "Hit" the routine aims the bone at a point that moves, and
// something else (her agent, which steps after Update) moves her as well; the bone still lands on
// the last aim at the window's end, with the unweighted height untouched.
class SwingRoutine : public Behaviour {
public:
    Animator* animator = nullptr;
    Vector3 aim{2.0f, 5.0f, 3.0f};
    Vector3 lastAim;
    void Update() override {
        if (!animator->GetCurrentAnimatorStateInfo(0).IsName("Hit")) {
            return;
        }
        aim += Vector3(0.1f, 0.0f, -0.05f);
        lastAim = aim;
        animator->MatchTarget(aim, Quaternion::Identity(), HumanBone::RightFoot, {1, 0, 1}, 0.0f, 0.4f,
                              0.54f);
    }
};

class Walker : public Behaviour {
public:
    void Update() override { GetTransform().Translate({0.03f, 0.0f, 0.02f}); }
};

TEST_F(MatchTargetTest, LandsOnAMovingAimWhileSomethingElseMovesTheObject) {
    auto* swing = granny->AddComponent<SwingRoutine>();
    swing->animator = animator;
    granny->AddComponent<Walker>();
    animator->SetTrigger("hit");
    Step();
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
    bool landed = false;
    for (int i = 0; i < 16 && !landed; ++i) {
        const bool before = animator->IsMatchingTarget();
        Step();
        landed = before && !animator->IsMatchingTarget();
    }
    ASSERT_TRUE(landed);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5625f, 1e-5f);
    EXPECT_NEAR(FootPosition().x, swing->lastAim.x, 1e-4f);
    EXPECT_NEAR(FootPosition().z, swing->lastAim.z, 1e-4f);
    EXPECT_NEAR(FootPosition().y, 0.1f, 1e-5f);
}

class PathContext : public ReadContext {
public:
    GameObject* ResolveObject(std::string_view path) override {
        const std::size_t slash = path.find('/');
        GameObject* root = GameObject::Find(path.substr(0, slash));
        if (root == nullptr || slash == std::string_view::npos) {
            return root;
        }
        Transform* found = root->GetTransform().Find(path.substr(slash + 1));
        return found != nullptr ? &found->GetGameObject() : nullptr;
    }
};

TEST_F(MatchTargetTest, BoneMapComesFromSceneData) {
    const FieldInfo* field = TypeRegistry::Find("Animator")->FindField("bones");
    ASSERT_NE(field, nullptr);
    PathContext ctx;
    std::string error;
    std::optional<Value> good =
        Value::Parse(R"({"RightFoot": "Granny/RightFoot", "Hips": "Granny"})", &error);
    ASSERT_TRUE(good) << error;
    ASSERT_TRUE(field->Read(*animator, *good, ctx)) << ctx.GetError();
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::RightFoot), &foot->GetTransform());
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::Hips), &granny->GetTransform());
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::Head), nullptr);

    std::optional<Value> bad = Value::Parse(R"({"Tail": "Granny/RightFoot"})");
    EXPECT_FALSE(field->Read(*animator, *bad, ctx));
    EXPECT_NE(ctx.GetError().find("unknown bone \"Tail\""), std::string::npos) << ctx.GetError();
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::RightFoot), &foot->GetTransform()); // left as it was

    PathContext other;
    EXPECT_FALSE(field->Read(*animator, Value(3), other));
    EXPECT_NE(other.GetError().find("expected an object"), std::string::npos) << other.GetError();
}

} // namespace
} // namespace engine
