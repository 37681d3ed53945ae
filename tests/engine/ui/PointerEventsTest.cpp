/*
 * Drives the pointer path from raw finger events to the components that handle them. Tests queue
 * events with Down, MoveTo, Up or Push, and Step runs a frame in which the event system finds the
 * element under the finger and calls its handlers. The element that took the press keeps that
 * finger until release, wherever it moves. Effects are read from the Receiver's call log or from
 * PadRecorder's event list. The fixture's scene persists through a test, so calls pile up in the
 * log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::testing {
namespace {

/// A stick-like element: records its pointer events with the finger and position.
class PadRecorder : public Behaviour, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    std::vector<std::string> events;
    // Starts as a value that is neither null nor a real camera, so a later null shows that an
    // event did set it. It is compared and not dereferenced.
    const Camera* lastPressCamera = reinterpret_cast<const Camera*>(1);
    void OnPointerDown(PointerEventData& e) override { Record("down", e); }
    void OnDrag(PointerEventData& e) override { Record("drag", e); }
    void OnPointerUp(PointerEventData& e) override { Record("up", e); }

private:
    // Logs entries such as "down 0 240,360". The position is cut to whole pixels, which keeps the
    // expected texts exact.
    void Record(const char* what, PointerEventData& e) {
        lastPressCamera = e.GetPressEventCamera();
        events.push_back(std::string(what) + " " + std::to_string(e.pointerId) + " " +
                         std::to_string(static_cast<int>(e.position.x)) + "," +
                         std::to_string(static_cast<int>(e.position.y)));
    }
};

// A failed ASSERT returns from this helper alone, so the calling test goes on, marked as failed,
// with the event unbound.
void Bind(Component& component, const char* field, const std::string& json) {
    PathContext ctx;
    const FieldInfo* info = TypeRegistry::FindFor(component)->FindField(field);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->Read(component, ParseValue(json), ctx)) << ctx.GetError();
}

class PointerEvents : public ::testing::Test {
protected:
    PointerEvents() {
        receiver = GameObject::Create("Receiver")->AddComponent<Receiver>();
        // The button covers x 590 to 690 and y 310 to 410 around the screen's centre. Elsewhere is
        // a plain image centred on (940, 360), with no handler of its own.
        Image* image = ui.AddImage("PawButton", {0, 0}, {100, 100});
        button = image->GetGameObject().AddComponent<Button>();
        Bind(*button, "onClick", R"([{"target": "Receiver", "type": "Receiver", "method": "Hit"}])");
        ui.AddImage("Elsewhere", {300, 0}, {100, 100});
    }

    UiScene ui;
    Receiver* receiver = nullptr;
    Button* button = nullptr;
};

TEST_F(PointerEvents, AButtonFiresOnReleaseOverThePressedElement) {
    ui.Down(0, {640, 360});
    ui.Step();
    EXPECT_TRUE(receiver->calls.empty()) << "a press alone does not fire";
    // (660, 380) and the release at (670, 390) both lie inside the button, so the finger moves
    // without leaving it.
    ui.MoveTo(0, {660, 380});
    ui.Step();
    ui.Up(0, {670, 390});
    ui.Step();
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Hit"}) << "moving within it still clicks";
}

TEST_F(PointerEvents, AButtonDoesNotFireWhenReleasedOrPressedElsewhere) {
    struct Case {
        const char* name;
        Vector2 down;
        Vector2 up;
    };
    const Case cases[] = {
        {"released over another element", {640, 360}, {940, 360}},
        {"released over nothing", {640, 360}, {100, 100}},
        {"pressed elsewhere, released over it", {940, 360}, {640, 360}},
        {"pressed over nothing, released over it", {100, 100}, {640, 360}},
    };
    // The cases share one scene and one finger, so each must end with its release before the next
    // press. The log is not cleared, so a wrong click in one case also fails those after it.
    for (const Case& c : cases) {
        ui.Down(3, c.down);
        ui.Step();
        ui.MoveTo(3, c.up);
        ui.Step();
        ui.Up(3, c.up);
        ui.Step();
        EXPECT_TRUE(receiver->calls.empty()) << c.name;
    }
}

TEST_F(PointerEvents, ATapOnAChildGraphicReachesTheButtonAboveIt) {
    // The icon covers the button's middle and is the top hit at (640, 360). It handles no press,
    // so the press has to climb to the parent.
    ui.AddImage("Icon", {0, 0}, {20, 20}, button->GetGameObject().GetComponent<RectTransform>());
    ui.Down(0, {640, 360});
    ui.Up(0, {640, 360}); // down and up between two frames
    // Running two frames lets the test hold whether the press and the release are handled in the
    // same frame or one after the other.
    ui.Step(2);
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Hit"});
}

TEST_F(PointerEvents, AButtonWhoseGraphicIsDisabledOrThatIsNotInteractableCannotBePressed) {
    // The button component stays enabled; it cannot be pressed because its graphic is no longer
    // hit.
    button->GetGameObject().GetComponent<Image>()->SetEnabled(false);
    ui.Down(0, {640, 360});
    ui.Step();
    ui.Up(0, {640, 360});
    ui.Step();
    EXPECT_TRUE(receiver->calls.empty());

    button->GetGameObject().GetComponent<Image>()->SetEnabled(true);
    // The graphic can be hit again, so this time the refusal has to come from the button itself.
    button->interactable = false;
    ui.Down(0, {640, 360});
    ui.Step();
    ui.Up(0, {640, 360});
    ui.Step();
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(PointerEvents, ACancelledTouchReleasesWithoutAClick) {
    ui.Down(0, {640, 360});
    ui.Step();
    // The finger is still over the button, where an ordinary lift would have clicked.
    ui.Push(InputEvent::FingerCancel(0));
    ui.Step();
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(PointerEvents, HoldControlsReportPressAndRelease) {
    Image* jump = ui.AddImage("Jump", {-300, 0}, {100, 100});
    auto* hold = jump->GetGameObject().AddComponent<HoldButton>();
    // The listeners run in the order of the list, and each argument's JSON kind has to match its
    // method: a bool for SetFlag, a number for Count.
    Bind(
        *hold, "onPointerDown",
        R"([{"target": "Receiver", "method": "SetFlag", "argument": true}, {"target": "Receiver", "method": "Count", "argument": 2}])");
    Bind(*hold, "onPointerUp",
         R"([{"target": "Receiver", "type": "Receiver", "method": "SetFlag", "argument": false}])");

    ui.Down(1, {340, 360});
    ui.Step();
    // A HoldButton reports at the press itself, unlike a Button, which waits for the release.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"SetFlag true", "Count 2"}));
    EXPECT_TRUE(hold->IsPressed());
    // The finger leaves the button, which spans x 290 to 390, before lifting. The release must
    // still reach it, or a held control would stay on.
    ui.MoveTo(1, {100, 100});
    ui.Step();
    ui.Up(1, {100, 100});
    ui.Step();
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"SetFlag true", "Count 2", "SetFlag false"}))
        << "released wherever the finger lifts";
    EXPECT_FALSE(hold->IsPressed());
}

TEST_F(PointerEvents, EachFingerDragsTheElementItPressed) {
    // The stick area spans x 140 to 340 and the look area 940 to 1140, both from y 260 to 460, so
    // (1000, 300) is inside the look area.
    RectTransform* stickArea = ui.AddRect("Stick", {-400, 0}, {200, 200});
    stickArea->GetGameObject().AddComponent<Image>();
    auto* stick = stickArea->GetGameObject().AddComponent<PadRecorder>();
    RectTransform* lookArea = ui.AddRect("Look", {400, 0}, {200, 200});
    lookArea->GetGameObject().AddComponent<Image>();
    auto* look = lookArea->GetGameObject().AddComponent<PadRecorder>();

    ui.Down(0, {240, 360}); // on the stick
    ui.Step();
    ui.Down(1, {1040, 360}); // on the other pad
    // Queued in the same frame as the other finger's press, so the two pointers have to be kept
    // apart within a frame.
    ui.MoveTo(0, {260, 370});
    ui.Step();
    ui.MoveTo(0, {1000, 300}); // the stick finger wanders over the other pad: still the stick's
    ui.MoveTo(1, {1050, 350});
    ui.Step();
    ui.Step(); // nobody moves: no drag
    // This finger lifts where it already was, so no drag comes before its release. The other
    // finger moves and then lifts at the new place a frame later, which gives a drag and then the
    // release.
    ui.Up(0, {1000, 300});
    ui.MoveTo(1, {1060, 340});
    ui.Step();
    ui.Up(1, {1060, 340});
    ui.Step();

    EXPECT_EQ(stick->events, (std::vector<std::string>{"down 0 240,360", "drag 0 260,370", "drag 0 1000,300",
                                                       "up 0 1000,300"}));
    EXPECT_EQ(look->events, (std::vector<std::string>{"down 1 1040,360", "drag 1 1050,350", "drag 1 1060,340",
                                                      "up 1 1060,340"}));
    EXPECT_EQ(stick->lastPressCamera, nullptr) << "an overlay canvas has no press camera";
}

TEST_F(PointerEvents, ThePressCameraIsTheCanvasCamera) {
    GameObject* eye = GameObject::Create("Eye");
    auto* camera = eye->AddComponent<Camera>();
    // From here the canvas is seen through the camera, yet offsets still count in screen pixels:
    // (0, 200) from the centre puts the pad at (640, 560), clear of the fixture's button.
    ui.canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    ui.canvas->worldCamera = camera;
    RectTransform* area = ui.AddRect("Pad", {0, 200}, {100, 100});
    area->GetGameObject().AddComponent<Image>();
    auto* pad = area->GetGameObject().AddComponent<PadRecorder>();
    ui.Down(0, {640, 560});
    ui.Step();
    ASSERT_EQ(pad->events.size(), 1u);
    EXPECT_EQ(pad->lastPressCamera, camera);
    // The stick's conversion with the press camera gives the point in the pad's rectangle.
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, {660, 570}, camera, local));
    // The pad's pivot is at (640, 560), so (660, 570) is 20 right and 10 up. The tolerance allows
    // for rounding on the way through the camera.
    EXPECT_NEAR(local.x, 20, 1e-2f);
    EXPECT_NEAR(local.y, 10, 1e-2f);
}

TEST_F(PointerEvents, TheFirstEnabledEventSystemIsCurrentAndADisabledOneReleasesItsPresses) {
    Image* jump = ui.AddImage("Jump", {-300, 0}, {100, 100});
    auto* hold = jump->GetGameObject().AddComponent<HoldButton>();
    Bind(*hold, "onPointerUp", R"([{"target": "Receiver", "method": "Say", "argument": "released"}])");
    ui.Down(0, {340, 360});
    ui.Step();
    EXPECT_TRUE(hold->IsPressed());
    // The second system is enabled later and must not take over while the first one is still
    // enabled.
    auto* second = GameObject::Create("Second")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::GetCurrent(), ui.eventSystem);
    // No frame is run after this, so the release has to be sent while the system is being
    // disabled. Otherwise the held button would stay pressed, as its finger's release would no
    // longer reach it.
    ui.eventSystem->SetEnabled(false);
    EXPECT_EQ(EventSystem::GetCurrent(), second);
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Say released"});
    EXPECT_FALSE(hold->IsPressed());
}

} // namespace
} // namespace engine::testing
