// The story house holds the cat: run along every wall with the jump held, empty-pawed or carrying a
// pot, looking ahead or straight down, it stays inside the house and never rises more than a jump
// above what it last stood on.

#include <algorithm>
#include <cmath>
#include <string>

#include "Scripts/player/CatPlayer.h"
#include "Scripts/player/Carriable.h"
#include "Scripts/player/FirstPersonController.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "tests/fixtures/GameTest.h"

using namespace engine;

namespace {

// The inside of the house's outer walls, floor to ceiling.
constexpr float kInsideX = 8.0f;
constexpr float kInsideZ = 6.0f;
constexpr float kCeiling = 2.5f;

class StoryHouseBoundsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(LoadScene("StoryScene"));
        Step();
    }

    struct Run {
        float lowestX = 1e9f, highestX = -1e9f, lowestY = 1e9f, lowestZ = 1e9f, highestZ = -1e9f;
        float highestTop = -1e9f;       // the capsule's top
        float highestOverGround = 0.0f; // height above where it last stood
        float groundedShare = 0.0f;     // of the frames, those it stood on something
    };

    static Transform& Cat() { return CatPlayer::Instance->GetTransform(); }

    /// Pushes the stick forward and holds jump for `seconds`, watching where the cat goes.
    Run RunWithJumpHeld(float seconds) {
        const Vector2 stick = ScreenCentreOf(*Find("PlayInterface/Stick"));
        TouchDown(0, stick);
        Step();
        TouchMove(0, stick + Vector2(0.0f, 80.0f));
        TouchDown(1, ScreenCentreOf(*Find("PlayInterface/JumpButton")));
        const auto* controller = CatPlayer::Instance->GetComponent<CharacterController>();
        Run run;
        float standing = Cat().GetPosition().y;
        const int frames = static_cast<int>(seconds / kDt);
        for (int i = 0; i < frames; ++i) {
            Step();
            const Vector3 p = Cat().GetPosition();
            if (controller->IsGrounded()) {
                standing = p.y;
                run.groundedShare += 1.0f / static_cast<float>(frames);
            }
            run.lowestX = std::min(run.lowestX, p.x);
            run.highestX = std::max(run.highestX, p.x);
            run.lowestZ = std::min(run.lowestZ, p.z);
            run.highestZ = std::max(run.highestZ, p.z);
            run.lowestY = std::min(run.lowestY, p.y);
            run.highestTop = std::max(run.highestTop, p.y + controller->height);
            run.highestOverGround = std::max(run.highestOverGround, p.y - standing);
        }
        TouchUp(1);
        TouchUp(0);
        Step(30);
        return run;
    }

    /// Drags the view straight down, as a player looks at the floor.
    void LookStraightDown() {
        TouchDown(2, {900.0f, 700.0f});
        for (float y = 700.0f; y >= 60.0f; y -= 20.0f) {
            TouchMove(2, {900.0f, y});
            Step();
        }
        TouchUp(2);
        Step();
        ASSERT_LT(Camera::GetMain()->GetTransform().GetForward().y, -0.9f) << "the view looks at the floor";
    }

    void TakeHallPot() {
        auto* pot = Find("House/Hallway/HallPot")->GetComponent<Carryable>();
        CatPlayer::Instance->TakeItem(pot);
        StepSeconds(1.0f);
        ASSERT_TRUE(CatPlayer::Instance->carryingObject);
    }

    void ExpectInside(const Run& run, const std::string& where) {
        const float jump = FirstPersonController::Instance->JumpHeight;
        EXPECT_GT(run.lowestX, -kInsideX) << where;
        EXPECT_LT(run.highestX, kInsideX) << where;
        EXPECT_GT(run.lowestZ, -kInsideZ) << where;
        EXPECT_LT(run.highestZ, kInsideZ) << where;
        EXPECT_GT(run.lowestY, -0.05f) << where << ": below the floor";
        EXPECT_LE(run.highestTop, kCeiling + 0.01f) << where << ": through the ceiling";
        EXPECT_LT(run.highestOverGround, jump + 0.15f) << where << ": climbed with the jump held";
        // Held jumps come down between them; a cat that flies stays up against the ceiling.
        EXPECT_GT(run.groundedShare, 0.05f) << where << ": never came down";
    }
};

struct Start {
    const char* room;
    Vector3 position;
};

// The middle of every room, from which the cat runs at each wall in turn and slides along it.
const Start kRooms[] = {
    {"kitchen", {-5.0f, 0.0f, 2.0f}},    {"bedroom", {-4.5f, 0.0f, -2.5f}}, {"hallway", {-0.5f, 0.0f, 2.0f}},
    {"living room", {4.0f, 0.0f, 2.5f}}, {"study", {5.0f, 0.0f, -3.5f}},
};

TEST_F(StoryHouseBoundsTest, TheCatRunningAtEveryWallWithJumpHeldStaysInside) {
    for (const bool carrying : {false, true}) {
        if (carrying)
            TakeHallPot();
        for (const Start& start : kRooms) {
            for (const float heading : {20.0f, 110.0f, 200.0f, 290.0f}) {
                Cat().SetPosition(start.position);
                Cat().SetEulerAngles({0.0f, heading, 0.0f});
                Step(10);
                const Run run = RunWithJumpHeld(3.0f);
                ExpectInside(run, std::string(start.room) + " heading " + std::to_string(int(heading)) +
                                      (carrying ? " carrying" : ""));
            }
        }
    }
}

TEST_F(StoryHouseBoundsTest, LookingDownAtTheCarriedPotTheCatCannotStandOnIt) {
    TakeHallPot();
    Cat().SetPosition({4.0f, 0.0f, 2.5f});
    LookStraightDown();
    const Run run = RunWithJumpHeld(3.0f);
    ExpectInside(run, "looking down");
    EXPECT_LT(run.highestTop - CatPlayer::Instance->GetComponent<CharacterController>()->height,
              FirstPersonController::Instance->JumpHeight + 0.15f);
}

TEST_F(StoryHouseBoundsTest, AJumpAgainstAWallComesDownAgain) {
    // Short hops into the corner beside the television stand: every one lands within a second.
    Cat().SetPosition({7.0f, 0.0f, -0.4f});
    Cat().SetEulerAngles({0.0f, 135.0f, 0.0f});
    Step(10);
    const auto* controller = CatPlayer::Instance->GetComponent<CharacterController>();
    const Vector2 jump = ScreenCentreOf(*Find("PlayInterface/JumpButton"));
    const Vector2 stick = ScreenCentreOf(*Find("PlayInterface/Stick"));
    TouchDown(0, stick);
    Step();
    TouchMove(0, stick + Vector2(0.0f, 80.0f));
    for (int hop = 0; hop < 6; ++hop) {
        Tap(jump, 1);
        int airborne = 0;
        for (int i = 0; i < 90 && !controller->IsGrounded(); ++i, ++airborne)
            Step();
        EXPECT_LT(airborne, 60) << "hop " << hop << " hung at y " << Cat().GetPosition().y;
        Step(8);
    }
    TouchUp(0);
}

TEST_F(StoryHouseBoundsTest, AHopAtTheTableEdgeEndsOnTheTableOrOnTheFloor) {
    // The kitchen table: 1.4 by 0.9, its top 0.75 up, its south side at z 2.95. The cat hops at that
    // side from several distances and lets go of the stick in the air, so that some hops end with
    // the cat's round bottom on the edge.
    const float tableTop = 0.75f;
    const float tableSide = 2.95f;
    const auto* controller = CatPlayer::Instance->GetComponent<CharacterController>();
    const Vector2 stick = ScreenCentreOf(*Find("PlayInterface/Stick"));
    const Vector2 jump = ScreenCentreOf(*Find("PlayInterface/JumpButton"));
    for (const int frames : {12, 16, 20, 24, 28, 32}) {
        Cat().SetPosition({-5.0f, 0.0f, 2.2f});
        Cat().SetEulerAngles({0.0f, 0.0f, 0.0f}); // facing north, at the table
        Step(20);
        TouchDown(0, stick);
        Step();
        TouchMove(0, stick + Vector2(0.0f, 80.0f));
        Tap(jump, 1);
        Step(frames);
        TouchUp(0);
        StepSeconds(1.5f);
        const Vector3 p = Cat().GetPosition();
        const bool onFloor = p.y < 0.05f;
        // On the table top, or on the plate and the sausages that lie on it.
        const bool onTable = p.y > tableTop - 0.05f && p.y < tableTop + 0.12f &&
                             p.z > tableSide - controller->radius * 0.75f;
        EXPECT_TRUE(onFloor || onTable)
            << "after " << frames << " frames of stick the cat hangs at y " << p.y << ", z " << p.z;
    }
}

} // namespace
