// A carried pot that was thrown: it breaks on a hard landing like the flower pot but reports
// nothing and can no longer be taken; a touch on Granny's head hits her at any speed.

#include <string>

#include "Scripts/objects/FlowerPotEffect.h"
#include "Scripts/player/CarriableItem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/objects/ObjectTest.h"

using namespace engine;

namespace {

// A floating pot (no gravity) 1 m from a wall at x = 2 and from Granny's head at z = 2.
const std::string kPotAndTargets = R"(
    { "name": "Wall", "transform": { "position": [2.1, 1, 0], "scale": [0.2, 2, 4] },
      "components": [ { "type": "BoxCollider" } ] },
    { "name": "Head", "tag": "GrannyHead", "transform": { "position": [0, 1, 2.1] },
      "components": [ { "type": "SphereCollider", "radius": 0.12 } ] },
    { "name": "Pot", "transform": { "position": [0, 1, 0] },
      "components": [
        { "type": "Rigidbody", "mass": 0.4, "useGravity": false },
        { "type": "BoxCollider", "size": [0.2, 0.2, 0.2] },
        { "type": "AudioSource", "clip": "sounds/potBreak", "playOnAwake": false },
        { "type": "CarriableItem" },
        { "type": "FlowerPotEffect", "effect": "Pot/Effect", "pot": "Pot/Model" } ],
      "children": [
        { "name": "Model", "components": [ { "type": "MeshRenderer", "primitive": "Cylinder" } ] },
        { "name": "Effect", "components": [ { "type": "ParticleSystem", "playOnAwake": false, "loop": false } ] } ] })";

class ThrownPotTest : public ObjectTest {
protected:
    // Every test starts from a loaded scene that has run one frame, with the pot at rest and
    // whole.
    void SetUp() override {
        ObjectTest::SetUp();
        ASSERT_TRUE(LoadObjects(kPotAndTargets));
        Step();
    }
    FlowerPotEffect& Pot() { return Get<FlowerPotEffect>("Pot"); }
    // Without gravity the pot flies straight. Its front is 1.88 m from the head, which takes about
    // 1.25 s at 1.5 m/s, so two seconds cover the slowest flight used here.
    void Fly(Vector3 velocity) {
        Body("Pot").SetVelocity(velocity);
        StepSeconds(2.0f);
    }
};

TEST_F(ThrownPotTest, AHardHitOnAWallBreaksItWithoutAReportAndItCanNoLongerBeTaken) {
    Fly({4.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Pot().IsBroke());
    EXPECT_FALSE(Find("Pot/Model")->IsActiveSelf());
    EXPECT_TRUE(Get<ParticleSystem>("Pot/Effect").IsPlaying());
    EXPECT_EQ(Plays("potBreak"), 1);
    // The flag that marks the item as used up. A soft touch leaves it false, as the next test
    // shows.
    EXPECT_TRUE(Get<CarriableItem>("Pot").activated);
    // The exact list also proves the silence towards analytics, since any report would add entries
    // to it.
    EXPECT_EQ(Happenings(), (std::vector<std::string>{"granny", "rival"}));
    EXPECT_EQ(granny->hits, 0);
}

TEST_F(ThrownPotTest, ASoftTouchOnGrannysHeadHitsHerWithoutABreak) {
    // This speed is below what breaks the pot, while the 4 m/s of the other tests is above it.
    Fly({0.0f, 0.0f, 1.5f});
    EXPECT_FALSE(Pot().IsBroke());
    EXPECT_FALSE(Get<CarriableItem>("Pot").activated);
    // Without a break there is no noise either, so neither the grandmother nor the rival is
    // called.
    EXPECT_EQ(Happenings(), (std::vector<std::string>{"hit"}));
}

TEST_F(ThrownPotTest, AHardHitOnGrannysHeadBreaksThePotFirstThenHitsHer) {
    Fly({0.0f, 0.0f, 4.0f});
    EXPECT_TRUE(Pot().IsBroke());
    // The order matters: the noise of the break is logged before the hit on her head.
    EXPECT_EQ(Happenings(), (std::vector<std::string>{"granny", "rival", "hit"}));
}

TEST_F(ThrownPotTest, ABrokenPotStillHitsGrannyButBreaksNoMore) {
    Fly({4.0f, 0.0f, 0.0f});
    ASSERT_TRUE(Pot().IsBroke());
    // The broken pot keeps its body and collider, so it can be put back at its start and thrown
    // again.
    Find("Pot")->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    Fly({0.0f, 0.0f, 4.0f});
    EXPECT_EQ(Plays("potBreak"), 1);
    // The one granny and rival pair comes from the wall. The second flight is just as hard but
    // adds only the hit.
    EXPECT_EQ(Happenings(), (std::vector<std::string>{"granny", "rival", "hit"}));
}

TEST_F(ThrownPotTest, InTheSandboxTheRivalIsNotSearched) {
    // Set before the flight, because the flag has to be in place when the pot breaks.
    Pot().sandbox = true;
    Fly({4.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Pot().IsBroke());
    // The grandmother still hears the break; the flag removes the rival's entry alone.
    EXPECT_EQ(Happenings(), (std::vector<std::string>{"granny"}));
}

} // namespace
