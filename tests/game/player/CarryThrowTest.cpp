// Taking a carriable into the paw and throwing it along the view, through the take and throw
// buttons as a player does.

#include "Scripts/player/ActionButton.h"
#include "Scripts/player/TakeThrowButton.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/player/PlayerTest.h"

using namespace engine;

namespace {

constexpr float kMass = 0.5f;

class CarryThrowTest : public PlayerTest {
protected:
    bool Active(const std::string& path) const { return Ui(path).IsActiveInHierarchy(); }

    // On the floor 1.6 m ahead: 1.8 m from the camera, 27 degrees below the view centre.
    Vector3 OnTheFloorAhead() const {
        const Vector3 camera = CameraPosition();
        return Vector3(camera.x, 0.1f, camera.z + 1.6f);
    }

    CarriableItem& OfferPot() {
        CarriableItem& pot = AddCarriable("Pot", OnTheFloorAhead(), kMass);
        // Let it land on the floor first, then let the take button rescan.
        StepSeconds(1.0f);
        WaitForRescan();
        return pot;
    }

    void TakeThroughTheButton() {
        ASSERT_TRUE(Active("TakeThrow/TakeButton"));
        Press(Ui("TakeThrow/TakeButton"));
    }
};

TEST_F(CarryThrowTest, TheTakeButtonOffersTheCarriableAndTakesItIntoThePaw) {
    CarriableItem& pot = OfferPot();
    EXPECT_EQ(Ui("TakeThrow").GetComponent<TakeThrowButton>()->foundedCarryableObject.Get(), &pot);
    EXPECT_FALSE(Active("TakeThrow/ThrowButton"));
    TakeThroughTheButton();

    EXPECT_TRUE(Cat().carryingObject);
    EXPECT_EQ(Cat().GetCarryableObject(), &pot.GetGameObject());
    EXPECT_TRUE(BodyOf(pot).IsKinematic());
    EXPECT_EQ(pot.GetTransform().GetParent(), Cat().carryablePos.Get());
    EXPECT_TRUE(Cat().carryingPaw->IsActiveInHierarchy());
    EXPECT_FALSE(Cat().catPaw->IsEnabled());
    EXPECT_FALSE(Active("TakeThrow/TakeButton"));
    EXPECT_TRUE(Active("TakeThrow/ThrowButton"));

    // It glides into the paw over half a second.
    StepSeconds(0.6f);
    EXPECT_NEAR(pot.GetTransform().GetLocalPosition().Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(pot.GetTransform().GetLocalRotation(), Quaternion::Identity()), 0.0f,
                0.01f);
    // Carrying does not stop the paw button.
    TestHouseObject& vase = AddHouseObject("Vase", InView(2.0f, 0.0f));
    WaitForRescan();
    EXPECT_EQ(Ui("PawButton").GetComponent<ActionButton>()->foundedActionObject.Get(), &vase);
    EXPECT_TRUE(Active("TakeThrow/ThrowButton"));
}

TEST_F(CarryThrowTest, AThrowLeavesAlongTheCameraForwardWithTheImpulseOverTheMass) {
    CarriableItem& pot = OfferPot();
    TakeThroughTheButton();
    StepSeconds(0.6f);
    // Turn the view so that the throw is not along a world axis.
    Inputs().look = Vector2(35.0f, 0.0f);
    Step();
    Inputs().look = Vector2::Zero();
    Step();
    const Vector3 forward = CameraForward();
    ASSERT_LT(std::abs(forward.x), 0.9f);
    ASSERT_GT(std::abs(forward.x), 0.3f);

    Press(Ui("TakeThrow/ThrowButton"));
    ASSERT_TRUE(StepUntil([&] { return !Cat().carryingObject; }));
    EXPECT_EQ(pot.GetTransform().GetParent(), nullptr);
    EXPECT_FALSE(BodyOf(pot).IsKinematic());
    EXPECT_EQ(Cat().GetCarryableObject(), &pot.GetGameObject()) << "the thrown object stays named";
    EXPECT_EQ(Tweens::GetActiveCount(), 0) << "no glide moves the released object";

    // The impulse applies at the next physics step: velocity changes by impulse / mass (gravity
    // acts on the vertical part meanwhile).
    StepUntil([&] { return BodyOf(pot).GetVelocity().SqrMagnitude() > 0.0f; });
    const Vector3 velocity = BodyOf(pot).GetVelocity();
    const Vector3 expected = forward * (Cat().throwForce / kMass);
    EXPECT_NEAR(velocity.x, expected.x, 0.05f);
    EXPECT_NEAR(velocity.z, expected.z, 0.05f);
    EXPECT_NEAR(velocity.y, expected.y, 0.5f);

    // The end of the throw animation puts the carrying paw away and shows the resting paw.
    ASSERT_TRUE(StepUntil([&] { return !Cat().carryingPaw->IsActiveSelf(); }));
    EXPECT_TRUE(Cat().catPaw->IsEnabled());
    EXPECT_FALSE(Active("TakeThrow/ThrowButton"));
}

TEST_F(CarryThrowTest, AThrowBeforeTheGlideEndsStopsIt) {
    CarriableItem& pot = OfferPot();
    TakeThroughTheButton();
    ASSERT_GT(Tweens::GetActiveCount(), 0);
    Cat().ThrowItem();
    EXPECT_EQ(Tweens::GetActiveCount(), 0);
    const Vector3 released = pot.GetTransform().GetPosition();
    Step();
    // Only physics moves it now: one step of falling, nowhere near the world origin the glide
    // would have written as a paw-relative zero.
    EXPECT_LT(Vector3::Distance(pot.GetTransform().GetPosition(), released), 0.1f);
}

TEST_F(CarryThrowTest, WhileCarryingTheTakeButtonDoesNotRescanAndRescansAtOnceAfterTheThrow) {
    OfferPot();
    TakeThroughTheButton();
    TakeThrowButton& button = *Ui("TakeThrow").GetComponent<TakeThrowButton>();
    const float lastBeforeTake = button.lastCheckTime;
    StepSeconds(1.0f);
    EXPECT_EQ(button.lastCheckTime, lastBeforeTake);
    Press(Ui("TakeThrow/ThrowButton"));
    ASSERT_TRUE(StepUntil([&] { return !Cat().carryingObject; }));
    Step();
    EXPECT_EQ(button.lastCheckTime, Time::GetTime()) << "the first frame after the throw rescans";
}

TEST_F(CarryThrowTest, ACarriableBehindTheCameraHidesTheTakeImageAndLeavesTheButtonWhereItWas) {
    CarriableItem& pot = OfferPot();
    ASSERT_TRUE(Active("TakeThrow/TakeButton"));
    ASSERT_TRUE(ImageShown("TakeThrow/TakeButton"));
    auto& moved = dynamic_cast<RectTransform&>(Ui("TakeThrow").GetTransform());
    const Vector2 placed = moved.GetAnchoredPosition();
    // Between two rescans the pot ends up behind the cat (kinematic, so that it stays there).
    BodyOf(pot).SetKinematic(true);
    pot.GetTransform().SetPosition(InView(-1.5f, 0.0f));
    Step();
    EXPECT_TRUE(Active("TakeThrow/TakeButton")) << "still offered until the next rescan";
    EXPECT_FALSE(ImageShown("TakeThrow/TakeButton"));
    EXPECT_EQ(moved.GetAnchoredPosition(), placed);
    WaitForRescan();
    EXPECT_FALSE(Active("TakeThrow/TakeButton"));
}

TEST_F(CarryThrowTest, InABoxBothButtonsKeepOfferingAndTheirPressesWork) {
    CarriableItem& pot = AddCarriable("Pot", OnTheFloorAhead(), kMass);
    TestHouseObject& vase = AddHouseObject("Vase", InView(2.5f, 5.0f), false);
    StepSeconds(1.0f);
    Cat().SetInBox(true);
    WaitForRescan();
    EXPECT_TRUE(ImageShown("PawButton"));
    EXPECT_EQ(Ui("PawButton").GetComponent<ActionButton>()->foundedActionObject.Get(), &vase);
    Press(Ui("PawButton"));
    EXPECT_EQ(Cat().actionObject.Get(), &vase);
    TakeThroughTheButton();
    EXPECT_TRUE(Cat().carryingObject);
    EXPECT_EQ(Cat().GetCarryableObject(), &pot.GetGameObject());
}

TEST_F(CarryThrowTest, ASpentCarriableIsNotOffered) {
    CarriableItem& pot = AddCarriable("Pot", OnTheFloorAhead(), kMass);
    pot.activated = true;
    StepSeconds(1.0f);
    WaitForRescan();
    EXPECT_FALSE(Active("TakeThrow/TakeButton"));
}

} // namespace
