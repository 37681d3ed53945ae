// The report table: which label each noisy object sends to which service, when, and what a second
// action does.

#include <map>
#include <string>
#include <vector>

#include "Scripts/player/ActionObject.h"
#include "tests/game/objects/MemberScenes.h"
#include "tests/game/objects/ObjectTest.h"

using namespace engine;

namespace {

// One row per noisy object. labelA serves as both key and value of service A's parameters, and
// labelB does the same for service B, while eventB names only B's event. A's event is
// "ActionObject" in every row, so it sits in ReportOf and not here.
struct ReportCase {
    const char* member;
    // A function and not a string, so the scene text is built when the test runs and the table
    // does not depend on the start-up order of statics elsewhere.
    std::string (*scene)();
    const char* path;
    const char* labelA;
    const char* eventB;
    const char* labelB;
    /// The report comes at the action itself (else at the first contact after it).
    bool atAction;
    /// A second action repeats the whole reaction, report included.
    bool repeats;
    /// The noise comes after the report (the chandelier's, when its falling part lands).
    bool noiseAfterReport;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReportCase; without it a failing case is printed as raw bytes.
void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.member;
}

// The three closing flags are positional: atAction, repeats, noiseAfterReport. The chandelier's
// true, false, true means that it reports inside the action, does so once only, and is heard after
// the report.
const ReportCase kReports[] = {
    {"CatLitterBox", member_scenes::LitterBoxScene, "LitterBox", "LitterBox", "ActionObject", "CatLitterBox",
     true, true, false},
    {"Chandelier", member_scenes::ChandelierScene, "Chandelier", "Chandelier", "ActionObject", "Chandelier",
     true, false, true},
    {"Dress", member_scenes::DressScene, "Dress", "DressTear", "DressTear", "DressTear", true, true, false},
    {"Pillow", member_scenes::PillowScene, "Pillow", "DressTear", "DressTear", "DressTear", true, true,
     false},
    {"Rack", member_scenes::RackScene, "Rack", "DressTear", "DressTear", "DressTear", true, true, false},
    {"LampAction", member_scenes::LampScene, "Corner/Lamp", "LampAction", "ActionObject", "LampAction", false,
     false, false},
    {"TV", member_scenes::TelevisionScene, "TV", "TV", "ActionObject", "TV", false, false, false},
};

class MischiefReportTest : public ObjectTest, public ::testing::WithParamInterface<ReportCase> {
protected:
    // Looks the object up by path, so it can be used only after LoadObjects has succeeded.
    ActionObject& Member() { return Get<ActionObject>(GetParam().path); }
};

TEST_P(MischiefReportTest, EachMemberReportsItsLabelsToBothServicesThenFlushes) {
    const ReportCase& c = GetParam();
    ASSERT_TRUE(LoadObjects(c.scene()));
    Step();
    Member().ActWithObject();
    EXPECT_TRUE(Member().activated);
    if (c.atAction) {
        // No frame has run since the action, so all three calls, the flush included, must have
        // been made before ActWithObject returned.
        EXPECT_EQ(GetAnalytics().Describe(), ReportOf(c.eventB)) << "reported during the action";
    } else {
        EXPECT_TRUE(GetAnalytics().GetCalls().empty()) << "nothing before the first contact";
    }
    // Gives the members that report on contact time to reach one. For the others it shows that
    // nothing is reported a second time.
    StepSeconds(1.0f);

    // An ASSERT, because the indexes 0 to 2 below need exactly these three calls.
    ASSERT_EQ(GetAnalytics().Describe(), ReportOf(c.eventB));
    const std::vector<AnalyticsEvent>& calls = GetAnalytics().GetCalls();
    EXPECT_EQ(calls[0].service, AnalyticsService::A);
    EXPECT_EQ(calls[0].call, AnalyticsCall::CustomEvent);
    // The whole map is compared, so an extra parameter fails as surely as a wrong one.
    EXPECT_EQ(calls[0].parameters, (std::map<std::string, std::string>{{c.labelA, c.labelA}}));
    EXPECT_EQ(calls[1].service, AnalyticsService::B);
    EXPECT_EQ(calls[1].call, AnalyticsCall::Event);
    EXPECT_EQ(calls[1].parameters, (std::map<std::string, std::string>{{c.labelB, c.labelB}}));
    EXPECT_EQ(calls[2].call, AnalyticsCall::Flush);
    EXPECT_EQ(granny->calls.size(), 1u);
    std::vector<std::string> expected = ReportOf(c.eventB);
    const std::vector<std::string> noise{"granny", "rival"};
    // For the TV the log is granny, rival, A:ActionObject, B:ActionObject, B:flush. For the
    // chandelier the two noises go to the end instead.
    expected.insert(c.noiseAfterReport ? expected.end() : expected.begin(), noise.begin(), noise.end());
    EXPECT_EQ(Happenings(), expected);
}

TEST_P(MischiefReportTest, ASecondActionRepeatsOnlyWhereTheMemberAllowsIt) {
    const ReportCase& c = GetParam();
    ASSERT_TRUE(LoadObjects(c.scene()));
    Step();
    Member().ActWithObject();
    // Lets a member that reports on contact finish its first reaction, so that the second action
    // does not meet it half way.
    StepSeconds(1.0f);
    Member().ActWithObject();
    StepSeconds(1.0f);
    // Counting on service A works for every row, since A's event name does not vary between
    // members.
    const int reports = GetAnalytics().Count(AnalyticsService::A, AnalyticsCall::CustomEvent, "ActionObject");
    EXPECT_EQ(reports, c.repeats ? 2 : 1);
    // Ties one flush to each report, so a repeated report must flush again.
    EXPECT_EQ(GetAnalytics().Count(AnalyticsService::B, AnalyticsCall::Flush), reports);
}

TEST_P(MischiefReportTest, TheSandboxFlagSkipsOnlyTheRival) {
    const ReportCase& c = GetParam();
    ASSERT_TRUE(LoadObjects(c.scene()));
    // Set before the first frame and the action, so the whole reaction runs with the flag on.
    Member().sandbox = true;
    Step();
    Member().ActWithObject();
    StepSeconds(1.0f);
    EXPECT_EQ(granny->calls.size(), 1u);
    EXPECT_TRUE(rivalNoises.empty());
    // The flag leaves the report as it was: the same calls are expected here as in the test
    // without it.
    EXPECT_EQ(GetAnalytics().Describe(), ReportOf(c.eventB));
}

INSTANTIATE_TEST_SUITE_P(Members, MischiefReportTest, ::testing::ValuesIn(kReports),
                         [](const ::testing::TestParamInfo<ReportCase>& param) {
                             // The member becomes the end of the test's name, so it must be unique
                             // in the table and hold only letters, digits and underscores.
                             return std::string(param.param.member);
                         });

} // namespace
