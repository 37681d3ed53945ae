/*
 * Builds a main camera with a brain, adds virtual cameras of chosen priority and steps the engine
 * to see which one goes live and where the main camera ends up. Priority changes take effect at
 * the next step, when the brain cuts or starts a blend and then writes position, rotation and
 * field of view to the real camera. Step lengths are chosen so that blend fractions can be worked
 * out by hand. The noise tests read the shake back as the angle between the camera's rotation and
 * identity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

/// Moves a transform in LateUpdate, as the first-person controller turns the camera pivot.
class LateMover : public Behaviour {
public:
    // The position applied in the next LateUpdate; tests change it between steps.
    Vector3 target;
    void LateUpdate() override { GetTransform().SetPosition(target); }
};

class CameraRigTest : public ::testing::Test {
protected:
    // The engine member is initialized before this body runs, so the objects created here have an
    // engine to live in.
    CameraRigTest() {
        GameObject* main = GameObject::Create("Main Camera");
        main->SetTag("MainCamera");
        camera = main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
    }

    // Creates a virtual camera with its noise silenced. With both gains at 0 the main camera
    // should take exactly this pose, so tests can compare positions without allowing for shake.
    VirtualCamera* MakeVirtual(const char* name, int priority, Vector3 position, float yaw = 0,
                               float fov = 60) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform().SetPosition(position);
        o->GetTransform().SetRotation(Quaternion::Euler(0, yaw, 0));
        auto* vcam = o->AddComponent<VirtualCamera>();
        vcam->priority = priority;
        vcam->fieldOfView = fov;
        CameraNoise* noise = o->AddComponent<CameraNoise>();
        noise->amplitudeGain = 0;
        noise->frequencyGain = 0;
        return vcam;
    }

    Vector3 Position() const { return camera->GetTransform().GetPosition(); }

    Engine engine;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, TheHighestPriorityIsLiveAndTheBrainPlacesTheMainCamera) {
    MakeVirtual("Low", 5, {1, 0, 0});
    VirtualCamera* high = MakeVirtual("High", 10, {0, 2, 0}, 90, 45);
    engine.Step(1.0f / 60);
    EXPECT_EQ(brain->GetLiveCamera(), high);
    EXPECT_FALSE(brain->IsBlending()) << "the first live camera of a scene is shown at once";
    EXPECT_EQ(Position(), Vector3(0, 2, 0));
    // Compares by angle, since the rotation may differ from the expected one in the last digits
    // after passing through the brain.
    EXPECT_LT(Quaternion::Angle(camera->GetTransform().GetRotation(), Quaternion::Euler(0, 90, 0)), 1e-3f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45);
}

TEST_F(CameraRigTest, PriorityTiesGoToTheFirstListedAtStartThenToTheMostRecentlyRaised) {
    VirtualCamera* follow = MakeVirtual("PlayerFollowCamera", 10, {0, 0, 0});
    VirtualCamera* box1 = MakeVirtual("Box1", 10, {1, 0, 0});
    VirtualCamera* box2 = MakeVirtual("Box2", 0, {2, 0, 0});
    // Without a blend the main camera jumps to the winner in the same step, which the position
    // check further down depends on.
    brain->defaultBlendTime = 0;
    engine.Step(1.0f / 60);
    EXPECT_EQ(brain->GetLiveCamera(), follow) << "equal at scene start: the first listed";

    box2->SetPriority(10);
    engine.Step(1.0f / 60);
    EXPECT_EQ(brain->GetLiveCamera(), box2) << "raised most recently";

    // The field goes from 10 to 0 and back within one frame. The next step finds the value it
    // already knew, so box1 does not count as raised and box2 keeps the tie.
    box1->priority = 0; // written directly, as game code may
    box1->priority = 10;
    engine.Step(1.0f / 60);
    EXPECT_EQ(brain->GetLiveCamera(), box2) << "a write back to the same value is no change";

    box1->priority = 11;
    engine.Step(1.0f / 60);
    EXPECT_EQ(brain->GetLiveCamera(), box1);
    // At 10 box1 ties with follow and box2. Its drop from 11 is the latest change, so a lowered
    // camera wins a tie just as a raised one does.
    box1->priority = 10;
    engine.Step(1.0f / 60);
    EXPECT_EQ(brain->GetLiveCamera(), box1) << "lowered to a tie, it still changed last";

    // Every camera to 0, in list order, the way a switch to an unknown camera name does.
    for (VirtualCamera* c : {follow, box1, box2}) {
        // These changes fall within one frame, so the order of the SetPriority calls has to decide
        // the tie and not merely the frame in which the change was seen.
        c->SetPriority(0);
    }
    engine.Step(1.0f / 60);
    EXPECT_EQ(brain->GetLiveCamera(), box2) << "the last to reach 0 wins the tie";
    EXPECT_EQ(Position(), Vector3(2, 0, 0));

    // Leaves follow and box1 tied at 0. Box1 was set after follow in the loop above, so it is next
    // in line.
    box2->SetEnabled(false);
    engine.Step(1.0f / 60);
    EXPECT_EQ(brain->GetLiveCamera(), box1) << "a disabled camera is never live";
}

// With a blend of 1 s and steps of 0.25 s, frame i shows the blend at t = i / 4. For frame 1 the
// ease is 0.0625 * 2.5 = 0.15625, which gives x = 10 * 0.15625 = 1.5625, yaw = 90 * 0.15625 =
// 14.0625 and a field of view of 60 - 20 * 0.15625 = 56.875.
TEST_F(CameraRigTest, AChangeBlendsPositionRotationAndLensWithEaseInOut) {
    VirtualCamera* a = MakeVirtual("A", 10, {0, 0, 0}, 0, 60);
    VirtualCamera* b = MakeVirtual("B", 0, {10, 0, 0}, 90, 40);
    brain->SetDefaultBlendTime(1.0f);
    const float dt = 0.25f;
    engine.Step(dt);
    ASSERT_EQ(brain->GetLiveCamera(), a);

    b->SetPriority(20);
    struct Expected {
        float x;
        float yaw;
        float fov;
    };
    // ease(t) = t^2 (3 - 2t): 0, 0.15625, 0.5, 0.84375, 1.
    const std::vector<Expected> frames = {
        {0, 0, 60}, {1.5625f, 14.0625f, 56.875f}, {5, 45, 50}, {8.4375f, 75.9375f, 43.125f}, {10, 90, 40}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The step that notices the change shows t = 0, still A's view, though B already counts as
        // live.
        engine.Step(dt);
        EXPECT_EQ(brain->GetLiveCamera(), b);
        EXPECT_NEAR(Position().x, frames[i].x, 1e-4f) << "frame " << i;
        EXPECT_NEAR(camera->GetTransform().GetEulerAngles().y, frames[i].yaw, 1e-2f) << "frame " << i;
        EXPECT_NEAR(camera->fieldOfView, frames[i].fov, 1e-4f) << "frame " << i;
        // Still blending in frames 0 to 3; frame 4 reaches t = 1 and ends the blend.
        EXPECT_EQ(brain->IsBlending(), i + 1 < frames.size()) << "frame " << i;
    }
}

TEST_F(CameraRigTest, ABlendTimeOfZeroCuts) {
    MakeVirtual("A", 10, {0, 0, 0});
    VirtualCamera* b = MakeVirtual("B", 0, {10, 0, 0}, 0, 30);
    brain->defaultBlendTime = 0.5f;
    engine.Step(1.0f / 60);
    // The time in force when the change is noticed is the one that counts, so the earlier 0.5 has
    // no effect on this switch.
    brain->SetDefaultBlendTime(0);
    b->SetPriority(10);
    b->SetPriority(11);
    engine.Step(1.0f / 60);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Position(), Vector3(10, 0, 0));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
}

// The first blend is interrupted at x = 5. The new one runs from (5, 0, 0) to C at (0, 10, 0), and
// half-way, where the ease is also 0.5, the view is at (2.5, 5, 0).
TEST_F(CameraRigTest, AChangeDuringABlendStartsFromWhereTheViewIs) {
    MakeVirtual("A", 10, {0, 0, 0});
    VirtualCamera* b = MakeVirtual("B", 0, {10, 0, 0});
    VirtualCamera* c = MakeVirtual("C", 0, {0, 10, 0});
    brain->defaultBlendTime = 1.0f;
    engine.Step(0.5f);
    b->SetPriority(20);
    engine.Step(0.5f); // start
    engine.Step(0.5f); // half-way: x = 5
    ASSERT_NEAR(Position().x, 5, 1e-4f);
    c->SetPriority(30);
    // The first step of the new blend has t = 0, so the view must not jump back to A or on to B.
    engine.Step(0.5f);
    EXPECT_NEAR(Position().x, 5, 1e-4f) << "the new blend starts from the interrupted view";
    engine.Step(0.5f);
    EXPECT_NEAR(Position().x, 2.5f, 1e-4f);
    EXPECT_NEAR(Position().y, 5, 1e-4f);
}

TEST_F(CameraRigTest, AFollowingCameraTakesItsTargetsPoseAfterLateUpdate) {
    GameObject* pivot = GameObject::Create("CameraPivot");
    auto* mover = pivot->AddComponent<LateMover>();
    pivot->GetTransform().SetRotation(Quaternion::Euler(15, 30, 0));
    VirtualCamera* vcam = MakeVirtual("PlayerFollowCamera", 10, {0, 0, 0});
    // The followed pose replaces the virtual camera's own, here the origin with no turn.
    vcam->follow = &pivot->GetTransform();
    mover->target = {3, 1.5f, -2};
    engine.Step(1.0f / 60);
    EXPECT_EQ(Position(), Vector3(3, 1.5f, -2));
    EXPECT_LT(Quaternion::Angle(camera->GetTransform().GetRotation(), Quaternion::Euler(15, 30, 0)), 1e-3f);
    // If the brain ran before LateUpdate, the view would lag one frame behind and still show x =
    // 3.
    mover->target = {4, 1.5f, -2};
    engine.Step(1.0f / 60);
    EXPECT_EQ(Position(), Vector3(4, 1.5f, -2)) << "the same frame's LateUpdate is seen";
}

TEST_F(CameraRigTest, NoiseShakesSmoothlyAndTheSameEveryRun) {
    VirtualCamera* vcam = MakeVirtual("PlayerFollowCamera", 10, {0, 1, 0});
    CameraNoise* noise = vcam->GetNoise();
    ASSERT_NE(noise, nullptr);
    // Both gains are 0 in this step, so it must leave the rotation alone and add nothing to the
    // noise clock checked below.
    engine.Step(1.0f / 60);
    EXPECT_EQ(camera->GetTransform().GetRotation(), Quaternion::Identity()) << "gains 0: no shake";

    noise->frequencyGain = 1;
    noise->amplitudeGain = 5;
    std::vector<float> angles;
    for (int i = 0; i < 120; ++i) {
        engine.Step(1.0f / 60);
        angles.push_back(Quaternion::Angle(camera->GetTransform().GetRotation(), Quaternion::Identity()));
    }
    float largest = 0;
    float largestStep = 0;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        largest = std::max(largest, angles[i]);
        if (i > 0)
            largestStep = std::max(largestStep, std::abs(angles[i] - angles[i - 1]));
    }
    // Combines the three per-axis amplitudes into one bound: the root of 0.16 + 0.16 + 0.04 is
    // 0.6, times the gain of 5 gives 3.
    const float bound = 5 * std::sqrt(0.4f * 0.4f + 0.4f * 0.4f + 0.2f * 0.2f);
    EXPECT_GT(largest, 0.2f) << "it shakes";
    EXPECT_LE(largest, bound + 1e-3f) << "within the profile's amplitude";
    EXPECT_LT(largestStep, 0.5f) << "smoothly";
    EXPECT_EQ(Position(), Vector3(0, 1, 0)) << "the default profile turns, it does not move";

    // The shake depends only on the noise clock: the same run gives the same shake.
    const float phase = noise->GetPhase();
    // 121 steps have run but only the 120 with a frequency gain of 1 count, so the phase is 2 *
    // frequency.
    EXPECT_NEAR(phase, 120 * noise->frequency / 60.0f, 1e-3f);
    noise->amplitudeGain = 0;
    noise->frequencyGain = 0;
    // The phase is well past 0 by now, so the still camera comes from the amplitude gain and not
    // from a clock at its start.
    engine.Step(1.0f / 60);
    EXPECT_EQ(camera->GetTransform().GetRotation(), Quaternion::Identity()) << "back to 0: still";
}

TEST(CameraNoise, IsAFunctionOfItsClock) {
    Engine engine;
    auto* a = GameObject::Create("A")->AddComponent<CameraNoise>();
    auto* b = GameObject::Create("B")->AddComponent<CameraNoise>();
    // 50 advances of 0.01 add up to the single 0.5 given to b. The tolerances cover the rounding
    // of the repeated sum.
    for (int i = 0; i < 50; ++i) {
        a->Advance(0.01f);
    }
    b->Advance(0.5f);
    EXPECT_NEAR(a->GetPhase(), b->GetPhase(), 1e-4f);
    EXPECT_NEAR(a->GetRotationOffset().x, b->GetRotationOffset().x, 1e-3f);
    EXPECT_NEAR(a->GetRotationOffset().y, b->GetRotationOffset().y, 1e-3f);
}

} // namespace
} // namespace engine
