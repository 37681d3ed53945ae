// The hint button: a rewarded ad buys a marker over an object of its list that is not spent,
// another one than last time where it can; the marker follows its object and goes when the object
// is spent, and the button goes when the whole list is.

#include <algorithm>
#include <string>
#include <vector>

#include "Scripts/flow/HintButton.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/services/LocalAdService.h"
#include "engine/ui/RectTransform.h"
#include "tests/fixtures/GameTest.h"
#include "tests/fixtures/props/TestHouseObject.h"

using namespace engine;

namespace {

// A camera at the origin looking along +z, two house objects in front of it, and the hint's
// button and marker on a full-screen overlay canvas.
constexpr const char* kRoom = R"({
  "name": "HintRoom",
  "objects": [
    { "name": "Ads", "components": [ { "type": "AdManager" }, { "type": "InterstitialAd" }, { "type": "RewardedAd" } ] },
    { "name": "Camera", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
    { "name": "Pot", "transform": { "position": [-1, 0.5, 4] }, "components": [ { "type": "TestHouseObject" } ] },
    { "name": "Lamp", "transform": { "position": [1, -0.5, 4] }, "components": [ { "type": "TestHouseObject" } ] },
    { "name": "EventSystem", "components": [ { "type": "EventSystem" } ] },
    { "name": "Ui", "components": [
        { "type": "RectTransform" }, { "type": "Canvas", "renderMode": "ScreenSpaceOverlay" }, { "type": "GraphicRaycaster" } ],
      "children": [
        { "name": "HintButton", "components": [
            { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-100, -100], "sizeDelta": [150, 80] },
            { "type": "Image" },
            { "type": "Button", "onClick": [ { "target": "Ui/HintButton", "type": "HintButton", "method": "ShowHint" } ] },
            { "type": "HintButton", "list": ["Pot", "Lamp"], "hint": "Ui/Marker" } ] },
        { "name": "Marker", "active": false, "components": [ { "type": "RectTransform", "sizeDelta": [80, 60] } ] }
      ] }
  ]
})";

class HintButtonTest : public GameTest {
protected:
    Settings MakeSettings() override {
        Settings settings = GameTest::MakeSettings();
        settings.ads = mode;
        return settings;
    }
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(LoadSceneText(kRoom));
        Step();
    }
    void Restart(AdsMode newMode) {
        TearDown();
        mode = newMode;
        SetUp();
    }
    HintButton& Button() { return Get<HintButton>("Ui/HintButton"); }
    TestHouseObject& Object(const char* name) { return Get<TestHouseObject>(name); }
    static bool Active(const char* path) { return Find(path)->IsActiveSelf(); }
    /// Presses the button and lets the ad run to its end.
    void AskForAHint() {
        Press(*Find("Ui/HintButton"));
        Step(LocalAdService::kTimedFrames + 2);
    }
    static Vector2 MarkerPosition() {
        return dynamic_cast<RectTransform&>(Find("Ui/Marker")->GetTransform()).GetAnchoredPosition();
    }

    AdsMode mode = AdsMode::Ready;
};

TEST_F(HintButtonTest, APressWithoutAnAdSendsHintUsedAndShowsNoMarker) {
    for (const AdsMode m : {AdsMode::None, AdsMode::Fail}) {
        SCOPED_TRACE(static_cast<int>(m));
        Restart(m);
        GetAnalytics().Clear();
        AskForAHint();
        EXPECT_EQ(GetAnalytics().Describe(),
                  (std::vector<std::string>{"A:HintUsed", "B:HintUsed", "B:flush"}));
        EXPECT_FALSE(Active("Ui/Marker"));
        EXPECT_EQ(Button().GetTarget(), nullptr);
        EXPECT_TRUE(Active("Ui/HintButton"));
    }
}

TEST_F(HintButtonTest, AShownAdMarksAnObjectAndTheNextHintTheOtherOne) {
    GetAnalytics().Clear();
    AskForAHint();
    ASSERT_TRUE(Active("Ui/Marker"));
    ActionObject* first = Button().GetTarget();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetAnalytics().Count(AnalyticsService::A, AnalyticsCall::CustomEvent, "HintUsed"), 1);
    EXPECT_EQ(GetAnalytics().Count(AnalyticsService::B, AnalyticsCall::Event, "Rewarded"), 1);

    // The marker sits over its object's screen point, relative to the canvas centre.
    const Vector3 screen = Camera::GetMain()->WorldToScreenPoint(first->GetTransform().GetPosition());
    EXPECT_NEAR(MarkerPosition().x, screen.x - 640.0f, 0.5f);
    EXPECT_NEAR(MarkerPosition().y, screen.y - 360.0f, 0.5f);

    for (int hint = 0; hint < 4; ++hint) {
        ActionObject* before = Button().GetTarget();
        AskForAHint();
        EXPECT_NE(Button().GetTarget(), before) << "with two candidates, always the other one";
    }
}

TEST_F(HintButtonTest, SpendingTheMarkedObjectHidesTheMarkerAndTheLastOneTheButtonToo) {
    AskForAHint();
    ActionObject* marked = Button().GetTarget();
    ASSERT_NE(marked, nullptr);
    marked->activated = true;
    Step();
    EXPECT_FALSE(Active("Ui/Marker"));
    EXPECT_TRUE(Active("Ui/HintButton")) << "another object is left";

    AskForAHint();
    ActionObject* last = Button().GetTarget();
    ASSERT_TRUE(Active("Ui/Marker"));
    EXPECT_NE(last, marked) << "a spent object is never marked";
    last->activated = true;
    Step();
    EXPECT_FALSE(Active("Ui/Marker"));
    EXPECT_FALSE(Active("Ui/HintButton")) << "in the same frame";
}

TEST_F(HintButtonTest, AnObjectSpentWhileTheAdRunsLeavesNothingToMark) {
    Object("Pot").activated = true;
    Press(*Find("Ui/HintButton"));
    Step();
    Object("Lamp").activated = true; // the game is paused, but a test can still spend it
    Step(LocalAdService::kTimedFrames + 2);
    EXPECT_FALSE(Active("Ui/Marker"));
    EXPECT_FALSE(Active("Ui/HintButton"));
}

TEST_F(HintButtonTest, AnEmptyListHidesTheButtonInTheFirstFrame) {
    std::string room = kRoom;
    const std::string list = R"("list": ["Pot", "Lamp"])";
    room.replace(room.find(list), list.size(), R"("list": [])");
    ASSERT_TRUE(LoadSceneText(room));
    Step();
    EXPECT_FALSE(Active("Ui/HintButton"));
}

TEST_F(HintButtonTest, AnObjectBehindTheCameraPutsTheMarkerOnTheRightEdge) {
    Object("Pot").activated = true;
    AskForAHint();
    ASSERT_EQ(Button().GetTarget(), &Object("Lamp"));
    // Turn round: the lamp is now behind the camera, low and to the camera's left.
    Find("Camera")->GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));
    Step();
    const Vector3 screen = Camera::GetMain()->WorldToScreenPoint(Object("Lamp").GetTransform().GetPosition());
    ASSERT_LT(screen.z, 0.0f);
    EXPECT_FLOAT_EQ(MarkerPosition().x, 640.0f - 40.0f) << "the parent's right bound";
    EXPECT_NEAR(MarkerPosition().y, std::clamp(-screen.y - 360.0f, -330.0f, 330.0f), 0.5f)
        << "at the mirrored height, inside the parent";
    EXPECT_TRUE(Active("Ui/Marker")) << "the marker stays visible";
}

} // namespace
