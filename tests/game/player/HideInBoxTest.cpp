// Hiding in a box: which box the hide button offers and when, the hide itself with its camera
// blend, the review gate on the way out, the cut back with the yaw-only turn, and the shake.

#include <cmath>
#include <string>
#include <vector>

#include "Scripts/player/Box.h"
#include "Scripts/player/BoxEyes.h"
#include "Scripts/player/CameraManager.h"
#include "Scripts/player/HideInBoxButton.h"
#include "Scripts/services/ReviewRequestManager.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/fixtures/StandInReviewStore.h"
#include "tests/game/player/PlayerTest.h"

using namespace engine;

namespace {

// Runs the hide button, the cat, the camera manager and the review request in a scene with two
// boxes, each with a camera of its own. A test moves the boxes relative to the main camera, waits
// for a scan, and then presses the on-screen buttons or calls the components directly. The scan
// has to come before the press, because the button hides the cat in the box it found last. Hiding
// raises that box's camera to priority 10 and blends to it; leaving may first go through a review
// flow and then cuts back to the follow camera.
class HideInBoxTest : public PlayerTest {
protected:
    // The order of the camera list matters: the follow camera has index 0, and the cameras of
    // boxes A and B have 1 and 2, the same numbers as their boxNumber. Both boxes start about 20 m
    // away, out of the scan's reach, so nothing is offered until a test moves one.
    std::string SceneText() const override {
        return R"({
          "name": "TestScene",
          "objects": [
            { "name": "Floor", "transform": { "position": [0, -0.5, 0], "scale": [40, 1, 40] },
              "components": [ { "type": "BoxCollider" } ] },
            { "prefab": "PlayerCat", "transform": { "position": [0, 0, -2] } },
            { "prefab": "PlayInterface" },
            { "prefab": "BoxEyesCanvas" },
            { "name": "ReviewRequestManager", "components": [ { "type": "ReviewRequestManager" } ] },
            { "name": "Cameras", "components": [ { "type": "CameraManager",
                "cameras": ["PlayerCat/PlayerFollowCamera", "BoxA/Camera", "BoxB/Camera"],
                "cameraBrain": { "path": "PlayerCat/Main Camera", "type": "CameraBrain" },
                "shakeStrengh": 1 } ] },
            { "name": "BoxA", "transform": { "position": [0, 0.3, 20] },
              "components": [ { "type": "MeshRenderer" }, { "type": "Box", "boxNumber": 1 } ],
              "children": [ { "name": "Camera", "transform": { "rotation": [0, 90, 0] },
                "components": [ { "type": "VirtualCamera", "priority": 0 }, { "type": "CameraNoise" } ] } ] },
            { "name": "BoxB", "transform": { "position": [5, 0.3, 20] },
              "components": [ { "type": "MeshRenderer" }, { "type": "Box", "boxNumber": 2 } ],
              "children": [ { "name": "Camera", "transform": { "rotation": [0, 180, 0] },
                "components": [ { "type": "VirtualCamera", "priority": 0 }, { "type": "CameraNoise" } ] } ] }
          ]
        })";
    }
    static Box& BoxNamed(const char* name) { return *Find(name)->GetComponent<Box>(); }
    HideInBoxButton& Button() const { return *Ui("BoxButtons/HideButton").GetComponent<HideInBoxButton>(); }
    bool HideShown() const { return ImageShown("BoxButtons/HideButton"); }
    bool GetOutActive() const { return Ui("BoxButtons/GetOutButton").IsActiveInHierarchy(); }
    static CameraManager& Manager() { return *CameraManager::Instance.Get(); }
    static VirtualCamera& CameraOf(const char* path) { return *Find(path)->GetComponent<VirtualCamera>(); }
    /// Puts the box at an offset from the main camera, the other far away, and lets a scan run.
    void PlaceBoxes(Vector3 a, Vector3 b) {
        // The offsets are added along the world axes, so a positive z means "ahead" only while the
        // view faces +z. Both boxes move on each call, so none is left in reach from an earlier
        // placement.
        BoxNamed("BoxA").GetTransform().SetPosition(CameraPosition() + a);
        BoxNamed("BoxB").GetTransform().SetPosition(CameraPosition() + b);
        WaitForRescan();
    }
    // Box A ends up 0.6 m below and 1 m ahead of the camera, about 1.17 m away and within the 2 m
    // reach, while box B at 30 m cannot compete. A failed ASSERT here leaves only this helper; the
    // calling test runs on.
    void HideInA() {
        PlaceBoxes(Vector3(0, -0.6f, 1.0f), Vector3(0, 0, 30));
        ASSERT_TRUE(HideShown());
        Press(Ui("BoxButtons/HideButton"));
        ASSERT_TRUE(Cat().GetInBox());
    }
    void PressGetOut() { Press(Ui("BoxButtons/GetOutButton")); }
};

struct ScanCase {
    const char* name;
    Vector3 a; // offsets from the main camera
    Vector3 b;
    const char* offered; // nullptr: none
};

TEST_F(HideInBoxTest, TheScanOffersTheFirstListedBoxWithinTwoMetresOfTheCamera) {
    const Vector3 far(0, 0, 30);
    // The first case has A at 1.9 m and B at 0.5 m, so A wins by its place in the list and not by
    // nearness. The height case measures in three dimensions: sqrt(1.9² + 0.7²) is about 2.02 m,
    // just out of reach, although the 1.9 m on the flat would be within it.
    const std::vector<ScanCase> cases = {
        {"the first listed wins over a nearer one", Vector3(0, 0, 1.9f), Vector3(0, 0, 0.5f), "BoxA"},
        {"the second when the first is out of reach", far, Vector3(0.5f, 0, 0.5f), "BoxB"},
        {"exactly 2 m is in reach", Vector3(0, 0, 2.0f), far, "BoxA"},
        {"a hair beyond is not", Vector3(0, 0, 2.001f), far, nullptr},
        {"the height counts", Vector3(1.9f, -0.7f, 0), far, nullptr},
        {"behind the cat is offered too", Vector3(0, 0, -1.5f), far, "BoxA"},
        {"none near", far, Vector3(30, 0, 0), nullptr},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceBoxes(c.a, c.b);
        EXPECT_EQ(HideShown(), c.offered != nullptr);
        // Without an offered box there is no screen point to compare the button with.
        if (c.offered == nullptr)
            continue;
        const Box* found = Button().foundedBox.Get();
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->GetGameObject().GetName(), c.offered);
        // Placed at the camera's screen point of the box, unclamped, even behind the camera.
        const Vector3 expected = MainCamera().WorldToScreenPoint(found->GetTransform().GetPosition());
        const Vector3 at = Ui("BoxButtons/HideButton").GetTransform().GetPosition();
        EXPECT_NEAR(at.x, expected.x, 0.5f);
        EXPECT_NEAR(at.y, expected.y, 0.5f);
    }
}

TEST_F(HideInBoxTest, HidingPutsTheCatInTheBoxAndBlendsToTheBoxCamera) {
    // Read before the hide, because only x and z may be taken from the box, which is placed lower
    // than the camera.
    const float catY = Cat().GetTransform().GetPosition().y;
    HideInA();
    const Vector3 box = BoxNamed("BoxA").GetTransform().GetPosition();
    const Vector3 cat = Cat().GetTransform().GetPosition();
    EXPECT_FLOAT_EQ(cat.x, box.x);
    EXPECT_FLOAT_EQ(cat.z, box.z);
    EXPECT_NEAR(cat.y, catY, 0.01f) << "the cat keeps its own height";
    EXPECT_FALSE(Find("BoxA")->GetComponent<MeshRenderer>()->IsVisible());
    EXPECT_TRUE(BoxEyes::Instance->GetComponent<Image>()->IsEnabled()) << "the view from inside the box";
    EXPECT_TRUE(GetOutActive());
    EXPECT_EQ(GetSounds().CountPlays("boxIn"), 1);
    // This blend time turns the change of camera into a half-second move; leaving the box sets it
    // to 0 to get a cut.
    EXPECT_FLOAT_EQ(Manager().cameraBrain->GetDefaultBlendTime(), 0.5f);
    // One listed camera holds 10 and the other two hold 0, so the choice of the live camera never
    // rests on a tie.
    EXPECT_EQ(CameraOf("BoxA/Camera").GetPriority(), 10);
    EXPECT_EQ(CameraOf("BoxB/Camera").GetPriority(), 0);
    EXPECT_EQ(CameraOf("PlayerCat/PlayerFollowCamera").GetPriority(), 0);
    // The brain needs a frame to act on the new priorities. From then on box A's camera counts as
    // live, even while the picture is still blending towards it.
    Step();
    EXPECT_EQ(Manager().cameraBrain->GetLiveCamera(), &CameraOf("BoxA/Camera"));
    EXPECT_TRUE(Manager().cameraBrain->IsBlending());

    // Until the next scan the hide button stays, and a press repeats the hide into the same box.
    // (Its screen point is off screen while the view is inside the box: the button fires as a click
    // would.)
    EXPECT_TRUE(HideShown());
    Ui("BoxButtons/HideButton").GetComponent<engine::Button>()->Press();
    // The second sound shows that the press ran the whole hide again and was not ignored for a cat
    // already in a box.
    EXPECT_EQ(GetSounds().CountPlays("boxIn"), 2);
    EXPECT_EQ(Button().foundedBox.Get(), &BoxNamed("BoxA"));
    WaitForRescan();
    EXPECT_FALSE(HideShown());
    // This time adds to the wait for the scan, and together they outlast the 0.5 s blend.
    StepSeconds(0.2f);
    EXPECT_FALSE(Manager().cameraBrain->IsBlending()) << "the blend is over after half a second";

    // The hidden button still follows the box on screen.
    const Vector3 expected = MainCamera().WorldToScreenPoint(BoxNamed("BoxA").GetTransform().GetPosition());
    EXPECT_NEAR(Ui("BoxButtons/HideButton").GetTransform().GetPosition().x, expected.x, 0.5f);
}

TEST_F(HideInBoxTest, GettingOutAsksForAReviewUntilOneIsRecordedOrAFlowOfThisStayHasEnded) {
    // pressesToLeave counts rounds, not single presses. Each round before the last presses twice,
    // so a row with 2 makes three presses in all: two that start flows and one that leaves.
    struct Case {
        const char* name;
        ReviewMode mode;
        bool recordedBefore;
        bool manager;
        int pressesToLeave;
        bool recordedAfter;
    };
    // A failed request or launch opens the way out just as a recorded review does, but it leaves
    // the key unset. That is why those rows need the same two rounds yet end with recordedAfter
    // false.
    const std::vector<Case> cases = {
        {"recorded already: the first press leaves", ReviewMode::Ok, true, true, 1, true},
        {"the store records it: the next press leaves", ReviewMode::Ok, false, true, 2, true},
        {"the request fails", ReviewMode::FailRequest, false, true, 2, false},
        {"the launch fails", ReviewMode::FailLaunch, false, true, 2, false},
        {"no manager: never stuck", ReviewMode::Ok, false, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh scene, and the rows that expect no record need the key from
        // earlier rows gone. The framework has already called SetUp before the first row and calls
        // TearDown after the last, so the pairs stay balanced.
        TearDown();
        SetUp();
        // Lives for one row only, and is destroyed before the next TearDown runs.
        StandInReviewStore store(c.mode);
        if (c.recordedBefore)
            Prefs::SetInt("reviewRequested", 1);
        if (!c.manager)
            Object::Destroy(Find("ReviewRequestManager"));
        HideInA();
        // A row with pressesToLeave 1 skips this loop and goes straight to the press that leaves.
        for (int press = 1; press < c.pressesToLeave; ++press) {
            PressGetOut();
            EXPECT_TRUE(Cat().GetInBox()) << "the flow starts and the cat stays";
            EXPECT_TRUE(GetOutActive());
            EXPECT_EQ(CameraOf("BoxA/Camera").GetPriority(), 10);
            // A press while the flow still runs starts another one and stays too.
            PressGetOut();
            EXPECT_TRUE(Cat().GetInBox());
            ASSERT_NE(store.Get(), nullptr);
            // The second call carries the next client number, so the second press got a client of
            // its own and did not share the first one's.
            EXPECT_EQ(store.Get()->GetCalls().at(0).client + 1, store.Get()->GetCalls().at(1).client);
            // Gives both started flows time to end; the press after that is the one that gets the
            // cat out.
            StepSeconds(1.0f);
        }
        PressGetOut();
        EXPECT_FALSE(Cat().GetInBox());
        EXPECT_FALSE(GetOutActive());
        EXPECT_EQ(GetSounds().CountPlays("boxOut"), 1);
        EXPECT_EQ(Prefs::HasKey("reviewRequested"), c.recordedAfter);

        // The row without a manager is left out, because there the first press leaves during any
        // stay.
        if (c.manager && !c.recordedAfter) {
            // Nothing was recorded: the next stay asks again.
            HideInA();
            PressGetOut();
            EXPECT_TRUE(Cat().GetInBox());
        }
    }
}

TEST_F(HideInBoxTest, LeavingCutsBackAtTheNextDelayedCallsAndKeepsOnlyTheYawOfTheTurn) {
    // With a review on record the first request to leave succeeds, so no review flow delays the
    // camera switch under test.
    Prefs::SetInt("reviewRequested", 1);
    // Leaving box B: the turn still faces the point given by camera 1's forward direction.
    PlaceBoxes(Vector3(0, 0, 30), Vector3(0.3f, -0.6f, 0.8f));
    Press(Ui("BoxButtons/HideButton"));
    ASSERT_TRUE(Cat().GetInBox());
    // Longer than the 0.5 s blend, so that box B's camera is settled before the way back begins.
    StepSeconds(1.0f);
    ASSERT_EQ(Manager().cameraBrain->GetLiveCamera(), &CameraOf("BoxB/Camera"));

    // Called directly, with no frame before the checks, to catch the state in between: the blend
    // time is already 0 while box B's camera still has priority 10. The order matters, since a
    // switch made before the blend time changes would blend for half a second.
    Button().GetOutOfBox();
    EXPECT_FLOAT_EQ(Manager().cameraBrain->GetDefaultBlendTime(), 0.0f);
    EXPECT_EQ(CameraOf("BoxB/Camera").GetPriority(), 10) << "the switch waits for the delayed calls";
    Step();
    EXPECT_EQ(CameraOf("PlayerCat/PlayerFollowCamera").GetPriority(), 10);
    EXPECT_EQ(CameraOf("BoxA/Camera").GetPriority(), 0);
    EXPECT_EQ(CameraOf("BoxB/Camera").GetPriority(), 0);
    EXPECT_EQ(Manager().cameraBrain->GetLiveCamera(), &CameraOf("PlayerCat/PlayerFollowCamera"));
    EXPECT_FALSE(Manager().cameraBrain->IsBlending()) << "a cut";

    // The unit direction is used as a world point. BoxA/Camera is yawed by 90 degrees, so the
    // point is about (1, 0, 0). The expected yaw comes from the x and z offsets between the cat
    // and that point, with 0 along +z.
    const Vector3 point = Find("BoxA/Camera")->GetTransform().GetForward();
    const Vector3 cat = Cat().GetTransform().GetPosition();
    const float yaw = std::atan2(point.x - cat.x, point.z - cat.z) * 180.0f / 3.14159265f;
    const Vector3 euler = Cat().GetTransform().GetEulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
    // The remainder brings the difference into -180 to 180 degrees, so that 359.95 and -0.05 count
    // as the same heading.
    EXPECT_NEAR(std::remainder(euler.y - yaw, 360.0f), 0.0f, 0.1f);
}

TEST_F(HideInBoxTest, TheFirstFrameOutOfTheBoxScansAtOnce) {
    Prefs::SetInt("reviewRequested", 1);
    HideInA();
    // Long enough for a scan to hide the button, so that seeing it after the press can only come
    // from a new scan.
    StepSeconds(2.0f);
    EXPECT_FALSE(HideShown());
    PressGetOut();
    ASSERT_FALSE(Cat().GetInBox());
    EXPECT_TRUE(HideShown()) << "the box just left is offered again in the frame after the press";
    EXPECT_EQ(Button().foundedBox.Get(), &BoxNamed("BoxA"));
}

TEST_F(HideInBoxTest, ASecondShakeRestartsItsTimeAndTheGainsDropOnce) {
    // Frequency comes first and amplitude second: {1, 5} means a frequency gain of 1 and an
    // amplitude gain of 5.
    auto gains = [](const char* path) {
        const CameraNoise* noise = Find(path)->GetComponent<CameraNoise>();
        return std::vector<float>{noise->frequencyGain, noise->amplitudeGain};
    };
    Step();
    EXPECT_EQ(gains("BoxA/Camera"), (std::vector<float>{0, 0})) << "quiet from the scene start";
    Manager().ShakeCamera();
    Step();
    // The shake reaches all three listed cameras, whether live or not.
    for (const char* camera : {"PlayerCat/PlayerFollowCamera", "BoxA/Camera", "BoxB/Camera"})
        EXPECT_EQ(gains(camera), (std::vector<float>{1, 5})) << camera;
    StepSeconds(0.6f);
    // Has to come while the first shake still runs; otherwise it would test a new shake and not a
    // restart.
    Manager().ShakeCamera();
    StepSeconds(0.8f);
    EXPECT_TRUE(Manager().shake) << "1.4 s after the first call, 0.8 s after the second";
    EXPECT_EQ(gains("BoxB/Camera"), (std::vector<float>{1, 5}));
    // Now about 1.1 s after the second call. The gains were still up at 0.8 s, so a shake ends
    // between those two times, counted from the latest call.
    StepSeconds(0.3f);
    EXPECT_FALSE(Manager().shake);
    EXPECT_EQ(gains("BoxB/Camera"), (std::vector<float>{0, 0}));
}

} // namespace
