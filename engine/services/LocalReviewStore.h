#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Settings.h"
#include "engine/services/StoreReview.h"

namespace engine {

class GameObject;

/// The stand-in for the store's review service. A request is answered at the next frame; a launch
/// ends after kTimedLaunchSeconds of frame clock (Timed, headless runs and tests) or when the player
/// closes the review card (Card, in the window): one card for each launch. The mode makes the request or the
/// launch fail.
class LocalReviewStore : public ReviewBackend {
public:
    enum class Presentation { Timed, Card };
    static constexpr float kTimedLaunchSeconds = 0.5f;
    /// The error code of a failed operation.
    static constexpr int kError = 1;

    /// One call a client made, in order.
    struct Call {
        std::uint64_t client = 0;
        bool launch = false; ///< false: a request
    };

    LocalReviewStore(ReviewMode mode, Presentation presentation);
    ~LocalReviewStore() override;

    void RequestReviewFlow(std::uint64_t client, std::shared_ptr<ReviewFlowRequest> request) override;
    void LaunchReviewFlow(std::uint64_t client, const ReviewInfo& info,
                          std::shared_ptr<AsyncOperation> launch) override;
    void Update() override;

    const std::vector<Call>& GetCalls() const { return calls; }
    /// The card shown now, nullptr when none.
    GameObject* GetCard() const;

private:
    struct Pending {
        std::shared_ptr<AsyncOperation> operation;
        std::shared_ptr<ReviewFlowRequest> request; ///< set for a request
        float due = 0.0f;                           ///< for a timed launch
        int frame = 0;                              ///< when it was made
    };
    void ShowCard(std::shared_ptr<AsyncOperation> launch);

    ReviewMode mode;
    Presentation presentation;
    std::vector<Call> calls;
    std::vector<Pending> pending;
    std::uint64_t flows = 0;
    Ref<GameObject> card;
};

} // namespace engine
