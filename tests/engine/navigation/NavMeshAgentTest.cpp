/*
 * Drives a navigation agent through whole engine frames and checks where it goes, how fast it
 * moves and what it reports. The fixture bakes a floor with a wall and then puts a walker on it;
 * tests give the agent a destination, step the engine at a fixed rate and read back the agent and
 * its transform. The mesh is the shared current one, so a test that bakes again or clears it
 * changes the ground under a walker that already exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NavTestGeometry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

using namespace engine;

namespace {

// A fixed step keeps the runs repeatable and turns frame counts into time: 1200 frames are 20
// seconds.
constexpr float kDt = 1.0f / 60.0f;
// Start and goal lie on opposite sides of the wall, 10 apart in a straight line, while the walk
// around it is longer than 16. The tests use that gap to tell a route from a straight line.
const Vector3 kStart{-5.0f, 0.0f, 0.0f};
const Vector3 kGoal{5.0f, 0.0f, 0.0f};

// Leaves out y, so a small height difference between mesh and floor does not count as missing the
// goal.
float Horizontal(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The members are public because the rule lambdas reach them through a NavMeshAgentTest reference;
// protected members would not be accessible that way from a derived test class.
class NavMeshAgentTest : public ::testing::Test {
public:
    void SetUp() override {
        // The mesh comes first, then the position, then the component, so the agent has ground
        // under it when it is added. A failed bake ends SetUp, and the test body is then not run
        // with a null agent.
        ASSERT_TRUE(mesh.Bake(navtest::FloorWithWall())) << mesh.GetLastError();
        object = GameObject::Create("Walker");
        object->GetTransform().SetPosition(kStart);
        agent = object->AddComponent<NavMeshAgent>();
    }

    Transform& Pose() { return object->GetTransform(); }

    /// A fresh walker at `at` (the previous one is destroyed).
    void Spawn(Vector3 at) {
        // Both object and agent are replaced below, so an agent pointer or a Pose() reference
        // taken before this call belongs to the old walker.
        Object::Destroy(object);
        object = GameObject::Create("Walker");
        object->GetTransform().SetPosition(at);
        agent = object->AddComponent<NavMeshAgent>();
    }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(kDt);
        }
    }

    /// Steps until the agent arrives (or `maxFrames` pass); returns the frames taken.
    int WalkToArrival(int maxFrames = 1200) {
        // Counting starts at 1, so every arrival is greater than 0 and callers can tell it from
        // the -1 of a timeout.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            engine.Step(kDt);
            // An agent without a destination reports a remaining distance of 0 and would pass as
            // arrived after one frame, so callers first assert that SetDestination succeeded.
            if (!agent->IsPathPending() && agent->GetRemainingDistance() <= agent->stoppingDistance) {
                return frame;
            }
        }
        return -1;
    }

    // Must stay above mesh: members are initialised in this order, and NavMesh::Current() should
    // be asked once the engine exists.
    Engine engine;
    NavMesh& mesh = NavMesh::Current();
    GameObject* object = nullptr;
    NavMeshAgent* agent = nullptr;
};

} // namespace

TEST_F(NavMeshAgentTest, WalksAroundTheWallToItsDestinationAndArrives) {
    ASSERT_TRUE(agent->IsOnNavMesh());
    ASSERT_TRUE(agent->SetDestination(kGoal));
    float remaining = agent->GetRemainingDistance();
    EXPECT_GT(remaining, 16.0f) << "the path, not the straight line";

    // Collected over the walk and checked once at the end, so a bad route gives one failure
    // instead of one for each frame.
    bool falling = true;
    float fastest = 0.0f;
    int frames = 0;
    // Steps by hand instead of using WalkToArrival, because the wall, the distance and the speed
    // have to be looked at in every frame.
    for (; frames < 1200 && agent->GetRemainingDistance() > 0.0f; ++frames) {
        engine.Step(kDt);
        const Vector3 p = Pose().GetPosition();
        ASSERT_GT(navtest::kWall.FootprintDistance(p), 0.2f) << "walked into the wall at frame " << frames;
        // The 1e-4 allows for rounding between frames. Once false, the flag stays false.
        falling = falling && agent->GetRemainingDistance() <= remaining + 1e-4f;
        remaining = agent->GetRemainingDistance();
        fastest = std::max(fastest, agent->GetVelocity().Magnitude());
    }
    EXPECT_LT(frames, 1200) << "never arrived";
    EXPECT_TRUE(falling) << "the remaining distance only falls along the path";
    EXPECT_EQ(agent->GetRemainingDistance(), 0.0f) << "arrival with stopping distance 0 is exact";
    EXPECT_LT(Horizontal(Pose().GetPosition(), kGoal), 0.05f);
    // Checks both sides: the agent gets up to its speed on the way and does not exceed it.
    EXPECT_NEAR(fastest, agent->speed, 0.05f);
    EXPECT_FALSE(agent->IsPathPending());

    // Resting: no more motion.
    const Vector3 rest = Pose().GetPosition();
    engine.Step(kDt);
    EXPECT_EQ(Pose().GetPosition(), rest);
    EXPECT_EQ(agent->GetVelocity(), Vector3::Zero());
}

TEST_F(NavMeshAgentTest, TurnsTowardsTravelAtItsAngularSpeed) {
    NavMeshSourceGeometry open;
    navtest::AddFloor(open);
    // Without the wall the path is a straight line along +x, so the direction to turn to is known.
    ASSERT_TRUE(mesh.Bake(open));
    agent->angularSpeed = 90.0f;
    Pose().SetRotation(Quaternion::Identity()); // facing +z
    ASSERT_TRUE(agent->SetDestination(kGoal));  // straight along +x
    engine.Step(kDt);
    // One frame at 90 degrees per second is 90 / 60 = 1.5 degrees.
    EXPECT_NEAR(Pose().GetEulerAngles().y, 90.0f * kDt, 0.01f);
    // With the first frame this makes 91 frames, enough for 136.5 degrees. The quarter turn is
    // long finished, so the checks below also show that the agent does not turn past its heading.
    for (int i = 0; i < 90; ++i) {
        engine.Step(kDt);
    }
    const Vector3 forward = Pose().GetForward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-3f);
}

TEST_F(NavMeshAgentTest, SpeedsUpAndBrakesWithItsAcceleration) {
    NavMeshSourceGeometry open;
    navtest::AddFloor(open);
    ASSERT_TRUE(mesh.Bake(open));
    // Reaching speed 3 at 2 per second squared takes 3 * 3 / (2 * 2) = 2.25 units, and braking
    // takes as much again. On a walk of 10 that leaves room to hold the top speed.
    agent->acceleration = 2.0f;
    agent->speed = 3.0f;
    ASSERT_TRUE(agent->SetDestination(kGoal));
    engine.Step(kDt);
    EXPECT_NEAR(agent->GetVelocity().Magnitude(), 2.0f * kDt, 1e-3f);
    float top = 0.0f;
    float last = 0.0f;
    for (int i = 0; i < 2000 && agent->GetRemainingDistance() > 0.0f; ++i) {
        engine.Step(kDt);
        top = std::max(top, agent->GetVelocity().Magnitude());
        // After the loop this is the speed of the last frame of the walk; an agent that did not
        // brake would come in at about 3.
        last = agent->GetVelocity().Magnitude();
    }
    EXPECT_NEAR(top, 3.0f, 0.05f);
    EXPECT_LT(last, 0.5f) << "came in braking";
}

TEST_F(NavMeshAgentTest, StoppingDistanceEndsTheWalkShort) {
    agent->stoppingDistance = 1.5f;
    ASSERT_TRUE(agent->SetDestination(kGoal));
    ASSERT_GT(WalkToArrival(), 0);
    EXPECT_LE(agent->GetRemainingDistance(), 1.5f);
    // The lower bound matters as well: an agent that ignored the stopping distance would satisfy
    // the check above by walking on to 0.
    EXPECT_GT(agent->GetRemainingDistance(), 1.0f) << "stops at the distance, not at the goal";
    const Vector3 rest = Pose().GetPosition();
    engine.Step(kDt);
    EXPECT_EQ(Pose().GetPosition(), rest);
}

TEST_F(NavMeshAgentTest, ArrivalReachesTheStoppingDistanceForTheDistancesTheGameUses) {
    // The arrival tests of the grandmothers and the rival compare the remaining distance with the
    // stopping distance: it has to come down to it, not hover a rounding error above it.
    struct Case {
        Vector3 from;
        Vector3 to;
        float stoppingDistance;
        float acceleration;
    };
    const Case cases[] = {
        {kStart, kGoal, 0.7f, 8.0f},               // around the wall
        {kStart, {-5.0f, 0.0f, 7.3f}, 1.5f, 8.0f}, // straight
        {{-7.7f, 0.0f, -6.1f}, {-1.3f, 0.0f, -8.9f}, 1.6f, 8.0f},
        {{6.1f, 0.0f, 8.3f}, {6.9f, 0.0f, -7.7f}, 3.2f, 3.0f},
        {{3.3f, 0.0f, -4.4f}, {7.1f, 0.0f, 1.9f}, 0.3f, 0.0f}, // no braking
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stopping distance " << c.stoppingDistance);
        // A new walker for each row, so no speed, path or setting carries over from the row
        // before.
        Spawn(c.from);
        agent->stoppingDistance = c.stoppingDistance;
        agent->acceleration = c.acceleration;
        ASSERT_TRUE(agent->SetDestination(c.to));
        // A walker that started within its stopping distance would count as arrived at once and
        // the row would prove nothing.
        ASSERT_GT(agent->GetRemainingDistance(), c.stoppingDistance);
        ASSERT_GT(WalkToArrival(), 0) << "never came within it: " << agent->GetRemainingDistance();
        EXPECT_GT(agent->GetRemainingDistance(), c.stoppingDistance - 0.05f) << "stopped at it";
        const Vector3 rest = Pose().GetPosition();
        StepFrames(5);
        EXPECT_EQ(Pose().GetPosition(), rest);
        // Read again after five resting frames: a distance that crept back above the limit would
        // undo an arrival already reported.
        EXPECT_LE(agent->GetRemainingDistance(), c.stoppingDistance);
    }
}

TEST_F(NavMeshAgentTest, DecisionsTheGameReliesOn) {
    struct Rule {
        const char* rule;
        // A plain function pointer, so the lambdas cannot capture; the fixture, the agent and its
        // transform are passed in. A failed ASSERT returns from that lambda only, and the
        // remaining rules still run.
        void (*check)(NavMeshAgentTest& t, NavMeshAgent& agent, Transform& pose);
    };
    const Rule rules[]{
        {"never given a destination: no pending path, remaining 0, stays put",
         [](NavMeshAgentTest& t, NavMeshAgent& a, Transform& pose) {
             EXPECT_FALSE(a.IsPathPending());
             EXPECT_FALSE(a.HasPath());
             EXPECT_EQ(a.GetRemainingDistance(), 0.0f);
             t.StepFrames(30);
             EXPECT_EQ(a.GetRemainingDistance(), 0.0f);
             EXPECT_EQ(pose.GetPosition(), kStart);
         }},
        {"a new destination shows in the same frame's queries",
         [](NavMeshAgentTest& t, NavMeshAgent& a, Transform& pose) {
             // A short walk is finished first, so the remaining distance is 0 when the new
             // destination is set and a stale value would show.
             ASSERT_TRUE(a.SetDestination({-5.0f, 0.0f, 2.0f}));
             ASSERT_GT(t.WalkToArrival(), 0);
             ASSERT_EQ(a.GetRemainingDistance(), 0.0f);
             ASSERT_TRUE(a.SetDestination(kGoal));
             EXPECT_FALSE(a.IsPathPending());
             std::vector<Vector3> corners;
             // The mesh's own path from the same spot serves as the reference for the distance the
             // agent reports.
             ASSERT_TRUE(t.mesh.CalculatePath(pose.GetPosition(), kGoal, corners));
             EXPECT_NEAR(a.GetRemainingDistance(), navtest::PathLength(pose.GetPosition(), corners), 0.01f);
             EXPECT_GT(a.GetRemainingDistance(), 10.0f);
         }},
        {"setting a destination keeps the stop flag; stopped, nothing moves or turns",
         [](NavMeshAgentTest& t, NavMeshAgent& a, Transform& pose) {
             // Yaw 200 faces away from the goal, so an agent that turned while stopped would be
             // caught.
             pose.SetRotation(Quaternion::Euler(0.0f, 200.0f, 0.0f));
             const Quaternion facing = pose.GetRotation();
             // The order is the point of this rule: the stop comes before the destination, which
             // must not lift it.
             a.SetStopped(true);
             ASSERT_TRUE(a.SetDestination(kGoal));
             EXPECT_TRUE(a.IsStopped());
             const float remaining = a.GetRemainingDistance();
             t.StepFrames(60);
             EXPECT_EQ(pose.GetPosition(), kStart);
             EXPECT_EQ(pose.GetRotation(), facing);
             EXPECT_TRUE(a.HasPath());
             EXPECT_NEAR(a.GetRemainingDistance(), remaining, 1e-3f) << "still the path's length";
             a.SetStopped(false);
             t.StepFrames(30);
             EXPECT_NE(pose.GetPosition(), kStart) << "the kept path is walked on release";
         }},
        {"enabling clears the stop flag",
         [](NavMeshAgentTest& t, NavMeshAgent& a, Transform& pose) {
             a.SetStopped(true);
             a.SetEnabled(false);
             a.SetEnabled(true);
             EXPECT_FALSE(a.IsStopped());
             ASSERT_TRUE(a.SetDestination(kGoal));
             t.StepFrames(30);
             EXPECT_NE(pose.GetPosition(), kStart);
         }},
        {"a destination given to a disabled agent is ignored",
         [](NavMeshAgentTest& t, NavMeshAgent& a, Transform& pose) {
             a.SetEnabled(false);
             EXPECT_FALSE(a.SetDestination(kGoal));
             EXPECT_FALSE(a.HasPath());
             a.SetEnabled(true);
             // The refused destination must not come to life when the agent is enabled again.
             EXPECT_FALSE(a.HasPath());
             EXPECT_EQ(a.GetRemainingDistance(), 0.0f);
             t.StepFrames(30);
             EXPECT_EQ(pose.GetPosition(), kStart);
         }},
        {"a disabled agent does not move its object",
         [](NavMeshAgentTest& t, NavMeshAgent& a, Transform& pose) {
             ASSERT_TRUE(a.SetDestination(kGoal));
             // The agent has to be moving first, otherwise the zero velocity below would hold
             // trivially.
             t.StepFrames(10);
             a.SetEnabled(false);
             const Vector3 there = pose.GetPosition();
             t.StepFrames(30);
             EXPECT_EQ(pose.GetPosition(), there);
             EXPECT_EQ(a.GetVelocity(), Vector3::Zero());
             EXPECT_FALSE(a.IsOnNavMesh());
         }},
        {"a destination off the mesh goes to the nearest mesh point",
         [](NavMeshAgentTest& t, NavMeshAgent& a, Transform& pose) {
             const Vector3 inWall{0.0f, 1.5f, 3.0f};
             ASSERT_TRUE(a.SetDestination(inWall));
             const Vector3 d = a.GetDestination();
             EXPECT_FALSE(navtest::kWall.Inside(d));
             EXPECT_LT(Horizontal(d, inWall), 1.0f);
             ASSERT_GT(t.WalkToArrival(), 0);
             EXPECT_LT(Horizontal(pose.GetPosition(), d), 0.05f);
         }},
        {"a destination with no mesh near it keeps the previous path",
         [](NavMeshAgentTest&, NavMeshAgent& a, Transform&) {
             ASSERT_TRUE(a.SetDestination(kGoal));
             const Vector3 before = a.GetDestination();
             const float remaining = a.GetRemainingDistance();
             EXPECT_FALSE(a.SetDestination({30.0f, 0.0f, 0.0f}));
             // This point is above walkable floor but 6 units up, so height counts when looking
             // for the nearest mesh.
             EXPECT_FALSE(a.SetDestination({-5.0f, 6.0f, 0.0f}));
             EXPECT_EQ(a.GetDestination(), before);
             EXPECT_EQ(a.GetRemainingDistance(), remaining);
             EXPECT_TRUE(a.HasPath());
         }},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.rule);
        // Has to come before the next line, which dereferences the agent and pose that Spawn
        // replaces.
        Spawn(kStart);
        r.check(*this, *agent, Pose());
    }
}

TEST_F(NavMeshAgentTest, WarpPlacesTheAgentWithoutWalkingAndKeepsTheDestination) {
    ASSERT_TRUE(agent->SetDestination(kGoal));
    // On the goal's side of the wall, so the new route is a straight line of about 2.24. A route
    // still measured from the start would be over 16.
    const Vector3 there{4.0f, 0.0f, -2.0f};
    ASSERT_TRUE(agent->Warp(there));
    EXPECT_LT(Horizontal(Pose().GetPosition(), there), 1e-3f);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(agent->HasPath());
    EXPECT_NEAR(agent->GetRemainingDistance(), Horizontal(there, kGoal), 0.05f)
        << "routed from the new place";

    // Nowhere near the mesh: refused, nothing moves.
    const Vector3 before = Pose().GetPosition();
    EXPECT_FALSE(agent->Warp({0.0f, 0.0f, 3.0f}));
    EXPECT_FALSE(agent->Warp({40.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Pose().GetPosition(), before);
    EXPECT_TRUE(agent->IsOnNavMesh());

    agent->SetEnabled(false);
    // The target is a valid place on the mesh, so only the disabled state can be the reason for
    // the refusal.
    EXPECT_FALSE(agent->Warp(kStart));
    EXPECT_EQ(Pose().GetPosition(), before);
}

TEST_F(NavMeshAgentTest, MovedOffTheMeshItIsOffTheMeshUntilWarpedBack) {
    ASSERT_TRUE(agent->SetDestination(kGoal));
    StepFrames(5);
    // Something else (a tween, root motion) puts the object inside the wall.
    const Vector3 inWall{0.0f, 0.0f, 3.0f};
    Pose().SetPosition(inWall);
    // Checked before any frame has passed: the agent notices the move when asked, not at the next
    // step.
    EXPECT_FALSE(agent->IsOnNavMesh());
    StepFrames(30);
    EXPECT_EQ(Pose().GetPosition(), inWall) << "an agent off the mesh does not walk";
    // Refused although the target is on the mesh, because the agent itself is not. The walk to
    // kGoal below shows that the refused target did not replace the earlier one.
    EXPECT_FALSE(agent->SetDestination(kStart));

    Vector3 back;
    // The search must reach past the wall's face and the agent's clearance; a radius of 0.5 from
    // here finds nothing.
    ASSERT_TRUE(mesh.SamplePosition(inWall, 1.5f, back));
    ASSERT_TRUE(agent->Warp(back));
    EXPECT_TRUE(agent->IsOnNavMesh());
    ASSERT_GT(WalkToArrival(), 0) << "the kept destination is walked to";
    EXPECT_LT(Horizontal(Pose().GetPosition(), kGoal), 0.05f);

    // Moved a little (within the agent radius): still on the mesh, bound where it now stands.
    Pose().SetPosition(Pose().GetPosition() + Vector3{0.1f, 0.0f, 0.1f});
    EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST_F(NavMeshAgentTest, EnablingBindsTheAgentWhereItNowStands) {
    agent->SetEnabled(false);
    // Moved while disabled, so the agent has to look at its place afresh when it is enabled.
    Pose().SetPosition({0.0f, 0.0f, 3.0f}); // sat down inside the wall's footprint
    agent->SetEnabled(true);
    EXPECT_FALSE(agent->IsOnNavMesh());
    agent->SetEnabled(false);
    Pose().SetPosition({-4.0f, 0.0f, 3.0f});
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->IsOnNavMesh());
    // An inactive object's agent is off the mesh too.
    object->SetActive(false);
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination(kGoal));
}

TEST_F(NavMeshAgentTest, AgentsFollowTheMeshWhenItIsBakedAgain) {
    ASSERT_TRUE(agent->SetDestination(kGoal));
    StepFrames(10);
    NavMeshSourceGeometry open;
    navtest::AddFloor(open);
    ASSERT_TRUE(mesh.Bake(open));
    StepFrames(1);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(agent->HasPath());
    // The direct way from the start is 10 and the old route was over 16, so a value this low needs
    // a newly computed route.
    EXPECT_LT(agent->GetRemainingDistance(), 10.5f) << "straight through where the wall was";
    mesh.Clear();
    // No frame is stepped after Clear, so the agent must report the loss of the mesh at once.
    EXPECT_FALSE(agent->IsOnNavMesh());
    const Vector3 there = Pose().GetPosition();
    StepFrames(10);
    EXPECT_EQ(Pose().GetPosition(), there);
}
