/*
 * Checks a camera's conversions between world and screen against values worked out by hand,
 * against each other and against its matrices, then checks which camera counts as main and which
 * one draws. Screen points have their origin at the bottom left, and their z is the depth along
 * the view axis in world units. Pose, field of view and screen size are read when a conversion is
 * called, so tests change them between calls without stepping the engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// tan(30 degrees) and the 1280 x 720 aspect, for the hand-computed values below.
constexpr float kTan30 = 0.57735027f;
constexpr float kAspect = 1280.0f / 720.0f;
// Loose enough for the hand-computed pixel values, which are rounded to three decimals.
constexpr float kTol = 1e-3f;

// Compares each component on its own. A failure is reported at these lines and not at the
// caller's, so look at the printed values to find the case.
void ExpectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

class CameraTest : public ::testing::Test {
protected:
    // Places and tags the object before adding the camera. The default tag makes it a candidate
    // for GetMain; pass another one to keep it out.
    Camera* MakeCamera(Vector3 position, Quaternion rotation, const char* tag = "MainCamera") {
        GameObject* o = GameObject::Create("Camera");
        o->SetTag(tag);
        o->GetTransform().SetPosition(position);
        o->GetTransform().SetRotation(rotation);
        return o->AddComponent<Camera>();
    }

    Engine engine;
};

TEST_F(CameraTest, WorldToScreenPointMatchesHandComputedValues) {
    Camera* cam = MakeCamera({0, 0, 0}, Quaternion::Identity());
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {640, 360, 10});
    // x: 640 + 640 * 1 / (10 tan30 aspect) = 702.354
    ExpectNear(cam->WorldToScreenPoint({1, 0, 10}), {640 + 640 / (10 * kTan30 * kAspect), 360, 10});
    // The same point against a plain number, so that a slip in the formula above cannot hide: 10 *
    // 0.57735 * 1.77778 = 10.264, and 640 / 10.264 = 62.354.
    ExpectNear(cam->WorldToScreenPoint({1, 0, 10}), {702.354f, 360, 10});
    // y: 360 + 360 * 2 / (5 tan30) = 609.415
    ExpectNear(cam->WorldToScreenPoint({0, 2, 5}), {640, 609.415f, 5});
    // Behind the camera the depth is negative and x, y come out mirrored.
    ExpectNear(cam->WorldToScreenPoint({1, 1, -10}), {577.646f, 360 - 360 / (10 * kTan30), -10});
    // The depth is along the view axis, not the distance.
    EXPECT_NEAR(cam->WorldToScreenPoint({3, 4, 2}).z, 2.0f, 1e-6f);
    // A point in the camera's plane stays finite.
    const Vector3 flat = cam->WorldToScreenPoint({1, 0, 0});
    // At depth 0 a bare perspective divide would be a division by zero and give infinity.
    EXPECT_TRUE(std::isfinite(flat.x) && std::isfinite(flat.y));
    EXPECT_EQ(flat.z, 0.0f);
}

TEST_F(CameraTest, WorldToScreenPointFollowsTheCameraPoseAndFieldOfView) {
    // Yaw 90: the camera looks along +x, its right is -z.
    Camera* cam = MakeCamera({1, 2, 3}, Quaternion::Euler(0, 90, 0));
    // Ten units along +x from the camera at (1, 2, 3), so straight ahead and at the centre.
    ExpectNear(cam->WorldToScreenPoint({11, 2, 3}), {640, 360, 10});
    ExpectNear(cam->WorldToScreenPoint({11, 3, 3}), {640, 360 + 360 / (10 * kTan30), 10});
    // One unit less in z is one unit to the right, which gives the same x as in the unrotated
    // case.
    ExpectNear(cam->WorldToScreenPoint({11, 2, 2}), {702.354f, 360, 10});

    cam->fieldOfView = 90; // tan 45 = 1
    // With tan = 1 a unit up at depth 10 covers 360 / 10 = 36 pixels, hence 396.
    ExpectNear(cam->WorldToScreenPoint({11, 3, 3}), {640, 396, 10});

    Screen::SetSize(1000, 500);
    EXPECT_FLOAT_EQ(cam->GetAspect(), 2.0f);
    ExpectNear(cam->WorldToScreenPoint({11, 2, 3}), {500, 250, 10});
    // The field of view is still 90, so only the aspect of 2 remains in the divisor: 500 + 500 /
    // 20 = 525.
    ExpectNear(cam->WorldToScreenPoint({11, 2, 2}), {500 + 500 / (10 * 2.0f), 250, 10});
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlane) {
    Camera* cam = MakeCamera({0, 0, 0}, Quaternion::Identity());
    cam->nearClipPlane = 0.3f;
    Ray centre = cam->ScreenPointToRay(Vector2(640, 360));
    ExpectNear(centre.origin, {0, 0, 0.3f}, 1e-6f);
    ExpectNear(centre.direction, {0, 0, 1}, 1e-6f);

    // The top-right corner: view direction (tan30 * aspect, tan30, 1).
    Ray corner = cam->ScreenPointToRay(Vector2(1280, 720));
    const Vector3 d{kTan30 * kAspect, kTan30, 1.0f};
    // The origin lies at depth 0.3, not at distance 0.3: d has z = 1, so scaling it by 0.3 reaches
    // the near plane at about (0.308, 0.173, 0.3).
    ExpectNear(corner.origin, d * 0.3f, 1e-5f);
    ExpectNear(corner.direction, d.Normalized(), 1e-5f);

    // Moved and turned: the ray goes the camera's way from its near plane.
    cam->GetTransform().SetPosition({5, 1, 0});
    cam->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    Ray turned = cam->ScreenPointToRay(Vector3(640, 360, 0));
    // The near plane is 0.3 ahead along +x, so x = 5 + 0.3.
    ExpectNear(turned.origin, {5.3f, 1, 0}, 1e-5f);
    ExpectNear(turned.direction, {1, 0, 0}, 1e-5f);
}

TEST_F(CameraTest, ConversionsAndMatricesAgree) {
    Camera* cam = MakeCamera({2, -1, 4}, Quaternion::Euler(20, -35, 5));
    const Vector2 screenPoints[] = {{0, 0}, {640, 360}, {1280, 720}, {100.5f, 600.25f}};
    for (Vector2 s : screenPoints) {
        const Ray ray = cam->ScreenPointToRay(s);
        // The distance of 7 is arbitrary, since points along one ray share the same pixel. The
        // next conversion differs: its 12.5 is a depth and has to come back unchanged.
        const Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(7.0f));
        EXPECT_NEAR(back.x, s.x, 2e-3f);
        EXPECT_NEAR(back.y, s.y, 2e-3f);
        const Vector3 world = cam->ScreenToWorldPoint({s.x, s.y, 12.5f});
        ExpectNear(cam->WorldToScreenPoint(world), {s.x, s.y, 12.5f}, 2e-3f);
    }
    // What the renderer's matrices make of a point is what WorldToScreenPoint says.
    const Vector3 p{3, 0.5f, 15};
    const Vector3 clip = (cam->GetProjectionMatrix() * cam->GetWorldToCameraMatrix()).MultiplyPoint(p);
    const Vector3 screen = cam->WorldToScreenPoint(p);
    // Maps the range -1 to 1 onto pixels: -1 gives 0, 0 gives 640 and 1 gives 1280.
    EXPECT_NEAR((clip.x + 1) * 0.5f * 1280, screen.x, 1e-2f);
    EXPECT_NEAR((clip.y + 1) * 0.5f * 720, screen.y, 1e-2f);
    // View space has +z pointing forward here, so its z equals the screen depth without a change
    // of sign.
    EXPECT_NEAR(cam->GetWorldToCameraMatrix().MultiplyPoint3x4(p).z, screen.z, 1e-4f);
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::GetMain(), nullptr);
    Camera* untagged = MakeCamera({}, {}, "Untagged");
    EXPECT_EQ(Camera::GetMain(), nullptr);
    Camera* first = MakeCamera({}, {});
    Camera* second = MakeCamera({}, {});
    EXPECT_EQ(Camera::GetMain(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::GetMain(), second);
    // Enabling again restores the first camera's place ahead of the second, so the order does not
    // follow the latest enabling.
    first->SetEnabled(true);
    EXPECT_EQ(Camera::GetMain(), first);
    first->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::GetMain(), second);
    // No step follows, so a destroyed camera must drop out of the lookup at once.
    Object::Destroy(&second->GetGameObject());
    EXPECT_EQ(Camera::GetMain(), nullptr);
    // The tag is looked up at each call, so a camera retagged after its creation is found too.
    untagged->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::GetMain(), untagged);
}

TEST_F(CameraTest, TheScreenIsDrawnThroughTheEnabledCameraOfHighestDepth) {
    EXPECT_EQ(Camera::GetRendering(), nullptr);
    Camera* untagged = MakeCamera({}, {}, "Untagged");
    EXPECT_EQ(Camera::GetRendering(), untagged) << "without a main camera any enabled one draws";
    Camera* main = MakeCamera({}, {});
    EXPECT_EQ(Camera::GetRendering(), main) << "among equal depths the main camera draws";
    Camera* stage = MakeCamera({}, {}, "Untagged");
    // A higher depth wins over the main camera's tag, which decides only between equal depths.
    stage->depth = 1.0f;
    EXPECT_EQ(Camera::GetRendering(), stage);
    stage->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::GetRendering(), main);
    stage->GetGameObject().SetActive(true);
    main->depth = 2.0f;
    EXPECT_EQ(Camera::GetRendering(), main);
    // Leaves stage at depth 1 and the untagged camera at the default depth, where the higher one
    // draws.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::GetRendering(), stage);
}

} // namespace
} // namespace engine
