// The kitchen and the hamster in the story house: the cat uses the paw button as a player does on
// the aquarium, the stove, the pan, the sausages and the cookies, and the hamster runs its rounds.

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "Scripts/granny/GrannyStory.h"
#include "Scripts/objects/Aquarium.h"
#include "Scripts/objects/CookieEatable.h"
#include "Scripts/objects/FridgeDoor.h"
#include "Scripts/objects/GasFlame.h"
#include "Scripts/objects/Hamster.h"
#include "Scripts/objects/Pan.h"
#include "Scripts/objects/Sausage.h"
#include "Scripts/objects/Sausages.h"
#include "Scripts/player/ActionButton.h"
#include "Scripts/player/CatPlayer.h"
#include "Scripts/player/TakeThrowButton.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/AnalyticsRecorder.h"
#include "tests/fixtures/GameTest.h"

using namespace engine;

namespace {

// Drives the story house through the paw and take buttons, then reads the outcome from component
// flags, the sound recorder and the analytics recorder. Tests place the cat directly with
// StandBefore, and PawAt then turns it, waits, checks the offer and presses; one test instead
// replays an input script, and the hamster's round is just watched. Within a test the scene state
// carries over, so the order of steps matters: the fish has to be caught before it can go into the
// pan. Recorded analytics calls pile up until they are cleared, and the indices given to
// Parameters count from there.
class StoryKitchenTest : public GameTest {
protected:
    /// Metres from an object: beyond the 1.5 m of a tap, so that pressing the paw button drawn over
    /// the object acts through the paw alone.
    static constexpr float kPawOnly = 1.9f;

    void SetUp() override {
        GameTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // scene that did not load.
        ASSERT_TRUE(LoadScene("StoryScene"));
        // The kitchen as a cat finds it once the first-run tutorial has opened the doors, with
        // Granny still on her spot.
        Find("Tutorial/TutorialCollider")->SetActive(false);
    }
    /// Stands the cat `distance` metres from `point` (horizontally) on the floor, facing it.
    static void StandBefore(Vector3 point, float distance, float yawDegrees) {
        Transform& cat = CatPlayer::Instance->GetTransform();
        // Yaw 0 looks along +z and the cat is set back against its own view. With yaw -90 forward
        // is (-1, 0, 0), so a distance of 1.9 puts the cat at point.x + 1.9, looking towards -x.
        // The height of the point is dropped.
        const Vector3 forward = Quaternion::Euler(0.0f, yawDegrees, 0.0f) * Vector3::Forward();
        cat.SetPosition(Vector3(point.x, 0.0f, point.z) - forward * distance);
        cat.SetEulerAngles({0.0f, yawDegrees, 0.0f});
    }
    static Vector3 PositionOf(const std::string& path) { return Find(path)->GetTransform().GetPosition(); }
    /// Faces the object, lets the paw button rescan, presses it and lets the paw act.
    void PawAt(const std::string& path) {
        // The yaw is worked out afresh from where the cat stands now, so PawAt can be called twice
        // in a row on the same object without placing the cat again.
        CatPlayer::Instance->GetTransform().SetEulerAngles({0.0f, YawTo(path), 0.0f});
        StepSeconds(0.5f);
        GameObject& paw = *Find("PlayInterface/PawButton");
        // Checked before the press, so that a wrong offer fails here and no other object gets
        // used. A fatal assertion leaves just this helper, not the calling test; callers that must
        // stop have to ask HasFatalFailure.
        ASSERT_EQ(Get<ActionButton>("PlayInterface/PawButton").foundedActionObject.Get(),
                  Find(path)->GetComponent<ActionObject>())
            << "the paw offers " << path;
        Press(paw);
        StepSeconds(1.0f);
    }
    /// Drags a finger slowly down the right half of the screen, tilting the view down, until the paw
    /// button offers the object at `path`.
    bool LookDownUntilOffered(const std::string& path) {
        const ActionObject* wanted = Find(path)->GetComponent<ActionObject>();
        const auto& button = Get<ActionButton>("PlayInterface/PawButton");
        Vector2 finger(900.0f, 500.0f);
        TouchDown(1, finger);
        // The offer is tested before each move, so the tilt stops as soon as the object is found
        // and does not swing past it. At most 240 moves of 2 take the finger from 500 down to 20,
        // still above zero.
        for (int frame = 0; frame < 240 && button.foundedActionObject.Get() != wanted; ++frame) {
            finger.y -= 2.0f;
            TouchMove(1, finger);
            Step();
        }
        // The finger is lifted on failure too, so it cannot stay down into later presses. The
        // offer is read once more afterwards, because the extra frame may have changed it.
        TouchUp(1);
        Step();
        return button.foundedActionObject.Get() == wanted;
    }
    float YawTo(const std::string& path) {
        const Vector3 to = PositionOf(path) - CatPlayer::Instance->GetTransform().GetPosition();
        // x comes first because yaw is measured from +z: an offset of (1, 0, 1) gives 45 degrees
        // and (-1.9, 0, 0) gives -90.
        return std::atan2(to.x, to.z) * 180.0f / 3.14159265f;
    }
    std::map<std::string, std::string> Parameters(std::size_t call) {
        return GetAnalytics().GetCalls().at(call).parameters;
    }
};

TEST_F(StoryKitchenTest, TheCatCatchesAFishFriesItEatsItAndPullsTheSausagesDown) {
    CatPlayer& cat = *CatPlayer::Instance;
    StandBefore(PositionOf("House/Kitchen/Aquarium"), kPawOnly, -90.0f);
    PawAt("House/Kitchen/Aquarium");
    ASSERT_TRUE(cat.withFish) << "a fish from the tank";
    // Kept so that the pan can later be shown to hold this very fish, after the cat has let go of
    // it.
    GameObject* fish = cat.catchedFish.Get();
    EXPECT_FALSE(fish->CompareTag("FishBlow"));
    // Fatal, because the lines below index into this list: call 0 went to service A, call 1 to
    // service B, and call 2 is the flush.
    ASSERT_EQ(GetAnalytics().Describe(),
              (std::vector<std::string>{"A:ActionObject", "B:ActionObject", "B:flush"}));
    EXPECT_EQ(Parameters(0), (std::map<std::string, std::string>{{"Fish", "Fish"}}));
    EXPECT_EQ(Parameters(1), (std::map<std::string, std::string>{{"Fish", "Fish"}}));

    StandBefore(PositionOf("House/Kitchen/StoveTop/Knob"), kPawOnly, -30.0f);
    PawAt("House/Kitchen/StoveTop/Knob");
    EXPECT_TRUE(Get<ParticleSystem>("House/Kitchen/StoveTop/Flame").IsPlaying()) << "the stove is lit";

    StandBefore(PositionOf("House/Kitchen/StoveTop/Pan"), kPawOnly, -20.0f);
    PawAt("House/Kitchen/StoveTop/Pan");
    auto& pan = Get<Pan>("House/Kitchen/StoveTop/Pan");
    ASSERT_EQ(pan.GetFish(), fish) << "the fish is in the pan";
    EXPECT_FALSE(cat.withFish);
    // PawAt has already let 1 s pass since the press, so this makes at least 5.5 s, just beyond
    // the 5 s of frying.
    StepSeconds(4.5f);
    EXPECT_TRUE(pan.IsCooked()) << "fried 5 s after it went in";
    // The same paw action now has a different effect: with a cooked fish in the pan it empties the
    // pan instead of filling it.
    PawAt("House/Kitchen/StoveTop/Pan");
    EXPECT_EQ(pan.GetFish(), nullptr) << "eaten";
    EXPECT_FALSE(Get<Aquarium>("House/Kitchen/Aquarium").activated) << "the tank is offered again";

    // Drops what the fish, stove and pan steps recorded, so that the sausages' calls start at
    // index 0 again.
    GetAnalytics().Clear();
    StandBefore(PositionOf("House/Kitchen/Sausages"), kPawOnly, 160.0f);
    PawAt("House/Kitchen/Sausages");
    EXPECT_TRUE(Get<Sausages>("House/Kitchen/Sausages").activated);
    ASSERT_EQ(GetAnalytics().Describe(),
              (std::vector<std::string>{"A:ActionObject", "B:ActionObject", "B:flush"}));
    EXPECT_EQ(Parameters(0), (std::map<std::string, std::string>{{"Sausages", "Sausages"}}));
    StepSeconds(2.0f);
    EXPECT_LT(PositionOf("House/Kitchen/Sausages").y, 0.3f) << "the string came down to the floor";

    // From the floor, a sausage is offered and eaten.
    auto& link = Get<Sausage>("House/Kitchen/Sausages/Link1");
    EXPECT_FALSE(link.activated);
    // Nearer than kPawOnly, and inside the reach of a tap. The link lies low, so the view has to
    // be tilted before the button offers it.
    StandBefore(PositionOf("House/Kitchen/Sausages/Link1"), 1.0f, 90.0f);
    ASSERT_TRUE(LookDownUntilOffered("House/Kitchen/Sausages/Link1"));
    Press(*Find("PlayInterface/PawButton"));
    StepSeconds(1.0f);
    EXPECT_FALSE(link.GetGameObject().IsActiveSelf()) << "eaten";
    // Two meals, the fish and the sausage, may each use either clip, so the counts are added.
    // Clearing the analytics above did not touch the sounds.
    EXPECT_GE(GetSounds().CountPlays("catEat1") + GetSounds().CountPlays("catEat2"), 2);
}

TEST_F(StoryKitchenTest, TheScriptedCatWalksTheFishRoadAndPullsTheSausages) {
    std::string error;
    const std::string script =
        (std::filesystem::path(AssetsDir()).parent_path() / "tests" / "scenes" / "StoryKitchen.json")
            .string();
    ASSERT_TRUE(Input::GetSystem().Configure(script, "", error)) << error;
    auto& pan = Get<Pan>("House/Kitchen/StoveTop/Pan");
    GameObject* fish = nullptr;
    // The condition stores the pan's fish as it tests it. The waits that follow take the stages in
    // script order, each with its own frame limit, so a stall is reported at the stage where it
    // happened.
    ASSERT_TRUE(StepUntil([&] { return (fish = pan.GetFish()) != nullptr; }, 700))
        << "a fish went into the pan";
    EXPECT_TRUE(Get<GasFlame>("House/Kitchen/StoveTop/Knob").activated) << "on the lit stove";
    ASSERT_TRUE(StepUntil([&] { return pan.IsCooked(); }, 60 * 6));
    ASSERT_TRUE(StepUntil([&] { return pan.GetFish() == nullptr; }, 120)) << "eaten";
    ASSERT_TRUE(StepUntil([&] { return Get<Sausages>("House/Kitchen/Sausages").activated; }, 300));
    // Nothing is cleared in this test, so the list also shows that the stove and the pan report
    // nothing. Each report takes three entries, which puts service B's call for the sausages at
    // index 4.
    EXPECT_EQ(GetAnalytics().Describe(),
              (std::vector<std::string>{"A:ActionObject", "B:ActionObject", "B:flush", "A:ActionObject",
                                        "B:ActionObject", "B:flush"}));
    EXPECT_EQ(Parameters(0), (std::map<std::string, std::string>{{"Fish", "Fish"}}));
    EXPECT_EQ(Parameters(4), (std::map<std::string, std::string>{{"Sausages", "Sausages"}}));
}

TEST_F(StoryKitchenTest, EveryKitchenObjectIsOfferedByThePaw) {
    for (const char* path :
         {"House/Kitchen/CookiePlate/Cookie1", "House/Kitchen/FridgeDoor", "House/Kitchen/CatBall"}) {
        StandBefore(PositionOf(path), 1.8f, 0.0f);
        PawAt(path);
        // Without this the loop would go on to the next object after PawAt had already failed.
        if (HasFatalFailure())
            return;
    }
    EXPECT_TRUE(Get<CookieEatable>("House/Kitchen/CookiePlate/Cookie1").activated);
    EXPECT_TRUE(Get<FridgeDoor>("House/Kitchen/FridgeDoor").IsOpened());
    // Measured from a fixed point and not from a position read beforehand, so these numbers have
    // to follow the ball's resting place in the scene.
    EXPECT_GT(Vector3::Distance(PositionOf("House/Kitchen/CatBall"), {-4.0f, 0.1f, 1.8f}), 0.5f) << "pushed";
}

TEST_F(StoryKitchenTest, EatingInFrontOfGrannyStartsTheChase) {
    // Has to be set before the scene loads. SetUp has already loaded it once without the value,
    // hence the second load, and Granny is looked up after that so the reference belongs to the
    // new scene.
    Prefs::SetInt("TutorialComplete", 1);
    ASSERT_TRUE(LoadScene("StoryScene"));
    auto& granny = *dynamic_cast<GrannyStory*>(Granny::Instance.Get());
    ASSERT_TRUE(StepUntil([&] { return granny.sitOn; }, 60 * 15)) << "she sits down in the kitchen";
    // Shows that the chase found at the end began after this point, and not on her way to the
    // seat.
    ASSERT_FALSE(granny.chasingCat);
    StandBefore(PositionOf("House/Kitchen/CookiePlate/Cookie2"), kPawOnly, 0.0f);
    PawAt("House/Kitchen/CookiePlate/Cookie2");
    EXPECT_TRUE(Get<CookieEatable>("House/Kitchen/CookiePlate/Cookie2").activated);
    EXPECT_TRUE(granny.chasingCat) << "she saw the cat eat";
}

TEST_F(StoryKitchenTest, TheHamsterRunsFromTargetToTarget) {
    auto& hamster = Get<Hamster>("House/Bedroom/Hamster/Body");
    std::vector<int> order;
    for (int frame = 0; frame < 60 * 40 && order.size() < 4; ++frame) {
        Step();
        const int index = hamster.GetCurrentTargetIndex();
        // Records an index when it changes, so frames reading 0, 0, 1, 1, 2, 0 become 0, 1, 2, 0.
        // The fourth entry is needed to see the wrap back to the first target; a hamster that gets
        // stuck leaves the list too short, and the comparison fails.
        if (order.empty() || order.back() != index)
            order.push_back(index);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0})) << "it visits its targets in turn";
    const Vector3 body = PositionOf("House/Bedroom/Hamster/Body");
    EXPECT_LT(std::fabs(body.y - 0.08f), 0.05f) << "on the floor";
    EXPECT_LT(Vector3::Distance(PositionOf("House/Bedroom/Hamster/Model"), body), 0.2f)
        << "the model follows";
}

TEST_F(StoryKitchenTest, TheHamsterIsOfferedByTheTakeButton) {
    auto& hamster = Get<Hamster>("House/Bedroom/Hamster/Body");
    StandBefore(PositionOf("House/Bedroom/Hamster/Body"), 1.8f, 0.0f);
    StepSeconds(0.5f);
    GameObject& take = *Find("PlayInterface/TakeThrow/TakeButton");
    ASSERT_EQ(Get<TakeThrowButton>("PlayInterface/TakeThrow").foundedCarryableObject.Get(), &hamster)
        << "the take button offers the hamster";
    Press(take);
    StepSeconds(1.0f);
    // Both ends of the carry are checked: the cat's flag first, then the hamster's own.
    ASSERT_TRUE(CatPlayer::Instance->carryingObject);
    EXPECT_TRUE(hamster.isCarrying);
}

} // namespace
