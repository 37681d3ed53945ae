/*
 * Lets the grandmother walk her round in the full story scene and checks the order of her stops,
 * where she sits or stands, and how a seat places her. The base SetUp must run first, since it
 * loads the scene whose grandmother then gets the shorter stay.
 */
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "tests/game/granny/GrannyTest.h"

using namespace engine;

namespace {

// Her routine through the story house, with a short stay at each stop.
class StoryRoutineTest : public GrannyTest {
protected:
    bool LoadTestScene() override { return LoadScene("StoryScene"); }
    void SetUp() override {
        GrannyTest::SetUp();
        Granny().actionTime = 2.0f;
    }
    Vector3 RightFoot() const {
        return GrannyAnimator().GetBoneTransform(HumanBone::RightFoot)->GetPosition();
    }
};

TEST_F(StoryRoutineTest, KitchenChairWindowCouchAndBackSittingAtTheSeats) {
    const std::vector<Visit> visits = FollowTheRoutine(4, 60 * 90);
    ASSERT_EQ(visits.size(), 4u);
    // Four visits to three stops wrap round: 0, 1, 2 and 0 again.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(visits[static_cast<std::size_t>(i)].stop, i % 3);
    EXPECT_TRUE(visits[0].sat);
    EXPECT_TRUE(visits[1].stood);
    EXPECT_FALSE(visits[1].sat);
    EXPECT_TRUE(visits[2].sat);
    EXPECT_FALSE(Logged(LogLevel::Error, "Не удалось найти NavMesh поблизости для агента!"));
}

TEST_F(StoryRoutineTest, EachSeatTakesHerRightFootFacingAwayFromTheSeat) {
    GrannyStory& granny = Granny();
    for (const int stop : {0, 2}) {
        ASSERT_TRUE(StepUntil([&] { return granny.actionNumber == stop && granny.sitOn; }, 60 * 60)) << stop;
        // Gives her time to settle on the seat, yet is shorter than the stay of 2 set in SetUp, so
        // she has not left again.
        StepSeconds(1.5f);
        const Transform& seat = *granny.walkPoints[static_cast<std::size_t>(stop)];
        EXPECT_LT(Vector3::Distance(RightFoot(), seat.GetPosition()), 0.02f) << stop;
        EXPECT_LT(Vector3::Angle(GrannyTransform().GetForward(), -seat.GetForward()), 2.0f) << stop;
    }
}

TEST_F(StoryRoutineTest, EveryStopLiesNearTheNavigationMesh) {
    for (const auto& stop : Granny().walkPoints) {
        // The search also writes the point it finds into her closestPoint, so the field changes
        // with each stop.
        EXPECT_TRUE(Granny().FindClosestNavMeshPoint(stop->GetPosition(), Granny().closestPoint))
            << stop->GetGameObject().GetName();
    }
}

} // namespace
