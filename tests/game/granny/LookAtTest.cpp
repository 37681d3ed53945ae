/*
 * Checks where her head points after the animator's IK pass: just below the cat's look point
 * during a chase or a fist threat, straight ahead otherwise. Frames without time let that pass run
 * without her walking, so the angles are measured from a fixed place.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "tests/game/granny/GrannyTest.h"

using namespace engine;

namespace {

class LookAtTest : public GrannyTest {
protected:
    bool TutorialComplete() const override { return false; }
    Transform& Head() const { return *GrannyAnimator().GetBoneTransform(HumanBone::Head); }
    /// Degrees between her head's forward axis and the way to `point`.
    float HeadOff(Vector3 point) const {
        return Vector3::Angle(Head().GetForward(), point - Head().GetPosition());
    }
};

TEST_F(LookAtTest, DuringAChaseHerHeadTurnsToJustBelowTheLookPoint) {
    // 45 degrees to her right, far enough that a turned head cannot be mistaken for one looking
    // ahead.
    HoldCat({2.0f, 0.0f, 2.0f});
    Step();
    EXPECT_LT(Vector3::Angle(Head().GetForward(), Vector3::Forward()), 1e-3f);

    Granny().HitByCat();
    StepExactly(0.0f); // the IK pass runs; nothing walks
    const Vector3 target = Granny().lookPoint->GetPosition() - Vector3(0.0f, 0.4f, 0.0f);
    EXPECT_LT(HeadOff(target), 1.0f);
}

TEST_F(LookAtTest, OutsideAChaseSheLooksStraightAhead) {
    HoldCat({2.0f, 0.0f, 2.0f});
    Granny().CallGranny({2.0f, 0.0f, 2.0f}); // a call without a spotted cat
    StepExactly(0.0f);
    EXPECT_LT(Vector3::Angle(Head().GetForward(), GrannyTransform().GetForward()), 1e-3f);
}

TEST_F(LookAtTest, DuringTheFistThreatSheLooksAtTheCatWithoutAChase) {
    HoldCat({2.0f, 0.0f, 2.0f});
    // Set by hand, because no hit or sighting has given her a cat here and the look must work
    // without a chase.
    Granny().cat = &Cat().GetGameObject();
    GrannyAnimator().SetTrigger("fistthreat");
    Step();
    ASSERT_TRUE(InState("FistThreat"));
    EXPECT_FALSE(Granny().chasingCat);
    // The first frame brought her into the state; this one runs the IK pass with the state already
    // current.
    StepExactly(0.0f);
    const Vector3 target = Granny().lookPoint->GetPosition() - Vector3(0.0f, 0.4f, 0.0f);
    EXPECT_LT(HeadOff(target), 1.0f);
}

} // namespace
