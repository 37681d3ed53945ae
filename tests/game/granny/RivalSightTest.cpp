// The grandmother's sight over both cats: the rival can be seen and chased like the player cat,
// and her head turns to it.

#include <ostream>
#include <string>

#include "Scripts/granny/CatOpponent.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "tests/game/granny/GrannyTest.h"

using namespace engine;

namespace {

// She stands at the origin facing +z; the rival has no waypoints, so it stays where it is put.
class RivalSightTest : public GrannyTest {
protected:
    std::string TestSceneText() const override {
        return SceneText("", R"({ "prefab": "BlackCat", "transform": { "position": [-6, 0, 6] } })");
    }
    static GameObject& RivalObject() { return CatOpponent::Instance->GetGameObject(); }
    static void PutRival(Vector3 position) { CatOpponent::Instance->GetTransform().SetPosition(position); }
};

struct BothCatsCase {
    const char* name;
    Vector3 player;
    bool playerInBox;
    Vector3 rival;
    const char* target; ///< "player", "rival" or "none"
};

void PrintTo(const BothCatsCase& c, std::ostream* os) {
    *os << c.name;
}

class RivalSightChainTest : public RivalSightTest, public ::testing::WithParamInterface<BothCatsCase> {};

TEST_P(RivalSightChainTest, TheRivalIsTheTargetOnlyWhenItAloneIsSeenOrIsStrictlyNearerTheCall) {
    const BothCatsCase& c = GetParam();
    const Vector3 call{0.0f, 0.0f, 4.0f};
    HoldCat(c.player);
    Cat().SetInBox(c.playerInBox);
    PutRival(c.rival);
    Granny().CallGranny(call);
    Step(); // her first step towards the call looks round

    const std::string target = c.target;
    EXPECT_EQ(Granny().catSpotted, target != "none");
    const GameObject* expected = target == "player"  ? &Cat().GetGameObject()
                                 : target == "rival" ? &RivalObject()
                                                     : nullptr;
    EXPECT_EQ(Granny().cat.Get(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    BothCats, RivalSightChainTest,
    ::testing::Values(BothCatsCase{"OnlyTheRivalInView", {0, 0, -4}, false, {1.5f, 0, 4}, "rival"},
                      BothCatsCase{"BothAtTheSameDistance", {-1.5f, 0, 4}, false, {1.5f, 0, 4}, "player"},
                      BothCatsCase{"RivalStrictlyNearer", {-1.5f, 0, 4}, false, {1.0f, 0, 4}, "rival"},
                      BothCatsCase{"PlayerNearerInABox", {-0.5f, 0, 4}, true, {2.0f, 0, 4}, "rival"},
                      BothCatsCase{"RivalAtSevenMetresFromTheCall", {0, 0, -4}, false, {7.0f, 0, 4}, "none"}),
    [](const ::testing::TestParamInfo<BothCatsCase>& param) { return std::string(param.param.name); });

TEST_F(RivalSightTest, AForcedCheckThatSeesOnlyTheRivalChasesThePlayerCat) {
    HoldCat({0.0f, 0.0f, -4.0f}); // behind her
    PutRival({1.5f, 0.0f, 4.0f});
    Granny().callPoint = {0.0f, 0.0f, 4.0f};
    Granny().ForceCheckForCat();
    EXPECT_TRUE(Granny().catSpotted);
    EXPECT_EQ(Granny().cat.Get(), &Cat().GetGameObject());
}

TEST_F(RivalSightTest, ChasingTheRivalHerHeadTurnsToIt) {
    HoldCat({6.0f, 0.0f, -6.0f});
    PutRival({2.0f, 0.0f, 3.0f});
    GrannyStory& granny = Granny();
    granny.chasingCat = true;
    granny.catSpotted = true;
    Transform& head = *GrannyAnimator().GetBoneTransform(HumanBone::Head);
    // Also before a target is chosen, then with the rival as the target.
    for (GameObject* target : {static_cast<GameObject*>(nullptr), &RivalObject()}) {
        granny.cat = target;
        StepExactly(0.0f);
        EXPECT_LT(Vector3::Angle(head.GetForward(), Vector3(2.0f, 0.0f, 3.0f) - head.GetPosition()), 1.0f);
    }
}

} // namespace
