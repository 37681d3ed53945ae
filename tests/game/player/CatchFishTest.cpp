// Holding a caught fish in the mouth.

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "tests/game/player/PlayerTest.h"

using namespace engine;

namespace {

// Hands fish that carry an Animator to the cat and checks the result: the fish hangs on the mouth
// point with a zeroed local pose and loses its Animator.
class CatchFishTest : public PlayerTest {
protected:
    GameObject& AddFish(const std::string& name) {
        GameObject* fish = CreateObject(name, Vector3(2.0f, 0.5f, 0.0f));
        fish->AddComponent<Animator>();
        return *fish;
    }
};

TEST_F(CatchFishTest, TheFishSitsInTheMouthAndStopsSwimming) {
    GameObject& fish = AddFish("Fish");
    Cat().CatchFish(&fish);
    EXPECT_TRUE(Cat().withFish);
    EXPECT_EQ(Cat().catchedFish.Get(), &fish);
    EXPECT_EQ(fish.GetTransform().GetParent(), &Cat().fishPos->GetTransform());
    EXPECT_EQ(fish.GetTransform().GetLocalPosition(), Vector3::Zero());
    EXPECT_EQ(fish.GetTransform().GetLocalRotation(), Quaternion::Identity());
    // The frame in between gives a removal that is deferred to the end of the frame time to
    // happen.
    Step();
    EXPECT_EQ(fish.GetComponent<Animator>(), nullptr);
}

TEST_F(CatchFishTest, ASecondFishReplacesTheFirstWhichStaysAttached) {
    GameObject& first = AddFish("First");
    GameObject& second = AddFish("Second");
    Cat().CatchFish(&first);
    // The first fish is not released beforehand. Only the catchedFish reference moves on, so both
    // fish end up as children of fishPos.
    Cat().CatchFish(&second);
    EXPECT_EQ(Cat().catchedFish.Get(), &second);
    EXPECT_EQ(first.GetTransform().GetParent(), &Cat().fishPos->GetTransform());
    EXPECT_EQ(second.GetTransform().GetParent(), &Cat().fishPos->GetTransform());
}

} // namespace
