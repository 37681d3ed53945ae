// The dress's tear and the pillow's bounce: timed changes with their easing and completion.

#include <cmath>
#include <string>

#include "Scripts/objects/Dress.h"
#include "Scripts/objects/Pillow.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Easing.h"
#include "tests/game/objects/MemberScenes.h"
#include "tests/game/objects/ObjectTest.h"

using namespace engine;

namespace {

class TearAndBounceTest : public ObjectTest {
protected:
    // Frame clock seconds since the change started (its first step, in the next frame, counts that frame).
    float Since(float start) const { return Time::GetTime() - start; }
};

TEST_F(TearAndBounceTest, TheDressTearsToFullOverHalfASecondEasedInAndOut) {
    ASSERT_TRUE(LoadObjects(member_scenes::DressScene()));
    Step();
    auto& mesh = Get<SkinnedMeshRenderer>("Dress");
    // A weight other than zero shows that the tear starts from the present value: half way, at
    // 0.25 s, the weight is 20 + 80 * 0.5 = 60.
    mesh.SetBlendShapeWeight(0, 20.0f);
    // Taken before the action, so the first frame after it already counts as elapsed time.
    const float start = Time::GetTime();
    Get<Dress>("Dress").ActWithObject();
    EXPECT_EQ(Plays("dressRipping"), 1);
    // The sound comes from a separate one-shot object placed at the dress, not from a source on
    // the dress itself.
    EXPECT_EQ(GetSounds().GetPlays().back().objectName, "One shot audio");
    EXPECT_LT(Vector3::Distance(GetSounds().GetPlays().back().position, {0.0f, 0.7f, 1.0f}), 1e-4f);

    // Stops before the tear's half second is over. The 0.2 s that follow carry it past its end,
    // where the weight must be exactly 100.
    while (Since(start) < 0.4f) {
        Step();
        const float t = std::min(1.0f, Since(start) / Dress::kTearDuration);
        const float expected = 20.0f + 80.0f * Easing::Evaluate(Ease::InOutQuad, t);
        // The tolerance is 2% of the 80 points travelled, which is 1.6.
        ASSERT_NEAR(mesh.GetBlendShapeWeight(0), expected, 80.0f * 0.02f) << "at " << Since(start) << " s";
    }
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(0), 100.0f);

    // This tear runs from 100 to 100, so the mesh cannot show it and only the second sound does.
    Get<Dress>("Dress").ActWithObject();
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(0), 100.0f);
    EXPECT_EQ(Plays("dressRipping"), 2) << "a second action tears again, with its sound";
}

TEST_F(TearAndBounceTest, ThePillowSwellsShrinksBackAndBurstsIntoFeathers) {
    ASSERT_TRUE(LoadObjects(member_scenes::PillowScene()));
    Step();
    auto& pillow = Get<Pillow>("Pillow");
    // Read before the action, because the peak and the return are both measured against it.
    const Vector3 scale = Find("Pillow")->GetTransform().GetLocalScale();
    pillow.ActWithObject();
    Step();
    EXPECT_EQ(Plays("pillowRip"), 1);
    EXPECT_LT(Vector3::Distance(GetSounds().GetPlays().back().position, {0.0f, 0.5f, 1.0f}), 1e-4f)
        << "played at the pillow";

    float top = 0.0f;
    // The mesh is hidden when the bounce completes, and that ends the loop. The clock limit keeps
    // the test from hanging if this never happens.
    while (pillow.rippingMesh->IsEnabled() && Time::GetTime() < 2.0f) {
        // Keeps the largest scale seen, as a ratio to the starting one. It is sampled once a frame
        // and the true peak can fall between two frames, hence the tolerance of 0.01 below.
        top = std::max(top, Find("Pillow")->GetTransform().GetLocalScale().x / scale.x);
        EXPECT_FALSE(Get<ParticleSystem>("Pillow/Feathers").IsPlaying()) << "the feathers wait for the end";
        Step();
    }
    EXPECT_NEAR(top, 1.2f, 0.01f);
    EXPECT_FALSE(pillow.rippingMesh->IsEnabled());
    EXPECT_TRUE(Get<ParticleSystem>("Pillow/Feathers").IsPlaying());
    EXPECT_NEAR(Find("Pillow")->GetTransform().GetLocalScale().x, scale.x, 1e-5f);
}

TEST_F(TearAndBounceTest, TheBounceEasesOutOnTheWayUpAndInOnTheWayDown) {
    ASSERT_TRUE(LoadObjects(member_scenes::PillowScene()));
    auto& pillow = Get<Pillow>("Pillow");
    // Round numbers make the curve easy to follow: the scale goes from 1 to 2 in the first half
    // second and back to 1 in the second.
    pillow.duration = 1.0f;
    pillow.scaleMultiplier = 2.0f;
    Step();
    const float start = Time::GetTime();
    const float baseX = Find("Pillow")->GetTransform().GetLocalScale().x;
    // Called directly, so that just the bounce is measured and not the rest of the action.
    pillow.PlayBounceAnimation();
    // A quarter of the way: out-quad has gone three quarters of its half, in-quad a quarter of its.
    StepSeconds(0.25f);
    // At 0.25 s the way up is half over in time and out-quad gives 0.75, so the scale is about
    // 1.75. The real clock is used, since the frames need not add up to exactly 0.25 s.
    EXPECT_NEAR(Find("Pillow")->GetTransform().GetLocalScale().x / baseX,
                1.0f + Easing::Evaluate(Ease::OutQuad, Since(start) / 0.5f), 0.005f);
    StepSeconds(0.5f);
    // At 0.75 s the way down is half over and in-quad gives 0.25, so the scale is 2 - 0.25 = 1.75
    // again.
    EXPECT_NEAR(Find("Pillow")->GetTransform().GetLocalScale().x / baseX,
                2.0f - Easing::Evaluate(Ease::InQuad, (Since(start) - 0.5f) / 0.5f), 0.005f);
}

TEST_F(TearAndBounceTest, ASecondBounceStartsFromTheScaleOfThatMoment) {
    ASSERT_TRUE(LoadObjects(member_scenes::PillowScene()));
    auto& pillow = Get<Pillow>("Pillow");
    Step();
    const float baseX = Find("Pillow")->GetTransform().GetLocalScale().x;
    pillow.ActWithObject();
    StepSeconds(0.05f);
    const float midX = Find("Pillow")->GetTransform().GetLocalScale().x;
    // More than 5% above the base, while the final check allows 2%, so an end at midX cannot be
    // confused with an end at the base.
    ASSERT_GT(midX, baseX * 1.05f);
    pillow.ActWithObject();
    StepSeconds(1.0f);
    // Both bounces run to their ends; the later one, which began at midX, lands last and wins.
    EXPECT_NEAR(Find("Pillow")->GetTransform().GetLocalScale().x, midX, 0.02f * baseX);
    // The pillow does not block an action during its bounce: both actions have sent their report.
    EXPECT_EQ(GetAnalytics().Count(AnalyticsService::A, AnalyticsCall::CustomEvent), 2);
}

} // namespace
