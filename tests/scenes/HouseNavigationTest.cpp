// The house's navigation mesh: every room is reached from the hallway through its doorway, and the
// furniture is carved out of the floor.

#include <vector>

#include "engine/navigation/NavMesh.h"
#include "tests/fixtures/GameTest.h"

using namespace engine;

namespace {

// Loads the story scene once per test and questions the navigation mesh that is current
// afterwards, so the scene must be loaded and stepped first. One test asks for paths from a single
// hallway point to named places, the other for the walkable point nearest to the middle of each
// piece of furniture.
struct Place {
    const char* name;
    Vector3 point;
};

class HouseNavigationTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(LoadScene("StoryScene"));
        Step();
    }
    // Adds up the straight pieces between neighbouring corners. With no corner or a single one the
    // length is 0, which would pass an upper limit, so callers check for an empty path first.
    static float Length(const std::vector<Vector3>& corners) {
        float length = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i)
            length += Vector3::Distance(corners[i - 1], corners[i]);
        return length;
    }
};

TEST_F(HouseNavigationTest, EveryRoomIsReachedFromTheHallwayThroughItsDoorway) {
    NavMesh& mesh = NavMesh::Current();
    ASSERT_TRUE(mesh.IsBaked()) << mesh.GetLastError();
    const Vector3 hallway{-0.5f, 0.0f, 0.0f};
    const Place rooms[] = {
        {"kitchen", {-4.0f, 0.0f, 1.5f}},      {"bedroom", {-4.5f, 0.0f, -2.0f}},
        {"living room", {4.0f, 0.0f, 3.5f}},   {"study", {4.5f, 0.0f, -2.8f}},
        {"hallway end", {-0.5f, 0.0f, -5.5f}},
    };
    // For the bedroom the straight line is about 4.47 long, so its path may measure up to about
    // 7.16.
    for (const Place& room : rooms) {
        std::vector<Vector3> corners;
        ASSERT_TRUE(mesh.CalculatePath(hallway, room.point, corners)) << room.name;
        ASSERT_FALSE(corners.empty()) << room.name;
        // A true result alone is not taken as arrival; the last corner has to lie at the place
        // asked for.
        EXPECT_LT(Vector3::Distance(corners.back(), room.point), 0.2f) << room.name << " is not reached";
        // A path only a little longer than the straight line goes through the room's own doorway,
        // not round the house.
        EXPECT_LT(Length(corners), Vector3::Distance(hallway, room.point) * 1.6f) << room.name;
    }
}

TEST_F(HouseNavigationTest, FurnitureIsCarvedOutOfTheFloor) {
    NavMesh& mesh = NavMesh::Current();
    const Place furniture[] = {
        {"kitchen table", {-5.0f, 0.0f, 3.4f}}, {"bed", {-6.5f, 0.0f, -3.9f}},
        {"couch", {5.0f, 0.0f, 5.45f}},         {"bookshelf", {4.0f, 0.0f, -5.75f}},
        {"pot stand", {3.6f, 0.0f, 2.0f}},
    };
    for (const Place& piece : furniture) {
        Vector3 hit;
        ASSERT_TRUE(mesh.SamplePosition(piece.point, 2.0f, hit)) << piece.name;
        // On an uncarved floor the nearest walkable point would be the sampled point itself, at
        // distance 0. A walkable furniture top could also be over 0.2 away, which is why the
        // height is checked as well.
        EXPECT_GT(Vector3::Distance(hit, piece.point), 0.2f)
            << "the floor under the " << piece.name << " is walkable";
        EXPECT_LT(hit.y, 0.1f) << "the top of the " << piece.name << " is walkable";
    }
}

} // namespace
