#include <vector>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "tests/game/granny/GrannyTest.h"

using namespace engine;

namespace {

class RoutineTest : public GrannyTest {};

TEST_F(RoutineTest, CyclesChairWindowCouchChairSittingAtTheSeats) {
    struct Visit {
        int stop = -1;
        bool sat = false;
        bool stood = false;
    };
    std::vector<Visit> visits;
    int last = -1;
    for (int frame = 0; frame < 60 * 60 && visits.size() < 4; ++frame) {
        Step();
        GrannyStory& granny = Granny();
        if (granny.actionNumber != last) {
            last = granny.actionNumber;
            visits.push_back({last});
        }
        Visit& visit = visits.back();
        if (granny.onPoint && InState("Sitting")) visit.sat = true;
        if (granny.onPoint && InState("Stand")) visit.stood = true;
    }
    ASSERT_EQ(visits.size(), 4u);
    EXPECT_EQ(visits[0].stop, 0);
    EXPECT_EQ(visits[1].stop, 1);
    EXPECT_EQ(visits[2].stop, 2);
    EXPECT_EQ(visits[3].stop, 0);
    EXPECT_TRUE(visits[0].sat);
    EXPECT_TRUE(visits[1].stood);
    EXPECT_FALSE(visits[1].sat);
    EXPECT_TRUE(visits[2].sat);
}

} // namespace
