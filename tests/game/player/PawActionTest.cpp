// The paw action: a press on the paw button starts the paw animation, whose action event makes the
// object react; the resting paw comes back 0.2 s after that event.

#include "Scripts/player/ActionButton.h"
#include "engine/core/Time.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/game/player/PlayerTest.h"

using namespace engine;

namespace {

class PawActionTest : public PlayerTest {
protected:
    bool RestingPawShown() const { return Cat().catPaw->IsEnabled(); }
};

TEST_F(PawActionTest, TheObjectReactsAtTheActionEventAndThePawReturnsLater) {
    TestHouseObject& vase = AddHouseObject("Vase", InView(2.0f, 0.0f));
    WaitForRescan();
    ASSERT_TRUE(ImageShown("PawButton"));

    Press(Ui("PawButton"));
    EXPECT_EQ(Cat().actionObject.Get(), &vase);
    EXPECT_FALSE(RestingPawShown());
    EXPECT_EQ(vase.reactions, 0) << "the press only starts the paw animation";

    ASSERT_TRUE(StepUntil([&] { return vase.reactions > 0; }));
    const float eventTime = Time::GetTime();
    EXPECT_EQ(vase.reactions, 1);
    EXPECT_TRUE(Logged(LogLevel::Info, TestHouseObject::ReactionLine("Vase")));
    EXPECT_FALSE(RestingPawShown());

    ASSERT_TRUE(StepUntil([&] { return RestingPawShown(); }));
    EXPECT_GE(Time::GetTime() - eventTime, 0.2f - 1e-4f);
    EXPECT_LT(Time::GetTime() - eventTime, 0.2f + kDt + 1e-4f);
    EXPECT_EQ(vase.reactions, 1);
}

TEST_F(PawActionTest, OnlyTheObjectRememberedLastReactsOncePerActionEvent) {
    TestHouseObject& first = AddHouseObject("First", InView(2.0f, -10.0f));
    TestHouseObject& second = AddHouseObject("Second", InView(2.0f, 10.0f));
    Cat().ActWithObject(&first);
    Step();
    Cat().ActWithObject(&second);
    StepSeconds(2.0f);
    EXPECT_EQ(first.reactions, 0);
    // The second "Action" trigger waits for the paw to come back to rest, so the paw plays twice:
    // two action events, both for the object remembered last.
    EXPECT_EQ(second.reactions, 2);
}

TEST_F(PawActionTest, TheReactionRunsEvenForASpentObject) {
    TestHouseObject& vase = AddHouseObject("Vase", InView(2.0f, 0.0f));
    vase.activated = true;
    Cat().ActWithObject(&vase);
    StepSeconds(1.0f);
    EXPECT_EQ(vase.reactions, 1);
}

TEST_F(PawActionTest, WithoutALiveObjectTheEventStillBringsThePawBack) {
    TestHouseObject& vase = AddHouseObject("Vase", InView(2.0f, 0.0f));
    Cat().ActWithObject(&vase);
    Step();
    Object::Destroy(&vase.GetGameObject());
    StepSeconds(1.0f);
    EXPECT_TRUE(RestingPawShown());
}

TEST_F(PawActionTest, APressWithNothingOfferedDoesNothing) {
    Ui("PawButton").GetComponent<ActionButton>()->Act();
    Step();
    EXPECT_EQ(Cat().actionObject.Get(), nullptr);
    EXPECT_TRUE(RestingPawShown());
}

TEST_F(PawActionTest, BeingInABoxHidesTheLegs) {
    Cat().SetInBox(true);
    EXPECT_TRUE(Cat().GetInBox());
    EXPECT_FALSE(Cat().catLegsMesh->IsEnabled());
    Cat().SetInBox(false);
    EXPECT_TRUE(Cat().catLegsMesh->IsEnabled());
}

} // namespace
