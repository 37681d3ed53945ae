// The rival black cat in the story house: its patrol through the rooms, the freeze at a knocked pot
// until Granny calms down, and Granny catching it twice after the developer key B, which ends the
// story with the ginger cat's win.

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "Scripts/granny/CatOpponent.h"
#include "Scripts/player/ActionButton.h"
#include "Scripts/player/ActionObject.h"
#include "Scripts/player/Carriable.h"
#include "Scripts/player/CatPlayer.h"
#include "Scripts/player/TakeThrowButton.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/services/LocalAnalyticsBackend.h"
#include "tests/fixtures/TestDataDir.h"
#include "tests/scenes/StoryTest.h"

using namespace engine;

namespace {

using State = CatOpponent::CatState;

const char* RoomOf(Vector3 p) {
    if (p.x > -2.0f && p.x < 1.0f)
        return "hallway";
    if (p.x >= 1.0f)
        return p.z < -1.0f ? "study" : "living room";
    return p.z < 0.0f ? "bedroom" : "kitchen";
}

CatOpponent& Rival() {
    return *CatOpponent::Instance;
}

Vector3 RivalPosition() {
    return Rival().GetTransform().GetPosition();
}

class StoryRivalTest : public StoryTest {
protected:
    // The analytics files are written to a data folder of the test's own, as a real run writes them.
    Settings MakeSettings() override {
        Settings settings = StoryTest::MakeSettings();
        dataDir.Clear();
        settings.dataDir = dataDir.Get();
        return settings;
    }
    /// The lines of one analytics file that name `event`.
    int LinesNaming(const char* file, const std::string& event) const {
        std::ifstream in(std::filesystem::path(dataDir.Get()) / file);
        int count = 0;
        for (std::string line; std::getline(in, line);)
            count += line.find("\"" + event + "\"") != std::string::npos ? 1 : 0;
        return count;
    }
    static Vector3 Waypoint(const char* name) {
        return Find(std::string("BlackCatWaypoints/") + name)->GetTransform().GetPosition();
    }
    static bool IdlingAt(const char* waypoint) {
        Vector3 offset = RivalPosition() - Waypoint(waypoint);
        offset.y = 0.0f;
        return Rival().GetState() == State::Idling && offset.Magnitude() < 0.5f;
    }
    void PressKey(KeyCode key) {
        KeyDown(key);
        Step();
        KeyUp(key);
        Step();
    }
    /// The cat walks up to `object` and stands at `standAt` facing it.
    static void StandBy(const char* object, Vector3 standAt) {
        const Vector3 target = Find(object)->GetTransform().GetPosition();
        Transform& cat = CatPlayer::Instance->GetTransform();
        cat.SetPosition(standAt);
        Vector3 facing = target - standAt;
        facing.y = 0.0f;
        cat.SetRotation(Quaternion::LookRotation(facing));
    }
    /// Stands by `object` and taps the paw button once the button offers it.
    void Paw(const char* object, Vector3 standAt) {
        StandBy(object, standAt);
        GameObject& paw = *Find("PlayInterface/PawButton");
        ASSERT_TRUE(SceneTest::StepUntil(
            [&] {
                const ActionObject* offered = paw.GetComponent<ActionButton>()->foundedActionObject.Get();
                return offered != nullptr && &offered->GetGameObject() == Find(object);
            },
            60))
            << object << " is never offered";
        Press(paw);
    }
    /// Stands by `object`, takes it once the take button offers it, and throws it.
    void TakeAndThrow(const char* object, Vector3 standAt) {
        StandBy(object, standAt);
        GameObject& buttons = *Find("PlayInterface/TakeThrow");
        ASSERT_TRUE(SceneTest::StepUntil(
            [&] {
                const Carryable* offered =
                    buttons.GetComponent<TakeThrowButton>()->foundedCarryableObject.Get();
                return offered != nullptr && &offered->GetGameObject() == Find(object);
            },
            60))
            << object << " is never offered";
        Press(*Find("PlayInterface/TakeThrow/TakeButton"));
        StepSeconds(0.5f);
        Press(*Find("PlayInterface/TakeThrow/ThrowButton"));
    }
    /// The cat runs off up the hallway, far from any noise in the south of the house.
    static void RunOff() { CatPlayer::Instance->GetTransform().SetPosition({-0.5f, 0.02f, 4.2f}); }

    TestDataDir dataDir{"catgame-rival-"};
};

TEST_F(StoryRivalTest, OverAMinuteItWalksItsLoopThroughThreeRooms) {
    std::set<std::string> rooms;
    std::string first = RoomOf(RivalPosition());
    EXPECT_NE(first, RoomOf(CatPlayer::Instance->GetTransform().GetPosition())) << "the cats start apart";
    int roomChanges = 0;
    std::string last = first;
    std::set<State> states;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Step();
        const std::string room = RoomOf(RivalPosition());
        rooms.insert(room);
        states.insert(Rival().GetState());
        if (room != last) {
            ++roomChanges;
            last = room;
        }
    }
    EXPECT_EQ(rooms, (std::set<std::string>{"study", "hallway", "bedroom"}));
    EXPECT_GE(roomChanges, 6) << "more than once round the loop";
    EXPECT_EQ(states, (std::set<State>{State::Walking, State::Idling})) << "no noise, no cat near";
}

// A first run: the rival idles where it started, the cat knocks the pot and hides in the box,
// which ends the tutorial; Granny comes and looks round in vain.
class StoryRivalFirstRunTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(LoadScene("StoryScene"));
    }
    static GrannyStory& Granny() { return *dynamic_cast<GrannyStory*>(::Granny::Instance.Get()); }
};

TEST_F(StoryRivalFirstRunTest, APotKnockedNearbyFreezesItUntilGrannyHasCalmedDown) {
    std::string error;
    ASSERT_TRUE(Input::GetSystem().Configure(SceneScript("StoryKnockPotAndHide.json"), "", error)) << error;
    GrannyStory& granny = Granny();
    Step();
    EXPECT_EQ(Rival().GetState(), State::Idling) << "no patrol before the tutorial is done";
    ASSERT_TRUE(StepUntil([&] { return granny.chasingCat; }, 200)) << "the pot is never knocked";
    const Vector3 pot = granny.callPoint;
    EXPECT_LT(Vector3::Distance(RivalPosition(), pot), CatOpponent::kSuspendDistance);
    EXPECT_EQ(Rival().GetState(), State::Suspending);

    // The hide ends the tutorial; she comes to the pot and looks round in vain.
    ASSERT_TRUE(StepUntil([&] { return granny.lookout; }, 60 * 15));
    EXPECT_TRUE(CatPlayer::Instance->GetInBox());
    EXPECT_EQ(Rival().GetState(), State::Suspending) << "frozen while she is angry";
    const Vector3 frozenAt = RivalPosition();

    ASSERT_TRUE(StepUntil([&] { return granny.grannyMood == GrannyMood::Normal; }, 60 * 10));
    EXPECT_FALSE(granny.catSpotted);
    Step();
    EXPECT_EQ(Rival().GetState(), State::Walking) << "on its patrol again";
    StepSeconds(3.0f);
    EXPECT_GT(Vector3::Distance(RivalPosition(), frozenAt), 1.0f);
}

TEST_F(StoryRivalTest, GrannySeesChasesAndCatchesTheRivalTwiceAndTheGingerCatWins) {
    PressKey(KeyCode::B);
    ASSERT_EQ(Counter().badCountBlackCat, 1);
    GrannyStory& granny = Granny();
    const GameObject& rival = Rival().GetGameObject();

    // First in the study: the cat knocks over the litter box while the rival rests at its spot
    // there, and runs off.
    ASSERT_TRUE(SceneTest::StepUntil([&] { return IdlingAt("Study"); }, 60 * 40));
    Paw("House/Study/LitterBox", {7.2f, 0.02f, -3.7f});
    ASSERT_TRUE(SceneTest::StepUntil([&] { return granny.chasingCat; }, 60)) << "no noise";
    RunOff();
    EXPECT_EQ(Rival().GetState(), State::Suspending);
    ASSERT_TRUE(SceneTest::StepUntil([&] { return granny.catSpotted; }, 60 * 15)) << "she never sees it";
    EXPECT_EQ(granny.cat.Get(), &rival);
    ASSERT_TRUE(SceneTest::StepUntil([&] { return granny.aimed; }, 60 * 10)) << "she never catches it";
    EXPECT_EQ(Counter().badCountBlackCat, 2);

    // The punishment: the rival is hidden, then back on its patrol with Granny calm.
    ASSERT_TRUE(SceneTest::StepUntil([&] { return !rival.IsActiveSelf(); }, 60 * 5));
    ASSERT_TRUE(SceneTest::StepUntil([&] { return rival.IsActiveSelf(); }, 60 * 30));
    EXPECT_EQ(granny.grannyMood, GrannyMood::Normal);
    EXPECT_EQ(Rival().GetState(), State::Walking);
    EXPECT_TRUE(requestedScenes.empty());

    // Then once more round its loop: the cat throws the study's pot down beside it.
    ASSERT_TRUE(SceneTest::StepUntil([&] { return IdlingAt("Study"); }, 60 * 40));
    TakeAndThrow("House/Study/StudyPot", {7.5f, 0.02f, -4.0f});
    ASSERT_TRUE(SceneTest::StepUntil([&] { return granny.chasingCat; }, 120)) << "no noise";
    RunOff();
    ASSERT_TRUE(SceneTest::StepUntil([&] { return granny.catSpotted; }, 60 * 15)) << "she never sees it";
    EXPECT_EQ(granny.cat.Get(), &rival);
    ASSERT_TRUE(SceneTest::StepUntil([&] { return granny.aimed; }, 60 * 10)) << "she never catches it";
    EXPECT_EQ(Counter().badCountBlackCat, 3);
    // The limit is reached: after the fade to black the ginger cat's end scene.
    StepSeconds(1.9f);
    EXPECT_TRUE(requestedScenes.empty());
    ASSERT_TRUE(SceneTest::StepUntil([&] { return !requestedScenes.empty(); }, 30));
    EXPECT_EQ(requestedScenes, std::vector<std::string>{"CutScene3"});
    for (const char* file : {LocalAnalyticsBackend::kServiceAFile, LocalAnalyticsBackend::kServiceBFile})
        EXPECT_EQ(LinesNaming(file, "StorySceneCompleteGingerCatWin"), 1) << file;
}

} // namespace
