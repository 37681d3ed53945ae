// The kitchen: the fish road from the tank through the pan to the cat's stomach, the food, the
// fridge door and the ball.

#include <cmath>
#include <string>

#include "Scripts/objects/Aquarium.h"
#include "Scripts/objects/CatBall.h"
#include "Scripts/objects/CookieEatable.h"
#include "Scripts/objects/FridgeDoor.h"
#include "Scripts/objects/GasFlame.h"
#include "Scripts/objects/Pan.h"
#include "Scripts/objects/Sausage.h"
#include "Scripts/objects/Sausages.h"
#include "Scripts/player/CatPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Transform.h"
#include "engine/packs/fish/FishInteraction.h"
#include "engine/packs/fish/FishSwimmer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/game/objects/ObjectTest.h"

using namespace engine;

namespace {

/// Writes down every time it is asked to look for the cat.
class LookingGranny : public ListeningGranny {
public:
    // Counts the requests, so a test can tell one look from several.
    int looks = 0;
    void ForceCheckForCat() override {
        ++looks;
        // Goes into the same list as the reports once SetUp has copied the callback, which lets
        // tests check the order of looks and reports. Until then there may be nothing to call.
        if (note)
            note("look");
    }
};

// Builds one fish as scene text, with `x` relative to the tank. The renderer sits on the child
// "Body", and the fish all name the same material, so a careless recolouring of one would show on
// the others.
std::string Fish(const std::string& name, const std::string& tag, float x) {
    return R"({ "name": ")" + name + R"(", "tag": ")" + tag + R"(", "transform": { "position": [)" +
           std::to_string(x) + R"(, 0, 0] },
          "components": [ { "type": "Animator", "controller": "animators/Fish" },
            { "type": "FishSwimmer", "volume": "Tank/Water" }, { "type": "FishInteraction" } ],
          "children": [ { "name": "Body", "components": [
            { "type": "SkinnedMeshRenderer", "primitive": "Sphere", "material": "materials/Fish" } ] } ] })";
}

// The tank holds a "FishBlow" fish first, then two that can be caught.
std::string KitchenScene() {
    // Several tests take their numbers from here: the water's scale sets the swimming limits, the
    // two string bodies differ in mass (1.5 and 0.5), and the sausages start with `activated`
    // true, which means not offered.
    return R"(
    { "name": "Cat", "transform": { "position": [0, 0, -1] },
      "components": [ { "type": "CatPlayer", "fishPos": "Cat/Mouth" } ],
      "children": [ { "name": "Mouth", "transform": { "position": [0, 0.9, 0.2] } } ] },
    { "name": "Tank", "transform": { "position": [0, 1, 0] }, "components": [ { "type": "Aquarium" } ],
      "children": [ { "name": "Water", "transform": { "scale": [0.4, 0.3, 0.6] } },
        )" +
           Fish("Puffer", "FishBlow", -0.1f) + ",\n" + Fish("Goldfish", "Untagged", 0.0f) + ",\n" +
           Fish("Carp", "Untagged", 0.1f) + R"( ] },
    { "name": "Knob", "transform": { "position": [1, 0.7, 0] },
      "components": [ { "type": "GasFlame", "flame": "Flame" } ] },
    { "name": "Flame", "transform": { "position": [1, 0.9, 0.3] },
      "components": [ { "type": "ParticleSystem", "playOnAwake": false } ] },
    { "name": "Pan", "transform": { "position": [1, 0.95, 0.3] },
      "components": [ { "type": "Pan", "gasFlame": "Knob", "fryedFishColor": [0.4, 0.2, 0.1],
        "fryedFishEmissionColor": [0, 0, 0], "eat": ["sounds/catEat1"] } ] },
    { "name": "Cookie", "transform": { "position": [-1, 0.8, 0] },
      "components": [ { "type": "CookieEatable", "eat": ["sounds/catEat2"] } ] },
    { "name": "String", "transform": { "position": [-2, 2, 0] },
      "components": [ { "type": "Rigidbody", "mass": 1.5, "useGravity": false },
        { "type": "Sausages", "sausages": ["String/First", "String/Second"] } ],
      "children": [
        { "name": "First", "transform": { "position": [-0.1, 0, 0] },
          "components": [ { "type": "Sausage", "activated": true, "eat": ["sounds/catEat1"] } ] },
        { "name": "Second", "transform": { "position": [0.1, 0, 0] },
          "components": [ { "type": "Rigidbody", "mass": 0.5, "useGravity": false },
            { "type": "Sausage", "activated": true, "eat": ["sounds/catEat1"] } ] } ] },
    { "name": "Door", "components": [ { "type": "FridgeDoor" } ] })";
}

// Compares red, green and blue within a tolerance and leaves alpha out.
void ExpectColour(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
}

class KitchenTest : public ObjectTest {
protected:
    // The base SetUp comes first because loading and `granny->note` rely on its fixture. If the
    // scene fails to load, the ASSERT is a fatal failure in SetUp and GoogleTest skips the test
    // body.
    void SetUp() override {
        ObjectTest::SetUp();
        ASSERT_TRUE(LoadObjects(KitchenScene()));
        looker = CreateObject("LookingGranny")->AddComponent<LookingGranny>();
        // Sharing the callback puts both grannies' entries into one ordered list.
        looker->note = granny->note;
        // One frame lets the objects update their offers, since some tests read `activated` before
        // they step.
        Step();
    }
    CatPlayer& Cat() { return Get<CatPlayer>("Cat"); }
    Aquarium& Tank() { return Get<Aquarium>("Tank"); }
    Pan& ThePan() { return Get<Pan>("Pan"); }
    /// Lights the stove, catches a fish and puts it in the pan; returns the fish.
    GameObject* FryAFish() {
        // Called a second time, this acts on the knob again. The frying does not depend on it,
        // because the pan's action takes a fish whatever the flame does.
        Get<GasFlame>("Knob").ActWithObject();
        Tank().ActWithObject();
        // Must be read before the pan acts, because handing the fish over clears `catchedFish`.
        GameObject* fish = Cat().catchedFish.Get();
        ThePan().ActWithObject();
        return fish;
    }
    // Needs a fish with a skinned renderer on it or below it; there is no null check on the way to
    // the colour.
    static Color MainColour(GameObject& fish) {
        return fish.GetComponentInChildren<SkinnedMeshRenderer>()->GetSharedMaterial()->GetColor();
    }

    // Not owned: the component belongs to the object created in SetUp.
    LookingGranny* looker = nullptr;
};

TEST_F(KitchenTest, TheTankGivesItsFishOneByOneAndNeverThePuffer) {
    // `activated` reads the other way round from its name: false means the object is offered to
    // the player, true means it is not.
    EXPECT_FALSE(Tank().activated) << "offered while the mouth is empty";
    // Fetched before the catch, because the path "Tank/Goldfish" stops matching once the fish
    // moves under the mouth.
    GameObject* goldfish = Find("Tank/Goldfish");
    Tank().ActWithObject();
    ASSERT_EQ(Cat().catchedFish.Get(), goldfish) << "the puffer before it is skipped";
    EXPECT_TRUE(Cat().withFish);
    EXPECT_EQ(goldfish->GetTransform().GetParent(), &Find("Cat/Mouth")->GetTransform());
    // The list holds the report alone, so catching a fish makes no granny look.
    EXPECT_EQ(Happenings(), ReportOf("ActionObject"));
    // The parameter is the fixed word "Fish", not the name of the fish that was caught.
    EXPECT_EQ(GetAnalytics().GetCalls()[1].parameters,
              (std::map<std::string, std::string>{{"Fish", "Fish"}}));
    // The components are looked for after a full frame, so a removal that only completes at the
    // end of the frame still counts.
    Step();
    EXPECT_EQ(goldfish->GetComponent<Animator>(), nullptr);
    EXPECT_EQ(goldfish->GetComponent<FishInteraction>(), nullptr);
    EXPECT_EQ(goldfish->GetComponent<FishSwimmer>(), nullptr);
    EXPECT_TRUE(Tank().activated) << "not offered while the cat holds a fish";

    // A tap does not look at the mouth: the second fish replaces the first as the cat's fish.
    Tank().ActWithObject();
    EXPECT_EQ(Cat().catchedFish.Get(), Find("Cat/Mouth/Carp"));
    // Only the puffer is left: nothing happens and nothing is reported.
    GetAnalytics().Clear();
    Tank().ActWithObject();
    EXPECT_EQ(Cat().catchedFish.Get(), Find("Cat/Mouth/Carp"));
    EXPECT_EQ(Find("Tank/Puffer")->GetTransform().GetParent(), &Find("Tank")->GetTransform());
    EXPECT_TRUE(GetAnalytics().GetCalls().empty());
}

TEST_F(KitchenTest, FishSwimInsideTheirWaterAndStopDeadOnceCaught) {
    const Vector3 start = Find("Tank/Goldfish")->GetTransform().GetPosition();
    float travelled = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Step();
        const Vector3 p = Find("Tank/Goldfish")->GetTransform().GetPosition();
        // The limits are half the water's scale around the tank at (0, 1, 0): 0.4 gives 0.2 along
        // x, 0.3 gives 0.15 along y and 0.6 gives 0.3 along z.
        ASSERT_LE(std::fabs(p.x), 0.2f + 1e-4f);
        ASSERT_LE(std::fabs(p.y - 1.0f), 0.15f + 1e-4f);
        ASSERT_LE(std::fabs(p.z), 0.3f + 1e-4f);
        // Keeps the greatest distance from the start, not the length of the path, so trembling on
        // the spot would not pass as swimming.
        travelled = std::max(travelled, Vector3::Distance(p, start));
    }
    EXPECT_GT(travelled, 0.1f) << "it swims about";
    Tank().ActWithObject();
    GameObject& fish = *Cat().catchedFish;
    Step(60);
    // Compared exactly: after 60 steps neither the swimmer nor the animator may have shifted the
    // fish at all.
    EXPECT_EQ(fish.GetTransform().GetLocalPosition(), Vector3::Zero()) << "held still in the mouth";
}

TEST_F(KitchenTest, ThePanTakesAFishOnlyOnALitStoveAndFriesItForFiveSeconds) {
    Tank().ActWithObject();
    // The pan works out its offer during a frame, so a step is needed after each change of fish or
    // flame before `activated` is read.
    Step();
    EXPECT_TRUE(ThePan().activated) << "not offered while the stove is out, fish or not";
    Get<GasFlame>("Knob").ActWithObject();
    EXPECT_TRUE(Get<ParticleSystem>("Flame").IsPlaying());
    Step();
    EXPECT_FALSE(ThePan().activated) << "offered at once once lit";

    GameObject* fish = Cat().catchedFish.Get();
    const Color raw = MainColour(*fish);
    // Taken before the frying starts, so the end of the test can show that the carp, which names
    // the same material, kept its colour.
    const Color other = MainColour(*Find("Tank/Carp"));
    ThePan().ActWithObject();
    EXPECT_EQ(fish->GetTransform().GetParent(), &Find("Pan")->GetTransform());
    EXPECT_EQ(fish->GetTransform().GetLocalPosition(), Vector3::Zero());
    EXPECT_FALSE(Cat().withFish);
    EXPECT_EQ(Cat().catchedFish.Get(), nullptr);
    Step();
    EXPECT_TRUE(ThePan().activated) << "not offered while frying";

    StepSeconds(2.5f);
    ThePan().ActWithObject();
    EXPECT_EQ(ThePan().GetFish(), fish) << "a raw fish is not eaten";
    // The colour changes gradually: halfway through, the fish already differs from the raw one.
    EXPECT_NE(MainColour(*fish), raw);
    // The time in the pan is now about 4.82 s; the next 0.3 s brings it to about 5.12 s, past the
    // 5 s limit.
    StepSeconds(2.3f);
    EXPECT_FALSE(ThePan().IsCooked()) << "still frying just before 5 s";
    StepSeconds(0.3f);
    EXPECT_TRUE(ThePan().IsCooked());
    // The blend must end exactly on the pan's `fryedFishColor` from the scene, and the emission on
    // `fryedFishEmissionColor`.
    ExpectColour(MainColour(*fish), Color(0.4f, 0.2f, 0.1f));
    ExpectColour(
        fish->GetComponentInChildren<SkinnedMeshRenderer>()->GetSharedMaterial()->GetColor("_EmissionColor"),
        Color(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(MainColour(*Find("Tank/Carp")), other) << "only the fried fish changes";
    EXPECT_FALSE(ThePan().activated) << "the cooked fish is offered";
}

TEST_F(KitchenTest, EatingTheFishEmptiesThePanForTheNextOne) {
    FryAFish();
    // The cat's mouth is empty and the fish is raw, so this action neither takes nor eats
    // anything.
    ThePan().ActWithObject();
    EXPECT_EQ(looker->looks, 0) << "taking a fish asks nothing of Granny";
    StepSeconds(5.2f);
    ThePan().ActWithObject();
    EXPECT_EQ(Plays("catEat1"), 1);
    // The sound comes from the pan's own position in the scene.
    EXPECT_LT(Vector3::Distance(GetSounds().GetPlays().back().position, {1.0f, 0.95f, 0.3f}), 1e-4f);
    EXPECT_EQ(looker->looks, 1);
    EXPECT_EQ(ThePan().GetFish(), nullptr);
    // The pan forgets the fish at once, but the object is looked for only after a frame, when its
    // removal has completed.
    Step();
    EXPECT_EQ(Find("Pan/Goldfish"), nullptr) << "eaten";
    EXPECT_FALSE(Tank().activated) << "the tank is offered again";
    EXPECT_TRUE(ThePan().activated);

    // The goldfish has been eaten and the puffer is skipped, so the carp is the only fish left to
    // catch.
    GameObject* second = FryAFish();
    EXPECT_EQ(second, Find("Pan/Carp"));
    StepSeconds(5.2f);
    EXPECT_TRUE(ThePan().IsCooked());
    ThePan().ActWithObject();
    // A second look proves that the pan was reset in full: it took, fried and served another fish.
    EXPECT_EQ(looker->looks, 2);
}

TEST_F(KitchenTest, ATapPutsTheFishInThePanEvenOnAColdStove) {
    // The knob is never touched in this test, so the fish goes in and cooks through without a
    // flame.
    Tank().ActWithObject();
    GameObject* fish = Cat().catchedFish.Get();
    ThePan().ActWithObject();
    EXPECT_EQ(ThePan().GetFish(), fish) << "only the offer asks for the flame";
    StepSeconds(5.2f);
    EXPECT_TRUE(ThePan().IsCooked());
}

TEST_F(KitchenTest, AnEmptyPanWithAnEmptyMouthDoesNothing) {
    ThePan().ActWithObject();
    EXPECT_EQ(ThePan().GetFish(), nullptr);
    // The list would show a look as well as a report, so an empty one rules out both.
    EXPECT_TRUE(Happenings().empty());
    EXPECT_EQ(Plays("catEat1"), 0);
}

TEST_F(KitchenTest, ACookieIsEatenInOneBite) {
    auto& cookie = Get<CookieEatable>("Cookie");
    cookie.ActWithObject();
    EXPECT_TRUE(cookie.activated);
    EXPECT_FALSE(cookie.GetGameObject().IsActiveSelf());
    EXPECT_EQ(Plays("catEat2"), 1);
    EXPECT_EQ(Happenings(), (std::vector<std::string>{"look"})) << "eating reports nothing";
}

TEST_F(KitchenTest, TheSausagesComeDownOnceAndOnlyThenAreEaten) {
    auto& string = Get<Sausages>("String");
    auto& first = Get<Sausage>("String/First");
    // The scene starts the sausages as not offered, and the action itself must refuse too, since a
    // direct call does not pass through the offer.
    first.ActWithObject();
    EXPECT_TRUE(first.GetGameObject().IsActiveSelf()) << "an early bite does nothing";
    EXPECT_EQ(Plays("catEat1"), 0);

    string.ActWithObject();
    EXPECT_TRUE(string.activated);
    EXPECT_FALSE(first.activated) << "now offered";
    EXPECT_FALSE(Get<Sausage>("String/Second").activated);
    // The look stands before the report, and comparing whole lists fixes that order.
    std::vector<std::string> expected{"look"};
    for (const std::string& call : ReportOf("ActionObject"))
        expected.push_back(call);
    EXPECT_EQ(Happenings(), expected);
    EXPECT_EQ(GetAnalytics().GetCalls()[0].parameters,
              (std::map<std::string, std::string>{{"Sausages", "Sausages"}}));
    Step(3);
    // Every body of the string got the same impulse of 3 along world forward.
    EXPECT_NEAR(Body("String").GetVelocity().z, 3.0f / 1.5f, 1e-3f);
    // 3 / 0.5 gives 6 m/s here against 2 m/s for the heavier string, which shows an impulse
    // divided by mass and not a velocity set alike for both.
    EXPECT_NEAR(Body("String/Second").GetVelocity().z, 3.0f / 0.5f, 1e-3f);

    string.ActWithObject();
    Step(3);
    // A repeated impulse would have brought the string to 4 m/s.
    EXPECT_NEAR(Body("String").GetVelocity().z, 2.0f, 1e-3f) << "a second pull does nothing";
    EXPECT_EQ(Happenings(), expected);

    first.ActWithObject();
    EXPECT_FALSE(first.GetGameObject().IsActiveSelf());
    EXPECT_TRUE(first.activated);
    EXPECT_EQ(Plays("catEat1"), 1);
    // One look came from pulling the string down and one from this bite; the early bite added
    // none.
    EXPECT_EQ(looker->looks, 2);
}

TEST_F(KitchenTest, TheFridgeDoorTurnsTheOtherWayAtEveryAction) {
    auto& door = Get<FridgeDoor>("Door");
    Transform& transform = Find("Door")->GetTransform();
    door.ActWithObject();
    // Longer than one turn takes, so the door is compared at its final angle.
    StepSeconds(0.6f);
    EXPECT_LT(Quaternion::Angle(transform.GetRotation(), Quaternion::Euler(0.0f, 170.0f, 0.0f)), 0.01f);
    EXPECT_TRUE(door.IsOpened());
    EXPECT_FALSE(door.activated) << "always offered";
    door.ActWithObject();
    StepSeconds(0.6f);
    EXPECT_LT(Quaternion::Angle(transform.GetRotation(), Quaternion::Identity()), 0.01f);

    // Pressed twice 0.2 s apart: both turns run and the later one, closing, has the last word.
    door.ActWithObject();
    StepSeconds(0.2f);
    EXPECT_GT(Quaternion::Angle(transform.GetRotation(), Quaternion::Identity()), 10.0f) << "opening";
    door.ActWithObject();
    // Leaves time for both turns to end. The opening started 0.2 s earlier, so it finishes first
    // and cannot overwrite the closed pose.
    StepSeconds(0.8f);
    EXPECT_LT(Quaternion::Angle(transform.GetRotation(), Quaternion::Identity()), 0.01f);
    EXPECT_FALSE(door.IsOpened());
}

// The ball floats (no gravity) so that only the push changes its velocity.
class BallTest : public ObjectTest {
protected:
    void Load(Vector3 ball) {
        ASSERT_TRUE(LoadObjects(R"(
        { "name": "Cat", "transform": { "position": [0, 0, 0] }, "components": [ { "type": "CatPlayer" } ] },
        { "name": "Ball", "transform": { "position": [)" +
                                std::to_string(ball.x) + ", " + std::to_string(ball.y) + ", " +
                                std::to_string(ball.z) + R"(] },
          "components": [ { "type": "Rigidbody", "mass": 0.5, "useGravity": false },
            { "type": "SphereCollider", "radius": 0.1 }, { "type": "CatBall", "force": 2 } ] })"));
        Step();
    }
};

TEST_F(BallTest, ThePushGoesLevelAndAwayFromTheCat) {
    struct Case {
        Vector3 ball;
        Vector3 velocity;
    };
    // A force of 2 on a mass of 0.5 gives 4 m/s. Height is dropped before the direction is scaled:
    // the ball at (0, 3, -3) still gets the full 4, and (3, 1, 4) has a level distance of 5, so it
    // gets 4 * 3/5 = 2.4 and 4 * 4/5 = 3.2.
    const Case cases[] = {
        {{2.0f, 1.0f, 0.0f}, {4.0f, 0.0f, 0.0f}},
        {{0.0f, 3.0f, -3.0f}, {0.0f, 0.0f, -4.0f}},
        {{3.0f, 1.0f, 4.0f}, {2.4f, 0.0f, 3.2f}},
        {{0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},  // right above the cat
        {{0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}, // right below
    };
    for (const Case& c : cases) {
        Load(c.ball);
        auto& ball = Get<CatBall>("Ball");
        ball.ActWithObject();
        Step(2);
        // Straight above or below the cat the level direction has no length. Dividing by it would
        // give NaN, and this comparison fails for NaN.
        EXPECT_LT(Vector3::Distance(Body("Ball").GetVelocity(), c.velocity), 1e-3f)
            << c.ball.x << ", " << c.ball.y << ", " << c.ball.z;
        EXPECT_FALSE(ball.activated);
    }
}

} // namespace
