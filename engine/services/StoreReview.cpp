/*
 * Connects review clients to a back-end chosen when the StoreReview subsystem is constructed. A
 * client creates the operation object, passes it to the back-end with its own id and returns it to
 * the caller; the back-end completes it later, helped by an Update in each Tween phase.
 */
#include "engine/services/StoreReview.h"

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/services/LocalReviewStore.h"

namespace engine {

namespace {

struct BackendFactoryHook {
    StoreReview::BackendFactory make;
};

// The factory lives in a hook of the current engine, so setting one does not touch other engines.
StoreReview::BackendFactory& Factory() {
    return Engine::CurrentHook<BackendFactoryHook>("the store review back-end factory").make;
}

} // namespace

ReviewBackend::~ReviewBackend() = default;

void StoreReview::SetBackendFactory(BackendFactory factory) {
    // Read only by the constructor below; a service that already exists keeps its back-end.
    Factory() = std::move(factory);
}

StoreReview::StoreReview() {
    const Settings& settings = Engine::Current().GetSettings();
    if (Factory())
        backend = Factory()(settings);
    // Catches both no factory and a factory that returned null, so backend is set from here on.
    if (backend == nullptr) {
        const auto presentation =
            settings.windowed ? LocalReviewStore::Presentation::Card : LocalReviewStore::Presentation::Timed;
        backend = std::make_unique<LocalReviewStore>(settings.review, presentation);
    }
}

StoreReview::~StoreReview() = default;

StoreReview& StoreReview::Get() {
    return Engine::Current().GetSubsystem<StoreReview>();
}

void StoreReview::OnPhase(Phase phase, float /*dt*/) {
    if (phase == Phase::Tween)
        backend->Update();
}

ReviewClient::ReviewClient() : id(StoreReview::Get().NewClientId()) {}

std::shared_ptr<ReviewFlowRequest> ReviewClient::RequestReviewFlow() {
    auto request = std::make_shared<ReviewFlowRequest>();
    StoreReview::Get().GetBackend().RequestReviewFlow(id, request);
    return request;
}

std::shared_ptr<AsyncOperation> ReviewClient::LaunchReviewFlow(const ReviewInfo& info) {
    auto launch = std::make_shared<AsyncOperation>();
    StoreReview::Get().GetBackend().LaunchReviewFlow(id, info, launch);
    return launch;
}

} // namespace engine
