/*
 * Checks that her eyes turn to the main camera while it is less than forty degrees off her head's
 * forward axis, and go back to their rest rotation at forty degrees or while the cat is in a box.
 * The fixture frees the camera from its brain and its parent, so it stays where a test puts it.
 * Rest is compared in local rotations, looking in world directions.
 */
#include "engine/animation/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/game/granny/GrannyTest.h"

using namespace engine;

namespace {

// She stands still facing +z; the main camera is placed by hand around her head.
class EyesTest : public GrannyTest {
protected:
    // With the preference left unset she stays where she is, so points worked out from her head
    // stay valid over the seconds stepped.
    bool TutorialComplete() const override { return false; }
    void SetUp() override {
        GrannyTest::SetUp();
        HoldCat(kCatStart);
        Camera* camera = Camera::GetMain();
        ASSERT_NE(camera, nullptr);
        // Both the brain and a parent could move the camera again during a frame, so it is cut off
        // from both.
        camera->GetComponent<CameraBrain>()->SetEnabled(false);
        camera->GetTransform().SetParent(nullptr);
        Step();
    }
    Transform& Head() const { return *GrannyAnimator().GetBoneTransform(HumanBone::Head); }
    Transform& LeftEye() const { return *Granny().leftEye; }
    Transform& RightEye() const { return *Granny().rightEye; }
    void PutCamera(Vector3 position) const { Camera::GetMain()->GetTransform().SetPosition(position); }
    /// Degrees between an eye's line of sight and the way to the camera.
    float EyeOffCamera(const Transform& eye) const {
        return Vector3::Angle(eye.GetForward(),
                              Camera::GetMain()->GetTransform().GetPosition() - eye.GetPosition());
    }
};

TEST_F(EyesTest, EyesFollowACameraInsideFortyDegreesAndGoBackToRestAtForty) {
    const Quaternion leftRest = LeftEye().GetLocalRotation();
    const Quaternion rightRest = RightEye().GetLocalRotation();
    EXPECT_EQ(Granny().leftEyeRot, leftRest);
    EXPECT_EQ(Granny().rightEyeRot, rightRest);

    // The angle is set up at the head, but each eye aims from its own position, so the result is
    // measured per eye.
    PutCamera(AtExactAngle(Head().GetPosition(), Head().GetForward(), 39.0f, 2.0f));
    StepSeconds(2.0f);
    EXPECT_LT(EyeOffCamera(LeftEye()), 0.5f);
    EXPECT_LT(EyeOffCamera(RightEye()), 0.5f);
    // Shows that the eye really turned, and was not near the camera's direction from the start.
    EXPECT_GT(Quaternion::Angle(LeftEye().GetLocalRotation(), leftRest), 30.0f);

    // AtExactAngle gives forty or the nearest angle above, not below, so this point falls on the
    // resting side of the limit.
    PutCamera(AtExactAngle(Head().GetPosition(), Head().GetForward(), 40.0f, 2.0f));
    StepSeconds(2.0f);
    EXPECT_LT(Quaternion::Angle(LeftEye().GetLocalRotation(), leftRest), 0.1f);
    EXPECT_LT(Quaternion::Angle(RightEye().GetLocalRotation(), rightRest), 0.1f);
}

TEST_F(EyesTest, EyesRestWhileTheCatIsInABox) {
    const Quaternion leftRest = LeftEye().GetLocalRotation();
    // 0.5 across and 2 ahead is about 14 degrees, well inside forty, so only the box can send the
    // eyes back.
    PutCamera(Head().GetPosition() + Vector3(0.5f, 0.0f, 2.0f));
    StepSeconds(1.0f);
    EXPECT_GT(Quaternion::Angle(LeftEye().GetLocalRotation(), leftRest), 5.0f);
    Cat().SetInBox(true);
    StepSeconds(2.0f);
    EXPECT_LT(Quaternion::Angle(LeftEye().GetLocalRotation(), leftRest), 0.1f);
}

TEST_F(EyesTest, EyesTurnByAFractionOfFiveTimesTheFrameTime) {
    PutCamera(Head().GetPosition() + Vector3(1.0f, 0.0f, 2.0f));
    const Quaternion before = LeftEye().GetRotation();
    const Quaternion look =
        Quaternion::LookRotation(Camera::GetMain()->GetTransform().GetPosition() - LeftEye().GetPosition());
    Step();
    // Both ends are taken before the frame, as one step blends from the old rotation. At 60 frames
    // a second the fraction is 5/60, about 0.083 of the way.
    const Quaternion expected = Quaternion::Lerp(before, look, 5.0f * kDt);
    EXPECT_LT(Quaternion::Angle(LeftEye().GetRotation(), expected), 0.01f);
}

} // namespace
