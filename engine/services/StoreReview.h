#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Subsystem.h"

namespace engine {

struct Settings;

/// What a review flow request yields; the launch needs it.
struct ReviewInfo {
    std::uint64_t flow = 0; ///< the store's number of the flow, 0 before the request is done
};

/// The request of a review flow: done with an error code, and on success the flow to launch.
class ReviewFlowRequest : public AsyncOperation {
public:
    const ReviewInfo& GetResult() const { return result; }
    void SetResult(ReviewInfo value) { result = value; }

private:
    ReviewInfo result;
};

/// Where the store review service's calls go: the local stand-in store, or a test's own.
class ReviewBackend {
public:
    virtual ~ReviewBackend();
    /// Completes `request` later (never inside the call).
    virtual void RequestReviewFlow(std::uint64_t client, std::shared_ptr<ReviewFlowRequest> request) = 0;
    /// Completes `launch` when the store's dialog is over.
    virtual void LaunchReviewFlow(std::uint64_t client, const ReviewInfo& info,
                                  std::shared_ptr<AsyncOperation> launch) = 0;
    /// Once per frame, after the routines: lets timed answers come due.
    virtual void Update() {}
};

/// The current engine's store review service: the back-end its clients talk to.
class StoreReview : public Subsystem {
public:
    using BackendFactory = std::function<std::unique_ptr<ReviewBackend>(const Settings&)>;
    /// The one place a back-end is chosen, for the current engine's review services from then on.
    /// Without one (or given nullptr): the local stand-in store, answering as the settings' review
    /// mode says, with its card in the window when the game is windowed.
    static void SetBackendFactory(BackendFactory factory);

    StoreReview();
    ~StoreReview() override;

    static StoreReview& Get();
    ReviewBackend& GetBackend() { return *backend; }
    /// Numbers the clients of this engine from 1.
    std::uint64_t NewClientId() { return ++clients; }

    void OnPhase(Phase phase, float dt) override;

private:
    std::unique_ptr<ReviewBackend> backend;
    std::uint64_t clients = 0;
};

/// A client of the store's in-app review service, as the game holds one.
class ReviewClient {
public:
    ReviewClient();
    std::uint64_t GetId() const { return id; }
    /// Asks the store for a review flow.
    std::shared_ptr<ReviewFlowRequest> RequestReviewFlow();
    /// Launches the flow a successful request gave.
    std::shared_ptr<AsyncOperation> LaunchReviewFlow(const ReviewInfo& info);

private:
    std::uint64_t id = 0;
};

} // namespace engine
