/*
 * Checks the layout arithmetic of RectTransform and the conversion of screen points into a
 * rectangle's local space. Positions follow from the parent's rectangle, the anchors, the anchored
 * position and the pivot, and the tests write one of these and read back the others. The screen is
 * 1280 x 720 at first, with y pointing up and the origin at the bottom left, so the centre is
 * (640, 360). A change of screen size is followed by a Step before the results are read.
 * Conversions without a camera work in pixels, and those with one cast through the rectangle's
 * plane.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::testing {
namespace {

TEST(RectTransform, AnOverlayCanvasCoversTheScreenWithItsPivotAtTheCentre) {
    UiScene ui;
    RectTransform* root = ui.canvas->GetRectTransform();
    ASSERT_NE(root, nullptr);
    // The rectangle is given relative to its pivot, so a centred pivot on a 1280 pixel width
    // starts at -640.
    EXPECT_EQ(root->GetRect(), Rect(-640, -360, 1280, 720));
    EXPECT_EQ(root->GetPosition(), Vector3(640, 360, 0));
    EXPECT_EQ(ui.canvas->GetWorldCamera(), nullptr);
}

TEST(RectTransform, AnchoredAndWorldPositionsAgree) {
    UiScene ui;
    // Anchored at the bottom-left: the anchored position is in pixels from the screen's corner.
    RectTransform* mark = ui.AddRect("Mark", {100.5f, 37.25f}, {40, 40}, nullptr, {0, 0});
    // Halves and quarters are exact in floating point, so exact comparison is fair here.
    EXPECT_EQ(mark->GetPosition(), Vector3(100.5f, 37.25f, 0));

    mark->SetPosition({300.25f, 200.5f, 4.5f});
    EXPECT_EQ(mark->GetAnchoredPosition(), Vector2(300.25f, 200.5f))
        << "a world write moves the anchored position";
    // The depth is kept beside the flat anchored position, so a world write followed by a read
    // loses nothing.
    EXPECT_EQ(mark->GetAnchoredPosition3D(), Vector3(300.25f, 200.5f, 4.5f));
    EXPECT_EQ(mark->GetPosition(), Vector3(300.25f, 200.5f, 4.5f));

    // Anchored at the centre.
    RectTransform* button = ui.AddRect("Button", {10, -20}, {80, 80});
    // The centre plus the offset: 640 + 10 and 360 - 20.
    EXPECT_EQ(button->GetPosition(), Vector3(650, 340, 0));
    // Written through the base Transform. The parent's pivot and the anchor are both at the
    // centre, so local and anchored position are the same numbers.
    button->GetTransform().SetLocalPosition({-100, 50, 0});
    EXPECT_EQ(button->GetAnchoredPosition(), Vector2(-100, 50));

    // In a parent: anchored at the parent's top-right corner.
    RectTransform* panel = ui.AddRect("Panel", {0, 0}, {400, 200});
    RectTransform* corner = ui.AddRect("Corner", {-5, -5}, {10, 10}, panel, {1, 1});
    // The top-right corner of the 400 x 200 panel is (200, 100) from its centre; the offset of -5
    // on each axis leaves 195 and 95.
    EXPECT_EQ(corner->GetPosition(), Vector3(640 + 195, 360 + 95, 0));
    panel->SetAnchoredPosition({-100, 0});
    EXPECT_EQ(corner->GetPosition(), Vector3(540 + 195, 360 + 95, 0)) << "children move with the parent";
    panel->SetSizeDelta({200, 200});
    // Half the width fell from 200 to 100, so the anchor is now 100 - 5 = 95 right of the panel's
    // centre at 540. The height is unchanged.
    EXPECT_EQ(corner->GetPosition(), Vector3(540 + 95, 360 + 95, 0)) << "and keep their place at the anchors";
    EXPECT_EQ(corner->GetAnchoredPosition(), Vector2(-5, -5));
}

TEST(RectTransform, APositionWrittenInAFrameSurvivesTheFramesLayout) {
    // The hide button is placed at a screen point (with the depth as z) every frame, the stick under
    // the finger: the interface's own layout pass must keep those writes, and children follow them.
    UiScene ui;
    RectTransform* button = ui.AddRect("HideButton", {0, 0}, {80, 80});
    RectTransform* icon = ui.AddRect("Icon", {5, 5}, {10, 10}, button);
    // One frame runs before the write, so the position is then set on an element whose layout has
    // already been done.
    ui.Step();
    button->SetPosition({300, 200, 5});
    ui.Step();
    EXPECT_EQ(button->GetPosition(), Vector3(300, 200, 5));
    // The anchored position has to follow the world write; if it kept the old (0, 0), the next
    // layout would pull the button back to the centre.
    EXPECT_EQ(button->GetAnchoredPosition(), Vector2(300 - 640, 200 - 360));
    // The icon keeps its (5, 5) offset and takes over the parent's depth.
    EXPECT_EQ(icon->GetPosition(), Vector3(305, 205, 5));

    button->SetLocalPosition({10, 10, 0});
    ui.Step();
    EXPECT_EQ(button->GetAnchoredPosition(), Vector2(10, 10));
    Screen::SetSize(1000, 500);
    ui.Step();
    // The new centre is (500, 250), and the kept offset (10, 10) is added to it.
    EXPECT_EQ(button->GetPosition(), Vector3(510, 260, 0)) << "anchored at the centre of the new screen";
}

TEST(RectTransform, RectComesFromPivotAnchorsAndSizeDelta) {
    UiScene ui;
    RectTransform* r = ui.AddRect("R", {0, 0}, {100, 50});
    EXPECT_EQ(r->GetRect(), Rect(-50, -25, 100, 50));
    r->SetPivot({0, 0});
    // Moving the pivot shifts the rectangle around it: its corner goes from (-50, -25) to (0, 0),
    // while the size stays.
    EXPECT_EQ(r->GetRect(), Rect(0, 0, 100, 50));
    EXPECT_EQ(r->GetPosition(), Vector3(640, 360, 0)) << "the pivot sits at the anchored position";

    // Stretched over the whole canvas, 10 pixels in from each edge.
    RectTransform* full = ui.AddRect("Full", {0, 0}, {-20, -20});
    // With anchors apart, sizeDelta is added to the span between them and is no longer the size
    // itself: 1280 - 20 = 1260 and 720 - 20 = 700.
    full->SetAnchorMin({0, 0});
    full->SetAnchorMax({1, 1});
    EXPECT_EQ(full->GetRect(), Rect(-630, -350, 1260, 700));
    EXPECT_EQ(full->GetPosition(), Vector3(640, 360, 0));
    const auto corners = full->GetWorldCorners();
    // The corners run bottom left, top left, top right, bottom right; callers that index them
    // depend on this order.
    EXPECT_EQ(corners[0], Vector3(10, 10, 0));
    EXPECT_EQ(corners[1], Vector3(10, 710, 0));
    EXPECT_EQ(corners[2], Vector3(1270, 710, 0));
    EXPECT_EQ(corners[3], Vector3(1270, 10, 0));
}

TEST(RectTransform, ElementsKeepTheirAnchoredPlaceWhenTheScreenChangesSize) {
    UiScene ui;
    RectTransform* corner = ui.AddRect("Corner", {100.5f, 37.25f}, {40, 40}, nullptr, {0, 0});
    RectTransform* centre = ui.AddRect("Centre", {10, -20}, {80, 80});
    RectTransform* full = ui.AddRect("Full", {0, 0}, {0, 0});
    full->SetAnchorMin({0, 0});
    full->SetAnchorMax({1, 1});
    Screen::SetSize(1000, 500);
    // The step lays the canvas out for the new size before the positions are read.
    ui.Step();
    EXPECT_EQ(ui.canvas->GetRectTransform()->GetPosition(), Vector3(500, 250, 0));
    // Its anchor is the screen's origin, which does not move when the size changes.
    EXPECT_EQ(corner->GetPosition(), Vector3(100.5f, 37.25f, 0));
    // Half of 1000 x 500 plus the offset: 500 + 10 and 250 - 20.
    EXPECT_EQ(centre->GetPosition(), Vector3(510, 230, 0));
    // A sizeDelta of zero with stretched anchors makes the element exactly as large as the canvas.
    EXPECT_EQ(full->GetRect(), Rect(-500, -250, 1000, 500));
}

TEST(RectTransform, AnElementMadeFromAPlacedTransformKeepsItsPlace) {
    UiScene ui;
    GameObject* o = GameObject::Create("Late", &ui.canvasObject->GetTransform());
    o->GetTransform().SetLocalPosition({12, 34, 0});
    // Adding the component makes the rectangle the object's transform, so the place set before has
    // to be carried over as the anchored position.
    auto* rect = o->AddComponent<RectTransform>();
    EXPECT_EQ(rect->GetAnchoredPosition(), Vector2(12, 34));
    EXPECT_EQ(rect->GetPosition(), Vector3(652, 394, 0));
    EXPECT_EQ(&o->GetTransform(), rect) << "the rectangle is the object's transform";
}

TEST(RectTransform, SceneDataPlacesTheElement) {
    UiScene ui;
    GameObject* o = GameObject::Create("Jump", &ui.canvasObject->GetTransform());
    auto* rect = o->AddComponent<RectTransform>();
    const TypeInfo* type = TypeRegistry::Get<RectTransform>();
    ASSERT_NE(type, nullptr);
    PathContext ctx;
    // Field order as a file may give it: the anchored position before the anchors.
    const std::pair<const char*, const char*> fields[] = {{"anchoredPosition", "[-150, 150]"},
                                                          {"sizeDelta", "[140, 140]"},
                                                          {"anchorMin", "[1, 0]"},
                                                          {"anchorMax", "[1, 0]"},
                                                          {"pivot", "[0.5, 0.5]"}};
    for (const auto& [name, json] : fields) {
        const FieldInfo* field = type->FindField(name);
        ASSERT_NE(field, nullptr) << name;
        // One context serves all the fields; the assertion stops at the first that fails, so the
        // error shown belongs to it.
        ASSERT_TRUE(field->Read(*rect, ParseValue(json), ctx)) << ctx.GetError();
    }
    // The anchored position was read while the anchors still had their earlier values. It has to
    // be stored as given and not recomputed when the anchors change, or the file's field order
    // would alter the result.
    EXPECT_EQ(rect->GetPosition(), Vector3(1280 - 150, 150, 0));
    EXPECT_EQ(rect->GetRect(), Rect(-70, -70, 140, 140));
    // Five numbers do not fit a position, so the read fails and must leave the earlier value in
    // place.
    EXPECT_FALSE(type->FindField("anchoredPosition")->Read(*rect, ParseValue("[1, 2, 3, 4, 5]"), ctx));
    EXPECT_EQ(rect->GetAnchoredPosition(), Vector2(-150, 150)) << "a bad value changes nothing";
}

TEST(RectTransformUtility, LocalPointWithoutACameraIsThePixelOffsetFromThePivot) {
    UiScene ui;
    RectTransform* parent = ui.AddRect("Parent", {0, 0}, {200, 100});
    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, {700, 380}, nullptr, local));
    // The pivot is at (640, 360), so the point (700, 380) is 60 right and 20 up.
    EXPECT_EQ(local, Vector2(60, 20));
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, {0, 0}, nullptr, local));
    EXPECT_EQ(local, Vector2(-640, -360)) << "outside the rectangle the point is still given";
    // The rectangle spans x 540 to 740 and y 310 to 410, so (740, 410) is its top-right corner and
    // 741 is one pixel outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*parent, {740, 410}, nullptr))
        << "edges count";
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*parent, {741, 410}, nullptr));

    // A rectangle placed at a depth (a button moved to a screen point with its z) is still flat on screen.
    parent->SetPosition({100, 100, 3.5f});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, {110, 95}, nullptr, local));
    // The depth of 3.5 has no part in this: 110 - 100 and 95 - 100.
    EXPECT_EQ(local, Vector2(10, -5));

    // Seen edge-on there is no point.
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    // A quarter turn about y leaves the plane parallel to the viewing direction, so a ray into the
    // screen does not cross it at a single point. The call reports that by returning false.
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, {110, 95}, nullptr, local));
}

TEST(RectTransformUtility, LocalPointWithACameraGoesThroughTheRectanglesPlane) {
    // There is no canvas here, so the rectangle's size and the local points are in world units and
    // not in pixels.
    Engine engine;
    GameObject* eye = GameObject::Create("Eye");
    auto* camera = eye->AddComponent<Camera>();
    // A 4 x 2 m panel standing 10 m in front of the camera.
    GameObject* panel = GameObject::Create("Panel");
    auto* rect = panel->AddComponent<RectTransform>();
    rect->SetSizeDelta({4, 2});
    rect->SetPosition({0, 0, 10});

    Vector2 local;
    // The screen's centre looks straight along the camera's axis and meets the panel at its pivot.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {640, 360}, camera, local));
    EXPECT_NEAR(local.x, 0, 1e-4f);
    EXPECT_NEAR(local.y, 0, 1e-4f);
    // A round trip: a world point on the panel is projected to the screen, and converting it back
    // must give its local coordinates again.
    const Vector3 s = camera->WorldToScreenPoint({1, 0.5f, 10});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {s.x, s.y}, camera, local));
    EXPECT_NEAR(local.x, 1, 1e-3f);
    EXPECT_NEAR(local.y, 0.5f, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rect, {s.x, s.y}, camera));

    // Turned half about and moved: local axes turn with it.
    rect->SetRotation(Quaternion::Euler(0, 180, 0));
    // The ray still meets the world point with x = 1, but the panel's x axis now points the other
    // way, so the local x is -1.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {s.x, s.y}, camera, local));
    EXPECT_NEAR(local.x, -1, 1e-3f);

    // Behind the camera there is no point.
    rect->SetPosition({0, 0, -10});
    // The line through the screen point does cross the plane, but behind the camera, and that
    // crossing must not count.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {640, 360}, camera, local));
}

TEST(RectTransformUtility, ACameraCanvasFillsTheViewInScreenPixels) {
    UiScene ui;
    GameObject* eye = GameObject::Create("Eye");
    eye->GetTransform().SetPosition({1, 2, 3});
    auto* camera = eye->AddComponent<Camera>();
    ui.canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    ui.canvas->worldCamera = camera;
    // The canvas fields are written directly and no frame is run, so the reads below must already
    // reflect the new mode and distance.
    ui.canvas->planeDistance = 5;
    RectTransform* root = ui.canvas->GetRectTransform();
    EXPECT_EQ(ui.canvas->GetWorldCamera(), camera);
    // The size stays in pixels although the canvas stands in the world, so interface offsets mean
    // the same in both modes.
    EXPECT_EQ(root->GetRect(), Rect(-640, -360, 1280, 720));
    const Vector3 centre = root->GetPosition();
    // The camera is at z = 3 and looks along +z, and a plane distance of 5 puts the canvas at 8.
    EXPECT_NEAR(centre.z, 8, 1e-5f);

    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, {0, 0}, camera, local));
    // The screen's corner falls on the canvas's corner, which shows that the canvas fills the view
    // exactly.
    EXPECT_NEAR(local.x, -640, 1e-2f);
    EXPECT_NEAR(local.y, -360, 1e-2f);
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, {1000, 500}, camera, local));
    // The same pixel arithmetic as without a camera: 1000 - 640 = 360 and 500 - 360 = 140.
    EXPECT_NEAR(local.x, 360, 1e-2f);
    EXPECT_NEAR(local.y, 140, 1e-2f);
}

} // namespace
} // namespace engine::testing
