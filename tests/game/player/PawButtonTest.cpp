// The paw button: which house object it offers, when it rescans, and where it sits on screen.

#include <cmath>
#include <ostream>
#include <vector>

#include "Scripts/player/ActionButton.h"
#include "Scripts/player/ContextButton.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/player/PlayerTest.h"

using namespace engine;

namespace {

// Places house objects around the view by distance and yaw, lets the paw button rescan, and checks
// which object it offers and where the button lands on the screen. The parameterised cases cover
// the choice among several objects, while the other tests change one object, the limits or the
// clock by hand. The offer changes only in a rescan, but the button's place and visibility follow
// the found object on each frame, so a test waits for a rescan before it expects a new offer.
struct Placed {
    float distance;
    float yaw;
    bool activated = false;
};

// The order of objects is part of the case, because equal angles go to the one listed first.
struct OfferCase {
    const char* name;
    std::vector<Placed> objects;
    int offered; ///< index into objects, -1 for none
};

// Lists the case by its name (in test names and failures), not as raw bytes.
void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

class PawButtonTest : public PlayerTest {
protected:
    ActionButton& Button() const { return *Ui("PawButton").GetComponent<ActionButton>(); }
    // Measured from the centre of the parent: in the 1280 by 720 view, the screen point (640, 360)
    // corresponds to (0, 0).
    Vector2 ButtonPosition() const {
        return dynamic_cast<RectTransform&>(Ui("PawButton").GetTransform()).GetAnchoredPosition();
    }
};

class PawButtonOfferTest : public PawButtonTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(PawButtonOfferTest, OffersTheObjectNearestTheViewCentre) {
    std::vector<TestHouseObject*> objects;
    int i = 0;
    for (const Placed& p : GetParam().objects) {
        // Colliders this close would push the cat; the scan does not need them.
        TestHouseObject& object =
            AddHouseObject("Object" + std::to_string(i++), InView(p.distance, p.yaw), false);
        object.activated = p.activated;
        // Kept in list order, so that the case's index picks the expected object.
        objects.push_back(&object);
    }
    WaitForRescan();
    const int expected = GetParam().offered;
    // Has to be handled before the cast below, which would turn -1 into a huge index.
    if (expected < 0) {
        EXPECT_EQ(Button().foundedActionObject.Get(), nullptr);
        EXPECT_FALSE(ImageShown("PawButton"));
    } else {
        EXPECT_EQ(Button().foundedActionObject.Get(), objects[static_cast<std::size_t>(expected)]);
        EXPECT_TRUE(ImageShown("PawButton"));
    }
}

// The angle decides, not the distance: 2 degrees at 2.9 m beats 20 degrees at 0.5 m. A spent
// object still competes. At 2 degrees it wins against the usable one at 10 and the offer is then
// empty, with no fallback to the runner-up; at 10 degrees it simply loses. An object 0.000005 m
// from the camera counts as angle 0, so it beats 1 degree in spite of its yaw of 90.
INSTANTIATE_TEST_SUITE_P(
    Cases, PawButtonOfferTest,
    ::testing::Values(
        OfferCase{"SmallestAngleWins", {{2.0f, 10.0f}, {2.0f, 5.0f}}, 1},
        OfferCase{"EqualAnglesKeepTheFirstListed", {{2.0f, 8.0f}, {2.5f, -8.0f}}, 0},
        OfferCase{"FarObjectNearTheCentreBeatsNearOneOffCentre", {{2.9f, 2.0f}, {0.5f, 20.0f}}, 0},
        OfferCase{"BeyondTheDistance", {{3.2f, 0.0f}}, -1}, OfferCase{"BeyondTheAngle", {{2.0f, 35.0f}}, -1},
        OfferCase{"SpentObjectNearestTheCentreHidesTheButton", {{2.0f, 2.0f, true}, {2.0f, 10.0f}}, -1},
        OfferCase{"SpentObjectOffCentreIsNoHindrance", {{2.0f, 2.0f}, {2.0f, 10.0f, true}}, 0},
        OfferCase{"ObjectAtTheCameraCountsAsStraightAhead", {{0.5f, 1.0f}, {0.000005f, 90.0f}}, 1},
        OfferCase{"NothingInReach", {}, -1}),
    [](const ::testing::TestParamInfo<OfferCase>& param) { return std::string(param.param.name); });

TEST_F(PawButtonTest, ExactLimitsAreInAndAHairBeyondIsOut) {
    TestHouseObject& object = AddHouseObject("Vase", InView(2.0f, 20.0f), false);
    const Vector3 position = object.GetTransform().GetPosition();
    // The limits come from the measured values and not from the nominal 2 m and 20 degrees, so
    // rounding in the placement cannot blur the exact comparison.
    const float distance = Vector3::Distance(position, CameraPosition());
    const float angle = ContextButton::AngleFromView(MainCamera(), position, distance);
    struct Limits {
        float maxDistance;
        float maxAngle;
        bool offered;
    };
    // std::nextafter gives the closest smaller float, so each failing row lowers one limit by the
    // least possible amount and keeps the other exact.
    const Limits cases[] = {
        {distance, angle, true},
        {std::nextafter(distance, 0.0f), angle, false},
        {distance, std::nextafter(angle, 0.0f), false},
    };
    for (const Limits& c : cases) {
        Button().maxDistance = c.maxDistance;
        Button().maxAngle = c.maxAngle;
        WaitForRescan();
        EXPECT_EQ(Button().foundedActionObject.Get() == &object, c.offered)
            << "maxDistance " << c.maxDistance << ", maxAngle " << c.maxAngle;
    }
}

TEST_F(PawButtonTest, RescansOnlyWhenMoreThanAThirdOfASecondHasPassed) {
    TestHouseObject& object = AddHouseObject("Vase", InView(2.0f, 0.0f), false);
    ASSERT_EQ(Button().lastCheckTime, 0.0f);
    // Puts the clock one frame short, so that the step lands on 0.3 s. The ASSERT after it makes
    // sure the sum is exactly 0.3f, without which the boundary would not be tested.
    Time::SetTimeForTests(0.3f - kDt);
    Step();
    ASSERT_EQ(Time::GetTime(), 0.3f);
    EXPECT_EQ(Button().foundedActionObject.Get(), nullptr) << "exactly 0.3 s after the last rescan";
    // One frame later the elapsed time is 0.3 s plus kDt, which is over the limit.
    Step();
    EXPECT_EQ(Button().foundedActionObject.Get(), &object);
    EXPECT_EQ(Button().lastCheckTime, Time::GetTime());
}

TEST_F(PawButtonTest, FollowsTheObjectAndStaysPutWhenItGoesBehindTheCamera) {
    TestHouseObject& object = AddHouseObject("Vase", InView(2.0f, 10.0f, 5.0f), false);
    WaitForRescan();
    ASSERT_TRUE(ImageShown("PawButton"));
    const Vector3 screen = MainCamera().WorldToScreenPoint(object.GetTransform().GetPosition());
    const Vector2 placed = ButtonPosition();
    EXPECT_NEAR(placed.x, screen.x - 640.0f, 0.01f);
    EXPECT_NEAR(placed.y, screen.y - 360.0f, 0.01f);

    // Moved behind the cat between two rescans: hidden, left where it was.
    object.GetTransform().SetPosition(InView(-2.0f, 0.0f));
    Step();
    EXPECT_FALSE(ImageShown("PawButton"));
    EXPECT_EQ(ButtonPosition(), placed);
    // Hiding the image does not withdraw the offer; the found object stays until the next rescan.
    EXPECT_EQ(Button().foundedActionObject.Get(), &object);
    // The next rescan never offers an object behind the camera.
    WaitForRescan();
    EXPECT_EQ(Button().foundedActionObject.Get(), nullptr);
}

TEST_F(PawButtonTest, AScreenPointOutsideTheParentPutsTheButtonOnTheNearestEdge) {
    // 28 degrees below the view centre lies within 30 degrees but low on the screen, where the
    // button no longer fits: it rests on the bottom edge, half its height up.
    AddHouseObject("Vase", InView(2.0f, 0.0f, 28.0f), false);
    WaitForRescan();
    ASSERT_TRUE(ImageShown("PawButton"));
    const Vector2 placed = ButtonPosition();
    const float height = dynamic_cast<RectTransform&>(Ui("PawButton").GetTransform()).GetSizeDelta().y;
    ASSERT_GT(height, 60.0f) << "large enough not to fit 28 degrees down";
    // With the centre of the 720 high parent at 0, its bottom edge is at -360. A button 100 high
    // would rest at (100 - 720) / 2 = -310, half its height above that edge.
    EXPECT_FLOAT_EQ(placed.y, (height - 720.0f) / 2.0f);
    EXPECT_NEAR(placed.x, 0.0f, 0.01f);
}

} // namespace
