/*
 * Drives the grandmother's SetNavMeshDestination directly and reads the outcome from its return
 * value, the agent, her closestPoint and the exact text of the log lines. The fixture reports an
 * unfinished tutorial, so her routine sends no destinations of its own that could mix with those
 * of the tests. The cases first vary the destination, then put the agent itself off the mesh by a
 * small and by a larger gap. The last fixture finishes the tutorial and checks the same search
 * when it is repeated by a call on each frame.
 */
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "tests/game/granny/GrannyTest.h"

using namespace engine;

namespace {

constexpr const char* kFound = "Ближайшая точка найдена";
constexpr const char* kNotFound = "Не удалось найти точку на NavMesh в пределах maxDistance";
constexpr const char* kWarped = "Агент перемещён на ближайшую точку на NavMesh.";
constexpr const char* kNoMesh = "Не удалось найти NavMesh поблизости для агента!";

class NavigationFallbackTest : public GrannyTest {
protected:
    bool TutorialComplete() const override { return false; }
    void SetUp() override {
        GrannyTest::SetUp();
        HoldCat(kCatStart);
        Step();
    }
    /// A point `offMesh` metres beyond the mesh's edge in front of the couch (carved out of the mesh).
    Vector3 BeyondTheEdge(float offMesh) const {
        const Vector3 couch{0.0f, 0.0f, -5.1f};
        Vector3 edge;
        // The couch centre has no mesh under it, so the nearest sample within 3 m lies on the rim
        // of the hole.
        EXPECT_TRUE(NavMesh::Current().SamplePosition(couch, 3.0f, edge));
        Vector3 inwards = couch - edge;
        // Flattened so that the offset is purely horizontal: offMesh is then the distance from the
        // rim, without any height difference in it.
        inwards.y = 0.0f;
        return edge + inwards.Normalized() * offMesh;
    }
};

TEST_F(NavigationFallbackTest, DestinationOnTheMeshIsFoundAndSet) {
    GrannyStory& granny = Granny();
    EXPECT_TRUE(granny.SetNavMeshDestination(Agent(), {2.0f, 0.3f, 2.0f}));
    EXPECT_EQ(CountLogged(LogLevel::Info, kFound), 1);
    EXPECT_LT(Vector3::Distance(granny.closestPoint, {2.0f, 0.05f, 2.0f}), 0.1f);
    EXPECT_TRUE(Agent().HasPath());
    EXPECT_LT(Vector3::Distance(Agent().GetDestination(), granny.closestPoint), 0.05f);
}

TEST_F(NavigationFallbackTest, DestinationFarFromTheMeshKeepsThePreviousOne) {
    GrannyStory& granny = Granny();
    ASSERT_TRUE(granny.SetNavMeshDestination(Agent(), {2.0f, 0.0f, 2.0f}));
    const Vector3 before = Agent().GetDestination();
    // Straight above walkable floor: the 1.5 m of height alone puts it out of the search's reach.
    const Vector3 far{2.0f, 1.5f, 2.0f};
    EXPECT_FALSE(granny.SetNavMeshDestination(Agent(), far));
    EXPECT_EQ(CountLogged(LogLevel::Info, kNotFound), 1);
    EXPECT_EQ(granny.closestPoint, far);
    EXPECT_EQ(Agent().GetDestination(), before);
}

TEST_F(NavigationFallbackTest, AgentOffTheMeshIsWarpedBackFirst) {
    const Vector3 off = BeyondTheEdge(0.4f);
    GrannyTransform().SetPosition(off);
    ASSERT_FALSE(Agent().IsOnNavMesh());
    GrannyStory& granny = Granny();
    EXPECT_TRUE(granny.SetNavMeshDestination(Agent(), {2.0f, 0.0f, 2.0f}));
    EXPECT_EQ(CountLogged(LogLevel::Info, kWarped), 1);
    EXPECT_EQ(CountLogged(LogLevel::Info, kFound), 1);
    EXPECT_TRUE(Agent().IsOnNavMesh());
    EXPECT_GT(Vector3::Distance(GrannyPosition(), off), 0.3f);
    EXPECT_TRUE(Agent().HasPath());
}

TEST_F(NavigationFallbackTest, AgentFarOffTheMeshReportsAnErrorAndStaysWhereSheIs) {
    // The 0.4 m gap of the test before is still bridged by the warp, while 0.7 m is not.
    const Vector3 off = BeyondTheEdge(0.7f);
    GrannyTransform().SetPosition(off);
    GrannyStory& granny = Granny();
    granny.SetNavMeshDestination(Agent(), {2.0f, 0.0f, 2.0f});
    EXPECT_EQ(CountLogged(LogLevel::Error, kNoMesh), 1);
    EXPECT_EQ(CountLogged(LogLevel::Info, kFound), 1); // the search still follows
    EXPECT_EQ(GrannyPosition(), off);
    // The error comes first.
    int error = -1, found = -1, index = 0;
    for (const auto& [level, text] : GetLog().Lines()) {
        if (text == kNoMesh)
            error = index;
        if (text == kFound)
            found = index;
        ++index;
    }
    // A missing error would leave -1 and pass here, so this relies on the count checks above.
    EXPECT_LT(error, found);
}

class NavigationEveryFrameTest : public NavigationFallbackTest {
protected:
    bool TutorialComplete() const override { return true; }
};

TEST_F(NavigationEveryFrameTest, UnreachableCallWritesTheNotFoundLineEveryFrame) {
    Granny().CallGranny({2.0f, 2.0f, 2.0f});
    Step(10);
    EXPECT_EQ(CountLogged(LogLevel::Info, kNotFound), 10);
    EXPECT_EQ(CountLogged(LogLevel::Info, kFound), 0);
}

} // namespace
