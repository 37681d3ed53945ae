// What the cat's character controller bumps into: the grandmother's head and the rocking chair.

#include "Scripts/objects/RockingChair.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Rigidbody.h"
#include "tests/fixtures/props/TestGranny.h"
#include "tests/game/player/PlayerTest.h"

using namespace engine;

namespace {

// Counts the controller's hit reports on colliders of one tag.
class HitCounter : public Behaviour {
public:
    std::string tag;
    int hits = 0;
    // Sits on the cat's own object, so it receives the same hit reports as the cat does. A report
    // may carry no collider, hence the check before the tag is compared.
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        if (hit.collider && hit.collider->CompareTag(tag))
            ++hits;
    }
};

class BumpTest : public PlayerTest {
protected:
    // The centre is 0.4 m up and the box 0.8 m high, so it reaches from the level of the cat's
    // position to 0.8 m above it. Its near face is 0.9 m ahead.
    GameObject& AddObstacle(const std::string& name, const std::string& tag) {
        // Knee-high in front of the cat, so that walking forward presses against it.
        GameObject* object =
            CreateObject(name, Cat().GetTransform().GetPosition() + Vector3(0.0f, 0.4f, 1.0f));
        object->SetTag(tag);
        object->GetTransform().SetLocalScale(Vector3(1.0f, 0.8f, 0.2f));
        object->AddComponent<BoxCollider>();
        return *object;
    }
    // Must be called before the cat starts to walk, or the first reports are missed.
    HitCounter& CountHits(const std::string& tag) {
        auto* counter = Cat().GetGameObject().AddComponent<HitCounter>();
        counter->tag = tag;
        return *counter;
    }
};

TEST_F(BumpTest, EveryHitReportOnHerHeadHitsTheGrandmother) {
    auto& granny = *CreateObject("Granny")->AddComponent<TestGranny>();
    AddObstacle("Head", "GrannyHead");
    HitCounter& reports = CountHits("GrannyHead");
    Inputs().move = Vector2(0.0f, 1.0f);
    // Long enough to reach the box and go on pressing against it, which brings a new report again
    // and again.
    StepSeconds(1.5f);
    EXPECT_GT(reports.hits, 10) << "the cat keeps pressing against her head";
    // Equal counts mean that no report is dropped or merged by a pause between hits. The check
    // above keeps this from passing with 0 on both sides.
    EXPECT_EQ(granny.hitByCat, reports.hits);
}

TEST_F(BumpTest, ABumpWithoutAGrandmotherDoesNothing) {
    AddObstacle("Head", "GrannyHead");
    HitCounter& reports = CountHits("GrannyHead");
    Inputs().move = Vector2(0.0f, 1.0f);
    StepSeconds(1.0f);
    // Proves that the cat did reach the head, so the handler ran with no grandmother in the scene.
    EXPECT_GT(reports.hits, 0);
}

TEST_F(BumpTest, TheChairOnTheBumpedColliderOrAboveItRocks) {
    GameObject& chair =
        *CreateObject("Chair", Cat().GetTransform().GetPosition() + Vector3(0.0f, 0.0f, 1.0f));
    auto& rocking = *chair.AddComponent<RockingChair>();
    GameObject& seat = AddObstacle("Seat", "RockingChair");
    // The true keeps the seat where it stands in the world. The tagged collider is now a child of
    // the object with the chair, so the chair has to be found by going up from it.
    seat.GetTransform().SetParent(&chair.GetTransform(), true);
    // A second tagged collider with no chair anywhere above it is ignored.
    AddObstacle("Stool", "RockingChair").GetTransform().Translate(Vector3(0.6f, 0.0f, 0.0f));
    // The stool is shifted by 0.6 m and both boxes are 1 m wide, so they overlap and the cat may
    // touch either one as it walks forward.
    Inputs().move = Vector2(0.0f, 1.0f);
    StepSeconds(1.0f);
    EXPECT_TRUE(rocking.IsCatRocked());
}

class ThrowLookTest : public PlayerTest {};

TEST_F(ThrowLookTest, TheGrandmotherLooksForTheCatWhileTheObjectIsStillInThePaw) {
    auto& granny = *CreateObject("Granny")->AddComponent<TestGranny>();
    const Vector3 camera = CameraPosition();
    CarriableItem& pot = AddCarriable("Pot", Vector3(camera.x, 0.1f, camera.z + 1.6f));
    StepSeconds(1.0f);
    Cat().TakeItem(&pot);
    // The pot has to be in the paw before the throw, otherwise the check inside the callback would
    // fail for the wrong reason.
    StepSeconds(0.6f);
    bool heldWhenAsked = false;
    // Runs inside the throw, at the moment the grandmother is asked. Checking after ThrowItem
    // returns would be too late, since the pot may have been released by then.
    granny.onLookForPlayerCat = [&] {
        // Held means both: attached to the carrying position and not moved by physics.
        heldWhenAsked =
            pot.GetTransform().GetParent() == Cat().carryablePos.Get() && BodyOf(pot).IsKinematic();
    };
    Cat().ThrowItem();
    // Checked with no frame in between, so she is asked during ThrowItem itself, and just once.
    EXPECT_EQ(granny.lookForPlayerCat, 1);
    EXPECT_TRUE(heldWhenAsked);
}

} // namespace
