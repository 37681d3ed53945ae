/*
 * Pins down when a change reads its values, when it ends, and whether its completion runs. Most
 * tests advance whole frames of 1/60 s through the fixture's Step(), so durations translate into
 * frame counts: 0.5 s is 30 frames and 0.1 s is 6. Two ways of ending are kept apart throughout. A
 * change that reaches its end writes its final value and then calls its completion, while one that
 * loses its target or scene, or is killed without completing, stops where it is and calls nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// Not exact in binary, so summed frames may miss a duration by a rounding error. The frame-count
// tests require changes to end on the expected frame all the same.
constexpr float kDt = 1.0f / 60.0f;

class TweenRules : public testing::Test {
protected:
    Transform& Make(const char* name) { return GameObject::Create(name)->GetTransform(); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(kDt);
        }
    }
    Engine engine;
};

TEST_F(TweenRules, HalfASecondAtSixtyFramesEndsOnTheThirtiethFrame) {
    Transform& item = Make("Item");
    item.SetLocalPosition({0, 1, 0});
    bool done = false;
    Tweens::MoveLocalTo(item, {0, 0, 0}, 0.5f).OnComplete([&] { done = true; });
    // 29 frames are about 0.483 s, just short of the end.
    Step(29);
    EXPECT_FALSE(done);
    EXPECT_GT(item.GetLocalPosition().y, 0.0f);
    Step(1);
    EXPECT_TRUE(done);
    // Exact comparison: the last frame must write the end value itself and not an interpolated
    // neighbour.
    EXPECT_EQ(item.GetLocalPosition(), Vector3(0, 0, 0));
}

TEST_F(TweenRules, StartValueIsReadWhenTheChangeFirstRuns) {
    Transform& pan = Make("Pan");
    Tweens::ScaleTo(pan, {1, 1, 1}, 0.3f).SetEase(Ease::Linear);
    pan.SetLocalScale({0, 0, 0}); // set just after the call, in the same handler
    engine.Step(0.15f);
    // Half-way from 0 to 1. Had the start been read at the call, when the scale was still 1, the
    // result would be 1.
    EXPECT_NEAR(pan.GetLocalScale().x, 0.5f, 1e-4f);
}

TEST_F(TweenRules, EndValuesAreFixedWhenTheChangeIsCreated) {
    Transform& cat = Make("Cat");
    Transform& spot = Make("CatchedPos");
    spot.SetPosition({4, 0, 0});
    Tweens::MoveTo(cat, spot.GetPosition(), 0.5f);
    // The end value was copied at the call, so moving the spot afterwards must not redirect the
    // cat.
    spot.SetPosition({-4, 0, 0});
    Step(30);
    EXPECT_EQ(cat.GetPosition(), Vector3(4, 0, 0));
}

TEST_F(TweenRules, OfTwoChangesOnOneValueTheLaterWinsAndNeitherIsCancelled) {
    Transform& door = Make("Door");
    std::vector<const char*> completions;
    Tweens::RotateTo(door, Vector3(0, 170, 0), 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        completions.push_back("open");
    });
    // After 15 of 30 frames the door stands at 85 degrees.
    Step(15);
    Tweens::RotateTo(door, Vector3(0, 0, 0), 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        completions.push_back("close");
    });
    Step(1);
    // The earlier change moved the door on (16 of 30 frames), then the later one started from there
    // and wrote last: one frame of its 30 back.
    EXPECT_NEAR(door.GetEulerAngles().y, 170.0f * 16.0f / 30.0f * (29.0f / 30.0f), 0.05f);
    // Frame 30 in total, the last one of the first change.
    Step(14);
    EXPECT_EQ(completions, std::vector<const char*>{"open"}) << "the first one still completes";
    // The later change first ran on frame 16, so its thirtieth frame is frame 45.
    Step(15);
    EXPECT_EQ(completions, (std::vector<const char*>{"open", "close"}));
    EXPECT_LT(Quaternion::Angle(door.GetRotation(), Quaternion::Identity()), 0.01f)
        << "the door rests at the later target";
}

TEST_F(TweenRules, AnEarlierCompletionRunsWhileALaterChangeGoesOn) {
    GameObject* pan = GameObject::Create("Pan");
    Transform& t = pan->GetTransform();
    Tweens::ScaleTo(t, {0, 0, 0}, 0.3f).OnComplete([pan] { pan->SetActive(false); });
    Step(6);
    Tweens::ScaleTo(t, {1, 1, 1}, 0.3f);
    // Frame 18 in total: the scale-down ends and hides the pan, while the scale-up has done 12 of
    // its 18 frames.
    Step(12);
    EXPECT_FALSE(pan->IsActiveSelf()) << "the scale-down's completion ran";
    EXPECT_EQ(Tweens::GetActiveCount(), 1);
    Step(6);
    EXPECT_EQ(t.GetLocalScale(), Vector3(1, 1, 1)) << "and the scale-up ran on, on an inactive object";
    EXPECT_EQ(Tweens::GetActiveCount(), 0);
}

TEST_F(TweenRules, KeepsRunningOnInactiveObjects) {
    GameObject* image = GameObject::Create("DarkImage");
    image->SetActive(false);
    Tweens::MoveLocalTo(image->GetTransform(), {1, 0, 0}, 0.25f);
    Step(15);
    EXPECT_EQ(image->GetTransform().GetLocalPosition(), Vector3(1, 0, 0));
}

TEST_F(TweenRules, EndsSilentlyWhenItsTargetIsDestroyed) {
    GameObject* fish = GameObject::Create("Fish");
    bool done = false;
    Tween t = Tweens::MoveTo(fish->GetTransform(), {1, 1, 1}, 0.5f).OnComplete([&] { done = true; });
    auto blend = std::make_shared<float>(0.0f);
    // A change made from a getter and a setter has no object of its own to watch. SetTarget ties
    // its life to the fish.
    Tween f = Tweens::FloatTo([blend] { return *blend; }, [blend](float v) { *blend = v; }, 100, 0.5f)
                  .SetTarget(fish)
                  .OnComplete([&] { done = true; });
    // The image sits on a child of the fish, so destroying the fish must also end a change on a
    // component further down.
    auto* image = GameObject::Create("DarkImage", &fish->GetTransform())->AddComponent<Image>();
    Tween fade = Tweens::FadeTo(*image, 0.0f, 0.5f).OnComplete([&] { done = true; });
    Step(5);
    Object::Destroy(fish);
    // Taken right after the destroy and compared after 60 frames, to prove that the setter was not
    // called again.
    const float blendAtDestroy = *blend;
    Step(60);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(f.IsActive());
    EXPECT_FALSE(fade.IsActive()) << "a graphic's change ends with the graphic";
    EXPECT_EQ(*blend, blendAtDestroy);
    EXPECT_EQ(Tweens::GetActiveCount(), 0);
}

TEST_F(TweenRules, EndsWhenItsMaterialIsReleased) {
    auto material = std::make_shared<Material>("Fish (Instance)");
    bool done = false;
    Tween t = Tweens::ColorTo(*material, Color::Red(), 1.0f).OnComplete([&] { done = true; });
    Step(2);
    // The change does not keep the material alive, so dropping this last reference ends it.
    material.reset();
    Step(60);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenRules, KillTweensOfATargetEndsItsGlides) {
    GameObject* item = GameObject::Create("Item");
    Transform& t = item->GetTransform();
    t.SetLocalPosition({0, 1, 0});
    GameObject* other = GameObject::Create("Other");
    int done = 0;
    Tweens::MoveLocalTo(t, {0, 0, 0}, 0.5f).OnComplete([&] { ++done; });
    Tweens::RotateLocalTo(t, Vector3(0, 0, 0), 0.5f).OnComplete([&] { ++done; });
    Tweens::MoveLocalTo(other->GetTransform(), {1, 0, 0}, 0.5f);
    Step(3);
    // Counts the move and the turn on Item. The change on Other is not included and runs to its
    // end below.
    EXPECT_EQ(Tweens::KillTweensOf(*item), 2) << "a GameObject finds the changes of its transform";
    const Vector3 released = t.GetLocalPosition();
    Step(60);
    EXPECT_EQ(t.GetLocalPosition(), released);
    // Killing without asking for completion runs no callbacks.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(other->GetTransform().GetLocalPosition(), Vector3(1, 0, 0));
}

TEST_F(TweenRules, KillWithCompleteJumpsToTheEnd) {
    Transform& t = Make("Item");
    bool done = false;
    Tween tween = Tweens::MoveLocalTo(t, {0, 0, 5}, 1.0f).OnComplete([&] { done = true; });
    Step(1);
    // With `true`, the end value is written and the completion runs inside this call, without
    // waiting for a frame.
    EXPECT_EQ(Tweens::KillTweensOf(t, true), 1);
    EXPECT_TRUE(done);
    EXPECT_EQ(t.GetLocalPosition(), Vector3(0, 0, 5));
    EXPECT_TRUE(tween.IsComplete());
    // Killing a change that has already completed is allowed, and afterwards there is nothing left
    // to find.
    tween.Kill();
    EXPECT_EQ(Tweens::KillTweensOf(t), 0);
}

TEST_F(TweenRules, TwoStepSequenceRunsItsStepsInTurn) {
    Transform& pillow = Make("Pillow");
    pillow.SetLocalScale({2, 2, 2});
    std::vector<Vector3> seen;
    Sequence s = Tweens::CreateSequence();
    // Both end values are worked out now, while the scale is still 2: up to 2.4, then back to 2.
    // The second step reads its start when its turn comes, so it begins at 2.4.
    s.Append(Tweens::ScaleTo(pillow, pillow.GetLocalScale() * 1.2f, 0.1f).SetEase(Ease::OutQuad))
        .Append(Tweens::ScaleTo(pillow, pillow.GetLocalScale(), 0.1f).SetEase(Ease::InQuad).OnComplete([&] {
            seen.push_back(pillow.GetLocalScale());
        }));
    // The factor 10 marks this entry, so that the order of the two completions can be read from
    // `seen`.
    s.OnComplete([&] { seen.push_back(pillow.GetLocalScale() * 10.0f); });
    EXPECT_EQ(Tweens::GetActiveCount(), 1) << "the steps run inside the sequence";
    Step(6);
    EXPECT_NEAR(pillow.GetLocalScale().x, 2.4f, 1e-4f);
    EXPECT_TRUE(seen.empty());
    Step(3);
    // In-quad back down from 2.4: three frames of six.
    EXPECT_NEAR(pillow.GetLocalScale().x, 2.4f - 0.4f * 0.25f, 1e-3f);
    Step(3);
    EXPECT_EQ(seen, (std::vector<Vector3>{{2, 2, 2}, {20, 20, 20}}))
        << "step completion, then the sequence's";
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenRules, SequenceWithIntervalCallbackAndADestroyedStepTarget) {
    GameObject* a = GameObject::Create("A");
    std::vector<int> calls;
    Sequence s = Tweens::CreateSequence();
    s.AppendInterval(0.1f)
        .AppendCallback([&] { calls.push_back(1); })
        .Append(Tweens::MoveTo(a->GetTransform(), {1, 0, 0}, 0.5f))
        .OnComplete([&] { calls.push_back(2); });
    // Six frames use up the interval, and the seventh makes sure that the callback has run and the
    // move is under way.
    Step(7);
    EXPECT_EQ(calls, std::vector<int>{1});
    Object::Destroy(a);
    Step(60);
    EXPECT_EQ(calls, std::vector<int>{1}) << "a step whose target went ends the sequence silently";
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenRules, AStartedChangeCannotJoinASequence) {
    Transform& t = Make("T");
    Tween running = Tweens::MoveTo(t, {1, 0, 0}, 1.0f);
    // One frame is enough to count as started, and after that Append refuses the change and adds
    // no duration.
    Step(1);
    Sequence s = Tweens::CreateSequence();
    s.Append(running);
    EXPECT_FLOAT_EQ(s.GetDuration(), 0.0f);
    Step(60);
    EXPECT_EQ(t.GetPosition(), Vector3(1, 0, 0)) << "it runs on alone";
}

TEST_F(TweenRules, ACompletionMayStartTheNextChange) {
    Transform& t = Make("T");
    Tweens::MoveLocalTo(t, {1, 0, 0}, 0.1f).OnComplete([&t] { Tweens::MoveLocalTo(t, {1, 1, 0}, 0.1f); });
    // The first change ends on frame 6, and the one started in its completion has not yet moved
    // anything in that frame.
    Step(6);
    EXPECT_EQ(t.GetLocalPosition(), Vector3(1, 0, 0));
    Step(6);
    EXPECT_EQ(t.GetLocalPosition(), Vector3(1, 1, 0));
}

TEST_F(TweenRules, ChangesEndWithTheirSceneUnlessTheirTargetIsPersistent) {
    Transform& local = Make("InScene");
    GameObject* kept = GameObject::Create("Kept");
    // A persistent object survives the scene load, and the change on it must survive as well.
    Object::DontDestroyOnLoad(kept);
    auto value = std::make_shared<float>(0.0f);
    bool done = false;
    Tweens::MoveTo(local, {1, 0, 0}, 1.0f).OnComplete([&] { done = true; });
    // Has no target, so it belongs to the scene and must end with it.
    Tweens::FloatTo([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f).OnComplete([&] {
        done = true;
    });
    Tweens::MoveTo(kept->GetTransform(), {0, 5, 0}, 0.5f);
    Step(2);
    // An empty next scene, whatever the installed builder reads (this engine's builder only).
    SceneManager::SetSceneBuilder([](const std::string&, Scene&, std::string&) { return true; });
    std::string error;
    const bool loaded = SceneManager::LoadSceneNow("Next", &error);
    ASSERT_TRUE(loaded) << error;
    // Read after the load, so any later write by the ended change would show as a difference.
    const float valueAtLoad = *value;
    Step(60);
    EXPECT_FALSE(done);
    EXPECT_EQ(*value, valueAtLoad);
    EXPECT_EQ(kept->GetTransform().GetPosition(), Vector3(0, 5, 0));
}

TEST_F(TweenRules, ZeroDurationLandsAtOnceOnItsFirstStep) {
    Transform& t = Make("T");
    bool done = false;
    Tweens::MoveTo(t, {3, 0, 0}, 0.0f).OnComplete([&] { done = true; });
    // Even with no duration, nothing happens inside the call itself. This leaves time to attach
    // the completion before the first step.
    EXPECT_FALSE(done);
    Step(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(t.GetPosition(), Vector3(3, 0, 0));
}

} // namespace
} // namespace engine
