// The stand-in store of the review service: a request answers at the next frame, a launch ends
// after a fixed time headless, or when the player closes the review card in the window.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/services/LocalReviewStore.h"
#include "engine/services/StoreReview.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

Settings RunSettings(ReviewMode mode, bool windowed) {
    Settings settings;
    settings.review = mode;
    settings.windowed = windowed;
    return settings;
}

/// Steps until the operation is done; the frames it took, or -1 after `maxFrames`.
int FramesUntilDone(Engine& engine, const AsyncOperation& op, int maxFrames = 120) {
    // Asks before it steps: an operation already done gives 0, one done by the first step gives 1.
    // The default cap of 120 steps is two seconds.
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (op.IsDone())
            return frame;
        engine.Step(kDt);
    }
    // The operation may finish in the very last step, which the loop no longer looks at.
    return op.IsDone() ? maxFrames : -1;
}

TEST(StoreReview, TheSettingsModeDecidesHowTheHeadlessStandInAnswers) {
    struct Case {
        ReviewMode mode;
        int requestError;
        int launchError; // -1: never launched
    };
    // FailRequest has no launch to check, while FailLaunch needs a request that succeeds first.
    for (const Case c :
         {Case{ReviewMode::Ok, 0, 0}, Case{ReviewMode::FailRequest, LocalReviewStore::kError, -1},
          Case{ReviewMode::FailLaunch, 0, LocalReviewStore::kError}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Engine engine(RunSettings(c.mode, false));
        engine.Step(kDt);
        ReviewClient client;
        const auto request = client.RequestReviewFlow();
        EXPECT_FALSE(request->IsDone()) << "never inside the call";
        EXPECT_EQ(FramesUntilDone(engine, *request), 1);
        EXPECT_EQ(request->GetError(), c.requestError);
        // A failed request gives nothing to launch with, so this case ends here.
        if (c.launchError < 0)
            continue;
        EXPECT_NE(request->GetResult().flow, 0u);
        const auto launch = client.LaunchReviewFlow(request->GetResult());
        const int frames = FramesUntilDone(engine, *launch);
        // An end can fall only on a whole frame and the steps add up with rounding, so two frames
        // of difference are allowed. FailLaunch takes the same time before it reports its error.
        EXPECT_NEAR(static_cast<float>(frames) * kDt, LocalReviewStore::kTimedLaunchSeconds, 2 * kDt);
        EXPECT_EQ(launch->GetError(), c.launchError);
    }
}

TEST(StoreReview, InTheWindowTheLaunchEndsWhenTheCardIsClosedOrGone) {
    for (const ReviewMode mode : {ReviewMode::Ok, ReviewMode::FailLaunch}) {
        // Each mode is run with both ways of ending, four combinations in all, each in a new
        // engine.
        for (const bool byButton : {true, false}) {
            SCOPED_TRACE(byButton ? "closed" : "destroyed");
            Engine engine(RunSettings(mode, true));
            engine.Step(kDt);
            ReviewClient client;
            const auto request = client.RequestReviewFlow();
            ASSERT_EQ(FramesUntilDone(engine, *request), 1);
            const auto launch = client.LaunchReviewFlow(request->GetResult());
            // The pointer form of the cast gives null for another backend, which the ASSERT below
            // turns into a plain failure.
            auto* store = dynamic_cast<LocalReviewStore*>(&StoreReview::Get().GetBackend());
            ASSERT_NE(store, nullptr);
            GameObject* card = store->GetCard();
            ASSERT_NE(card, nullptr);
            EXPECT_TRUE(card->IsPersistent());
            // Two seconds pass without an end, though the headless launch finishes within the same
            // cap: in the window no timer closes the card.
            EXPECT_EQ(FramesUntilDone(engine, *launch, 120), -1) << "the card waits for the player";

            if (byButton) {
                Transform* close = card->GetTransform().Find("Panel/CloseButton");
                ASSERT_NE(close, nullptr);
                close->GetGameObject().GetComponent<Button>()->Press();
            } else {
                // Destroying the card by other means must also finish the launch, or its caller
                // would wait for ever.
                Object::Destroy(card);
            }
            // Checked before another step, so both ways must end the launch inside the call
            // itself.
            EXPECT_TRUE(launch->IsDone());
            // The mode alone decides the result; how the card went away makes no difference.
            EXPECT_EQ(launch->GetError(), mode == ReviewMode::Ok ? 0 : LocalReviewStore::kError);
            engine.Step(kDt);
            EXPECT_EQ(store->GetCard(), nullptr);
        }
    }
}

} // namespace
