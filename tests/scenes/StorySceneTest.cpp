// Paths through the story house: the cat walks to the flower pot and knocks it off with the paw,
// walks to the hall pot and takes it, throws a carried pot against a wall, and every noisy object's
// reaction really happens in the house as it is furnished.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "Scripts/objects/CatLitterBox.h"
#include "Scripts/objects/Chandelier.h"
#include "Scripts/objects/Dress.h"
#include "Scripts/objects/FlowerPot.h"
#include "Scripts/objects/FlowerPotEffect.h"
#include "Scripts/objects/LampAction.h"
#include "Scripts/objects/Magnet.h"
#include "Scripts/objects/Pillow.h"
#include "Scripts/objects/Rack.h"
#include "Scripts/objects/TV.h"
#include "Scripts/player/CarriableItem.h"
#include "Scripts/player/CatPlayer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/services/AnalyticsRecorder.h"
#include "tests/scenes/StoryTest.h"

using namespace engine;

namespace {

// Checks the house as it is furnished: objects are set off by an input script, by pressed buttons
// or by calling ActWithObject directly, and the physics then runs for some seconds. Results are
// read from the objects' flags and positions, the count of played clips and the analytics calls.
// Exact counts are compared after a further wait in several tests, so that a second break, sound
// or report would show up as well. Positions that serve as a baseline have to be read before
// anything is set off.
class StorySceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(LoadScene("StoryScene"));
    }
    Vector3 PositionOf(const std::string& path) { return Find(path)->GetTransform().GetPosition(); }
    int Plays(const char* clip) { return GetSounds().CountPlays(clip); }
    // Service A's event name is fixed and service B's varies: Report("DressTear") expects
    // A:ActionObject, B:DressTear, B:flush, in that order.
    static std::vector<std::string> Report(const std::string& eventB) {
        return {"A:ActionObject", "B:" + eventB, "B:flush"};
    }
};

TEST_F(StorySceneTest, LeftAloneTheHouseMakesNoMischief) {
    StepSeconds(5.0f);
    EXPECT_TRUE(GetAnalytics().GetCalls().empty());
    for (const AudioPlayRecord& play : GetSounds().GetPlays()) {
        // rfind with position 0 can match at the start alone, so this is a prefix test: a clip
        // called "footstep2" passes, "myfootstep" does not.
        EXPECT_TRUE(play.clipName == "radioCalm" || play.clipName.rfind("granny", 0) == 0 ||
                    play.clipName.rfind("footstep", 0) == 0)
            << play.clipName << " played by itself";
    }
    EXPECT_FALSE(Get<FlowerPot>("House/LivingRoom/FlowerPot").IsBroke());
    for (const char* pot : {"House/Kitchen/KitchenPot", "House/Hallway/HallPot", "House/Study/StudyPot"}) {
        EXPECT_FALSE(Get<FlowerPotEffect>(pot).IsBroke()) << pot;
    }
    EXPECT_EQ(Plays("chandelierImpact"), 0) << "the chandelier's falling part hangs free";
}

TEST_F(StorySceneTest, TheMagnetToyRollsIntoItsBoxAndIsLetGo) {
    auto& magnet = Get<Magnet>("House/Study/MagnetToy");
    // Waits up to 600 frames for the toy to be released; the check after it compares x alone, so
    // the toy may rest anywhere along the other axes.
    ASSERT_TRUE(StepUntil([&] { return !magnet.followMagnet; }, 600));
    const Vector3 box = PositionOf("House/Study/ToyBox");
    EXPECT_LT(std::fabs(PositionOf("House/Study/MagnetToy").x - box.x), 0.4f);
}

TEST_F(StorySceneTest, TheCatWalksToTheFlowerPotAndKnocksItOffWithThePaw) {
    std::string error;
    ASSERT_TRUE(Input::GetSystem().Configure(SceneScript("StoryKnockPot.json"), "", error)) << error;
    auto& pot = Get<FlowerPot>("House/LivingRoom/FlowerPot");
    const Vector3 catStart = CatPlayer::Instance->GetTransform().GetPosition();
    float peak = 0.0f;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The speed is sampled before the break is tested, so the breaking frame counts too. A
            // reading taken after the wait could miss the fall, since the pot may have lost its
            // speed by then.
            peak = std::max(peak, pot.GetSpeed());
            return pot.IsBroke();
        },
        400));
    EXPECT_GT(CatPlayer::Instance->GetTransform().GetPosition().x - catStart.x, 1.0f)
        << "the stick walked the cat";
    EXPECT_GT(peak, 2.0f);
    EXPECT_LT(PositionOf("House/LivingRoom/FlowerPot").y, 0.2f) << "it broke on the floor";
    // Leaves time for a second break sound or a late report, either of which would upset the exact
    // comparisons below.
    StepSeconds(2.0f);

    EXPECT_EQ(Plays("potBreak"), 1);
    EXPECT_EQ(GetAnalytics().Describe(), Report("ActionObject"));
    for (const AnalyticsEvent& call : GetAnalytics().GetCalls()) {
        // The flush is not an event and is left out; the events of both services must carry the
        // same single pair.
        if (call.call == AnalyticsCall::Flush)
            continue;
        EXPECT_EQ(call.parameters, (std::map<std::string, std::string>{{"FlowerPot", "FlowerPot"}}));
    }
}

TEST_F(StorySceneTest, TheScriptWalksTheCatToTheHallPotAndTakesIt) {
    std::string error;
    ASSERT_TRUE(Input::GetSystem().Configure(SceneScript("StoryTakePot.json"), "", error)) << error;
    auto& pot = Get<FlowerPotEffect>("House/Hallway/HallPot");
    // A fixed number of frames, not a wait: the script has to have walked the cat over and pressed
    // the button by frame 200.
    Step(200);
    ASSERT_TRUE(CatPlayer::Instance->carryingObject) << "the take button was pressed over the pot";
    const Transform* holder = pot.GetTransform().GetParent();
    // Fatal, since the next line goes through the pointer; a pot that still had no parent would
    // otherwise crash the test.
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetGameObject().GetName(), "CarryablePos") << "the pot sits in the paw";
}

TEST_F(StorySceneTest, TheCatTakesAPotAndThrowsItAgainstTheWall) {
    // The cat stands in the hallway facing south, the hall pot on the floor before it.
    auto& pot = Get<FlowerPotEffect>("House/Hallway/HallPot");
    Transform& cat = CatPlayer::Instance->GetTransform();
    // Yaw 180 looks along -z, the way the throw goes. From z = -3.1 the pot has to end beyond
    // -5.5, more than 2.4 m south of the cat, which a pot simply dropped at its feet would not
    // reach.
    cat.SetPosition({-1.3f, 0.0f, -3.1f});
    cat.SetEulerAngles({0.0f, 180.0f, 0.0f});
    StepSeconds(0.5f);
    GameObject& take = *Find("PlayInterface/TakeThrow/TakeButton");
    ASSERT_TRUE(take.IsActiveInHierarchy()) << "the take button offers the pot";
    Press(take);
    StepSeconds(1.0f);
    ASSERT_TRUE(CatPlayer::Instance->carryingObject);
    GameObject& throwButton = *Find("PlayInterface/TakeThrow/ThrowButton");
    ASSERT_TRUE(throwButton.IsActiveInHierarchy());
    Press(throwButton);

    // Broken is the state to wait for, because the parent, the place, the sound and the flag below
    // are all results of the throw and the impact.
    ASSERT_TRUE(StepUntil([&] { return pot.IsBroke(); }, 180));
    EXPECT_EQ(pot.GetTransform().GetParent(), nullptr) << "thrown, it left the paw";
    EXPECT_LT(pot.GetTransform().GetPosition().z, -5.5f) << "it broke against the south wall";
    EXPECT_EQ(Plays("potBreak"), 1);
    EXPECT_TRUE(pot.GetComponent<CarriableItem>()->activated) << "a broken pot cannot be taken again";
    EXPECT_TRUE(GetAnalytics().GetCalls().empty()) << "a thrown pot reports nothing";
}

TEST_F(StorySceneTest, ThePushedLampAndTelevisionTouchNothingUntilTheyFall) {
    auto& lamp = Get<LampAction>("House/LivingRoom/Lamp");
    auto& tv = Get<TV>("House/LivingRoom/TV");
    // Gives the scene a frame before the push. Both objects are then pushed in the same frame, and
    // the single step after that would reveal a contact with whatever they stand on or beside.
    Step();
    lamp.ActWithObject();
    tv.ActWithObject();
    Step();
    EXPECT_FALSE(lamp.IsDropped()) << "a contact right at the push would be the lamp's only noise";
    EXPECT_FALSE(tv.IsCollided());
    // Both flags must be true in the same frame, though the two falls may end at different times,
    // so the wait counts on each flag staying set.
    ASSERT_TRUE(StepUntil([&] { return lamp.IsDropped() && tv.IsCollided(); }, 120));
    StepSeconds(3.0f);
    EXPECT_TRUE(Find("House/LivingRoom/TV/Broken")->IsActiveSelf());
    EXPECT_LT(PositionOf("House/LivingRoom/TV").y, 0.45f) << "the television fell off its stand";
    EXPECT_EQ(Plays("lampFall"), 1);
    EXPECT_GE(Plays("tvFall"), 2) << "it thuds at every contact as it tumbles";
    // One report for each object, however many times the television thuds.
    EXPECT_EQ(GetAnalytics().Count(AnalyticsService::A, AnalyticsCall::CustomEvent, "ActionObject"), 2);
}

TEST_F(StorySceneTest, EveryNoisyObjectOfTheHouseReactsAndReportsOnce) {
    // What differs between the objects: where each one is, the event name service B gets, and the
    // label that serves as both key and value of its parameter. Three of them share the name
    // DressTear.
    struct Member {
        const char* path;
        const char* eventB;
        const char* labelB;
    };
    const Member members[] = {
        {"House/LivingRoom/FlowerPot", "ActionObject", "FlowerPot"},
        {"House/Study/LitterBox", "ActionObject", "CatLitterBox"},
        {"House/LivingRoom/Chandelier/Lamp", "ActionObject", "Chandelier"},
        {"House/Bedroom/DressStand/Dress", "DressTear", "DressTear"},
        {"House/LivingRoom/Lamp", "ActionObject", "LampAction"},
        {"House/Bedroom/Pillow", "DressTear", "DressTear"},
        {"House/LivingRoom/Rack", "DressTear", "DressTear"},
        {"House/LivingRoom/TV", "ActionObject", "TV"},
    };
    // Read before the loop, because the objects have moved by the time these are compared.
    const Vector3 vase = PositionOf("House/LivingRoom/RackVase");
    const Vector3 litterBox = PositionOf("House/Study/LitterBox");
    const Vector3 chandelier = PositionOf("House/LivingRoom/Chandelier/Lamp");
    for (const Member& member : members) {
        // Cleared for each object so that the exact comparison covers one object alone. The 3 s
        // wait lets a repeated report arrive, which would make the list longer than the expected
        // three entries.
        GetAnalytics().Clear();
        Get<ActionObject>(member.path).ActWithObject();
        StepSeconds(3.0f);
        // Fatal, so that index 1, service B's event, is known to exist when it is read below.
        ASSERT_EQ(GetAnalytics().Describe(), Report(member.eventB)) << member.path;
        EXPECT_EQ(GetAnalytics().GetCalls()[1].parameters,
                  (std::map<std::string, std::string>{{member.labelB, member.labelB}}))
            << member.path;
    }
    // The effects are checked after the whole round, so even the last object has had 3 s to fall
    // and the first has had 24 s.
    EXPECT_TRUE(Get<FlowerPot>("House/LivingRoom/FlowerPot").IsBroke());
    EXPECT_GT(Vector3::Distance(PositionOf("House/Study/LitterBox"), litterBox), 0.3f)
        << "the litter box was kicked";
    EXPECT_EQ(Plays("chandelierImpact"), 1);
    // It fell and stopped where it first met something (the floor, or Granny's head on the way).
    EXPECT_LT(PositionOf("House/LivingRoom/Chandelier/Lamp").y, chandelier.y - 0.3f);
    // Kinematic means physics no longer moves it, so the height checked above is where it stays.
    EXPECT_TRUE(Get<Rigidbody>("House/LivingRoom/Chandelier/Lamp").IsKinematic());
    EXPECT_FLOAT_EQ(Get<SkinnedMeshRenderer>("House/Bedroom/DressStand/Dress").GetBlendShapeWeight(0),
                    100.0f);
    // The pillow's mesh is switched off through its renderer, so the check asks the renderer and
    // not whether the object is active.
    EXPECT_FALSE(Get<MeshRenderer>("House/Bedroom/Pillow").IsEnabled());
    EXPECT_LT(PositionOf("House/LivingRoom/RackVase").y, vase.y - 0.5f) << "the rack's things fell down";
    EXPECT_TRUE(Get<TV>("House/LivingRoom/TV").IsCollided());
    EXPECT_TRUE(Get<LampAction>("House/LivingRoom/Lamp").IsDropped());
}

} // namespace
