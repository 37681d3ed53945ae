// The tap road: a quick tap on a house object within 1.5 m acts on it directly, without the paw.

#include <ostream>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/game/player/PlayerTest.h"

using namespace engine;

namespace {

class TapRoadTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The paw button would otherwise come up over the object and start a paw action too.
        Ui("PawButton").SetActive(false);
    }
    Vector2 ScreenPointOf(const Component& c) const {
        const Vector3 s = MainCamera().WorldToScreenPoint(c.GetTransform().GetPosition());
        return Vector2(s.x, s.y);
    }
    /// Finger down on `press`, held for `heldFrames`, lifted over `release`.
    void TapAndHold(Vector2 press, int heldFrames, Vector2 release) {
        TouchDown(1, press);
        Step();
        if (release != press)
            TouchMove(1, release);
        Step(heldFrames - 1);
        TouchUp(1, release);
        Step();
    }
};

struct TapCase {
    const char* name;
    float distance; ///< of the object's centre from the camera (its near face 0.1 m closer)
    int heldFrames;
    bool activated;
    int reactions;
};

// Lists the case by its name (in test names and failures), not as raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class TapRoadCaseTest : public TapRoadTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapRoadCaseTest, ActsWhenPressAndReleaseMeetTheSameObjectSoonEnough) {
    const TapCase& c = GetParam();
    TestHouseObject& vase = AddHouseObject("Vase", InView(c.distance, 0.0f));
    vase.activated = c.activated;
    Step();
    const Vector2 at = ScreenPointOf(vase);
    TapAndHold(at, c.heldFrames, at);
    EXPECT_EQ(vase.reactions, c.reactions);
    EXPECT_EQ(Controller().GetRaycastedObject(), nullptr) << "a release always clears the pending tap";
}

INSTANTIATE_TEST_SUITE_P(Cases, TapRoadCaseTest,
                         ::testing::Values(TapCase{"QuickTapNearby", 1.2f, 1, false, 1},
                                           TapCase{"WithinReach", 1.5f, 1, false, 1},
                                           TapCase{"OutOfReach", 1.8f, 1, false, 0},
                                           TapCase{"HeldJustUnderASecond", 1.2f, 59, false, 1},
                                           TapCase{"HeldOverASecond", 1.2f, 61, false, 0},
                                           TapCase{"SpentObjectStillActs", 1.2f, 1, true, 1}),
                         [](const ::testing::TestParamInfo<TapCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(TapRoadTest, ReleasingOverAnotherObjectActsOnNeither) {
    TestHouseObject& left = AddHouseObject("Left", InView(1.2f, -12.0f));
    TestHouseObject& right = AddHouseObject("Right", InView(1.2f, 12.0f));
    Step();
    TapAndHold(ScreenPointOf(left), 5, ScreenPointOf(right));
    EXPECT_EQ(left.reactions, 0);
    EXPECT_EQ(right.reactions, 0);
}

TEST_F(TapRoadTest, APendingObjectDestroyedBeforeTheReleaseActsOnNothing) {
    TestHouseObject& vase = AddHouseObject("Vase", InView(1.2f, 0.0f));
    Step();
    const Vector2 at = ScreenPointOf(vase);
    TouchDown(1, at);
    Step();
    ASSERT_EQ(Controller().GetRaycastedObject(), &vase);
    Object::Destroy(&vase.GetGameObject());
    TestHouseObject& other = AddHouseObject("Other", InView(1.2f, 0.0f));
    TouchUp(1, at);
    Step();
    EXPECT_EQ(other.reactions, 0);
    EXPECT_EQ(Controller().GetRaycastedObject(), nullptr);
}

TEST_F(TapRoadTest, ATapOnAControlDrawnOverTheObjectStillActs) {
    Ui("PawButton").SetActive(true);
    TestHouseObject& vase = AddHouseObject("Vase", InView(1.2f, 0.0f));
    WaitForRescan();
    ASSERT_TRUE(ImageShown("PawButton"));
    Press(Ui("PawButton"));
    EXPECT_EQ(vase.reactions, 1) << "the tap acts at once";
    EXPECT_FALSE(Cat().catPaw->IsEnabled()) << "and the button's own press starts the paw";
}

TEST_F(TapRoadTest, ATapOnAChildColliderActsOnTheObjectOfItsBody) {
    // A vase whose body is on its root and whose collider is on a child: the tap finds the vase
    // through the body, not through the collider's own object.
    TestHouseObject& vase = AddHouseObject("Vase", InView(1.2f, 0.0f), false);
    auto* body = vase.GetGameObject().AddComponent<Rigidbody>();
    body->SetKinematic(true);
    GameObject* shell = CreateObject("Shell");
    shell->GetTransform().SetParent(&vase.GetTransform(), false);
    shell->AddComponent<BoxCollider>();
    Step();
    const Vector2 at = ScreenPointOf(vase);
    TapAndHold(at, 1, at);
    EXPECT_EQ(vase.reactions, 1);
}

TEST_F(TapRoadTest, InABoxATapDoesNothing) {
    TestHouseObject& vase = AddHouseObject("Vase", InView(1.2f, 0.0f));
    Step();
    Cat().SetInBox(true);
    const Vector2 at = ScreenPointOf(vase);
    TapAndHold(at, 1, at);
    EXPECT_EQ(vase.reactions, 0);
}

} // namespace
