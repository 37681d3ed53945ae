/*
 * Feeds contact points straight into the tracker, without a physics world, and checks which
 * touches it begins, keeps and ends. Points are gathered with AddPoint during a step, and EndStep
 * closes the step and returns the reports for what changed. A pair is the same whichever side is
 * named first, and a touch has to be confirmed by new points in each step or it ends. Solid pairs
 * report only their beginning, trigger pairs also their end.
 */
#include <gtest/gtest.h>

#include "engine/physics/internal/ContactTracker.h"

using namespace engine;

namespace {

using Kind = ContactTracker::Report::Kind;

// Sets only the id and the trigger flag. Tests that need a velocity fill it in afterwards.
ContactTracker::Side SideOf(std::uint64_t id, bool trigger = false) {
    ContactTracker::Side side;
    side.id = id;
    side.trigger = trigger;
    return side;
}

// Reduces the reports to their kinds, keeping their order, so that a whole step can be compared
// with one list.
std::vector<Kind> Kinds(const std::vector<ContactTracker::Report>& reports) {
    std::vector<Kind> kinds;
    for (const auto& r : reports)
        kinds.push_back(r.kind);
    return kinds;
}

TEST(ContactTrackerTest, TouchBeginsAtContactDistanceAndLastsWhilePointsRemain) {
    ContactTracker tracker;
    const auto a = SideOf(1), b = SideOf(2);
    tracker.AddPoint(a, b, 0.01f, {}, {});
    EXPECT_TRUE(tracker.EndStep().empty()) << "a point short of contact begins nothing";
    tracker.AddPoint(a, b, -0.001f, {}, {0, 1, 0});
    // Two reports for one touch, one addressed to each side.
    EXPECT_EQ(Kinds(tracker.EndStep()), (std::vector<Kind>{Kind::CollisionEnter, Kind::CollisionEnter}));
    // The same gap would not begin a touch: 0.01 was refused above, while 0.015 is enough to keep
    // one alive. The sides are swapped here, yet it is still the same pair.
    tracker.AddPoint(b, a, 0.015f, {}, {}); // resting, a little apart: still touching
    EXPECT_TRUE(tracker.EndStep().empty());
    EXPECT_TRUE(tracker.IsTouching(1, 2));
    EXPECT_TRUE(tracker.EndStep().empty()) << "no point: the touch ends without a report for solids";
    EXPECT_FALSE(tracker.IsTouching(1, 2));
    // A separation of exactly zero already counts as contact, and the ended touch leaves nothing
    // behind that would suppress the new report.
    tracker.AddPoint(a, b, 0.0f, {}, {});
    EXPECT_EQ(tracker.EndStep().size(), 2u) << "a new touch";
}

TEST(ContactTrackerTest, ReportsGoBothWaysWithNormalsTowardsEachSide) {
    ContactTracker tracker;
    // Both points belong to one pair in one step, so they end up as two contacts in the same
    // report, in the order they were added.
    tracker.AddPoint(SideOf(7), SideOf(3), -0.001f, {1, 2, 3}, {0, 1, 0});
    tracker.AddPoint(SideOf(7), SideOf(3), -0.002f, {1, 2, 4}, {0, 1, 0});
    const auto reports = tracker.EndStep();
    ASSERT_EQ(reports.size(), 2u);
    // Pair order is by id: collider 3 first. The normal given points from 3 towards 7.
    ASSERT_EQ(reports[0].collision.contacts.size(), 2u);
    // The first report is for collider 3, so the normal is turned round to point towards it.
    // Collider 7 gets it as given.
    EXPECT_EQ(reports[0].collision.contacts[0].normal, Vector3(0, -1, 0));
    EXPECT_EQ(reports[1].collision.contacts[0].normal, Vector3(0, 1, 0));
    EXPECT_EQ(reports[1].collision.contacts[1].point, Vector3(1, 2, 4));
}

TEST(ContactTrackerTest, RelativeVelocityIsThisSideMinusTheOther) {
    ContactTracker tracker;
    auto a = SideOf(1), b = SideOf(2);
    a.velocity = {0, -4, 0};
    b.velocity = {1, 0, 0};
    tracker.AddPoint(a, b, 0.0f, {}, {});
    const auto reports = tracker.EndStep();
    ASSERT_EQ(reports.size(), 2u);
    // For side 1 that is (0, -4, 0) - (1, 0, 0), and side 2 gets the exact negative.
    EXPECT_EQ(reports[0].collision.relativeVelocity, Vector3(-1, -4, 0));
    EXPECT_EQ(reports[1].collision.relativeVelocity, Vector3(1, 4, 0));
}

TEST(ContactTrackerTest, TriggersEnterAndExit) {
    ContactTracker tracker;
    // Only one side is a trigger, which is enough to make the whole pair a trigger pair.
    tracker.AddPoint(SideOf(1, true), SideOf(2), -0.5f, {}, {});
    EXPECT_EQ(Kinds(tracker.EndStep()), (std::vector<Kind>{Kind::TriggerEnter, Kind::TriggerEnter}));
    tracker.AddPoint(SideOf(1, true), SideOf(2), -0.5f, {}, {});
    EXPECT_TRUE(tracker.EndStep().empty());
    // No point was added since the last EndStep, and that absence is what ends the touch.
    EXPECT_EQ(Kinds(tracker.EndStep()), (std::vector<Kind>{Kind::TriggerExit, Kind::TriggerExit}));
}

TEST(ContactTrackerTest, ForgettingAColliderDropsItsPairsSilently) {
    ContactTracker tracker;
    tracker.AddPoint(SideOf(1, true), SideOf(2), -0.5f, {}, {});
    tracker.AddPoint(SideOf(1, true), SideOf(3), -0.5f, {}, {});
    tracker.AddPoint(SideOf(4), SideOf(3), -0.5f, {}, {});
    tracker.EndStep();
    // Partners come back in ascending order, although 3 is the higher id in one pair and the lower
    // in the other.
    EXPECT_EQ(tracker.PartnersOf(3), (std::vector<std::uint64_t>{1, 4}));
    EXPECT_EQ(tracker.Forget(1), (std::vector<std::uint64_t>{2, 3}));
    EXPECT_EQ(tracker.GetPairCount(), 1u);
    // The remaining pair has to be confirmed again, so that an empty result speaks only for the
    // pairs dropped with collider 1.
    tracker.AddPoint(SideOf(4), SideOf(3), -0.5f, {}, {});
    EXPECT_TRUE(tracker.EndStep().empty()) << "no exit for the forgotten trigger pairs";
}

// Reports follow pair order (lower id, then higher) whatever order the points came in, also when
// a collider is forgotten in the middle of the step. Each point here is placed at the ids it joins.
TEST(ContactTrackerTest, NewTouchesAreReportedInPairOrder) {
    using Pairs = std::vector<std::pair<float, float>>;
    // Neither the pairs nor the ids inside them are sorted. Several ids occur more than once, so
    // both the lower and the higher id decide the order.
    const Pairs added = {{9, 2}, {5, 40}, {1, 7}, {12, 3}, {2, 1}, {40, 6}, {8, 5}, {3, 9}};
    auto touch = [&added](ContactTracker& tracker) {
        for (auto [x, y] : added) {
            const auto a = SideOf(static_cast<std::uint64_t>(x)), b = SideOf(static_cast<std::uint64_t>(y));
            // The point's x and y carry the lower and the higher id, so a report can be traced
            // back to its pair. The ids are small whole numbers, which a float holds exactly.
            tracker.AddPoint(a, b, -0.001f, {std::min(x, y), std::max(x, y), 0}, {});
            tracker.AddPoint(b, a, -0.001f, {std::min(x, y), std::max(x, y), 1}, {}); // a second point
        }
    };
    auto reported = [](const std::vector<ContactTracker::Report>& reports) {
        Pairs pairs;
        // Each touch yields two neighbouring reports, one per side, so the loop goes pair by pair.
        // The checks inside make sure that both really describe the same touch.
        for (std::size_t i = 0; i < reports.size(); i += 2) {
            EXPECT_EQ(reports[i].collision.contacts.size(), 2u);
            EXPECT_EQ(reports[i].collision.contacts[0].point, reports[i + 1].collision.contacts[0].point);
            const Vector3 p = reports[i].collision.contacts[0].point;
            pairs.emplace_back(p.x, p.y);
        }
        return pairs;
    };
    ContactTracker tracker;
    touch(tracker);
    EXPECT_EQ(reported(tracker.EndStep()),
              (Pairs{{1, 2}, {1, 7}, {2, 9}, {3, 9}, {3, 12}, {5, 8}, {5, 40}, {6, 40}}));
    EXPECT_EQ(tracker.PartnersOf(9), (std::vector<std::uint64_t>{2, 3}));

    ContactTracker forgetting;
    touch(forgetting);
    // Forget runs before EndStep here, so it has to find pairs that exist only through points of
    // the unfinished step.
    EXPECT_EQ(forgetting.Forget(40), (std::vector<std::uint64_t>{5, 6}));
    EXPECT_EQ(forgetting.Forget(2), (std::vector<std::uint64_t>{1, 9}));
    // Eight pairs less the two of collider 40 and the two of collider 2 leave four, still in
    // order.
    EXPECT_EQ(reported(forgetting.EndStep()), (Pairs{{1, 7}, {3, 9}, {3, 12}, {5, 8}}));
    EXPECT_EQ(forgetting.GetPairCount(), 4u);
    EXPECT_TRUE(forgetting.PartnersOf(40).empty());
}

} // namespace
