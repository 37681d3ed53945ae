// The review prompt's manager: one persistent instance, the preference as the only record, and a
// review routine per call that writes it only after a launch without error.

#include <string>

#include "Scripts/services/ReviewRequestManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "tests/fixtures/GameTest.h"
#include "tests/fixtures/StandInReviewStore.h"
#include "tests/fixtures/TestDataDir.h"

using namespace engine;

namespace {

// Each test builds a StandInReviewStore, creates the manager on a game object, calls
// ShowReviewRequest and then steps game time until HasRunEnded is true for the run number it
// returned. The outcome is read from the manager's own answer, from the preference, and from the
// list of calls the store recorded. The store has to outlive the stepping, because the flows still
// use it then and the checks read its calls afterwards.
constexpr const char* kKey = "reviewRequested";

class ReviewRequestManagerTest : public GameTest {
protected:
    // The preference must reach the disk: this fixture keeps a data folder of its own.
    Settings MakeSettings() override {
        // The folder is emptied whenever settings are made. The mode test sets the fixture up
        // again for each case, and a record left by the Ok case would make the next "first run"
        // check fail.
        Settings settings = GameTest::MakeSettings();
        dataDir.Clear();
        settings.dataDir = dataDir.Get();
        return settings;
    }
    ReviewRequestManager& MakeManager(const char* name = "ReviewRequestManager") {
        GameObject* object = CreateObject(name);
        return *object->AddComponent<ReviewRequestManager>();
    }
    /// What a later run of the game finds in the data folder.
    bool SavedOnDisk() const { return Prefs(dataDir.Get()).GetAll().count(kKey) == 1; }
    // The answer must not depend on the platform name, so two other names are compared with
    // "android". A mismatch fails the test but does not stop it.
    static bool ShownForAnyPlatform(const ReviewRequestManager& manager) {
        const bool android = manager.HasShownReviewRequest("android");
        EXPECT_EQ(manager.HasShownReviewRequest("iphone"), android);
        EXPECT_EQ(manager.HasShownReviewRequest("anything else"), android);
        return android;
    }

    TestDataDir dataDir{"catgame-review-"};
};

TEST_F(ReviewRequestManagerTest, EachModeOfTheStoreEndsTheFlowAsItShould) {
    struct Case {
        ReviewMode mode;
        bool recorded;
        int storeCalls; // a failed request is never launched
    };
    for (const Case c : {Case{ReviewMode::Ok, true, 2}, Case{ReviewMode::FailRequest, false, 1},
                         Case{ReviewMode::FailLaunch, false, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The framework has already called SetUp before the body and calls TearDown after it, so
        // tearing down first keeps the pairs balanced while each mode gets a fresh game.
        TearDown();
        SetUp();
        StandInReviewStore store(c.mode);
        ReviewRequestManager& manager = MakeManager();
        EXPECT_FALSE(ShownForAnyPlatform(manager)) << "first run: nothing recorded";

        const int run = manager.ShowReviewRequest();
        EXPECT_FALSE(manager.HasRunEnded(run)) << "the call returns while the flow runs";
        StepSeconds(0.4f);
        EXPECT_FALSE(ShownForAnyPlatform(manager)) << "the launch takes its time";
        StepSeconds(0.4f);
        EXPECT_TRUE(manager.HasRunEnded(run));
        EXPECT_EQ(ShownForAnyPlatform(manager), c.recorded);
        EXPECT_EQ(SavedOnDisk(), c.recorded) << "saved at once, so a restart still knows";
        ASSERT_NE(store.Get(), nullptr);
        EXPECT_EQ(static_cast<int>(store.Get()->GetCalls().size()), c.storeCalls);
    }
}

TEST_F(ReviewRequestManagerTest, TwoQuickCallsRunTwoFlowsWithTheirOwnClients) {
    StandInReviewStore store(ReviewMode::Ok);
    ReviewRequestManager& manager = MakeManager();
    const int first = manager.ShowReviewRequest();
    const int second = manager.ShowReviewRequest();
    EXPECT_NE(first, second);
    StepSeconds(1.0f);
    EXPECT_TRUE(manager.HasRunEnded(first));
    EXPECT_TRUE(manager.HasRunEnded(second));
    const auto& calls = store.Get()->GetCalls();
    ASSERT_EQ(calls.size(), 4u) << "two requests, two launches";
    // The first two calls coming from different clients also shows that the flows overlap: run one
    // after the other, calls 0 and 1 would be the request and launch of a single client.
    EXPECT_NE(calls[0].client, calls[1].client) << "each routine creates its own client";
    for (const auto& call : calls)
        EXPECT_TRUE(call.client == calls[0].client || call.client == calls[1].client);
    EXPECT_TRUE(Prefs::HasKey(kKey));
}

TEST_F(ReviewRequestManagerTest, ALaterCopyDestroysItsWholeObjectAndTheFirstFlowGoesOn) {
    StandInReviewStore store(ReviewMode::Ok);
    ReviewRequestManager& first = MakeManager();
    EXPECT_TRUE(first.GetGameObject().IsPersistent());
    const int run = first.ShowReviewRequest();

    // The object is created here rather than through MakeManager because the test needs the object
    // itself, and it is checked without a step in between: adding the second component must mark
    // it destroyed at once.
    GameObject* copy = CreateObject("MenuCopy");
    copy->AddComponent<ReviewRequestManager>();
    EXPECT_TRUE(copy->IsDestroyed());
    EXPECT_EQ(ReviewRequestManager::Instance(), &first);

    StepSeconds(1.0f);
    EXPECT_TRUE(first.HasRunEnded(run));
    EXPECT_TRUE(ShownForAnyPlatform(first));
}

} // namespace
