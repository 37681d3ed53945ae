/*
 * Records every call and answers it later by completing the operation it was given. Requests and
 * timed launches wait in one pending list that Update drains; in Card presentation a launch goes
 * to a ReviewCard instead, which completes it.
 */
#include "engine/services/LocalReviewStore.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/ReviewCard.h"

namespace engine {

LocalReviewStore::LocalReviewStore(ReviewMode mode_, Presentation presentation_)
    : mode(mode_), presentation(presentation_) {}

LocalReviewStore::~LocalReviewStore() = default;

void LocalReviewStore::RequestReviewFlow(std::uint64_t client, std::shared_ptr<ReviewFlowRequest> request) {
    calls.push_back({client, false});
    // The same object fills both pointers; a non-null second one is what marks the entry as a
    // request in Update.
    pending.push_back({request, request, 0.0f, Time::GetFrameCount()});
}

void LocalReviewStore::LaunchReviewFlow(std::uint64_t client, const ReviewInfo& /*info*/,
                                        std::shared_ptr<AsyncOperation> launch) {
    calls.push_back({client, true});
    if (presentation == Presentation::Card) {
        ShowCard(std::move(launch));
        return;
    }
    pending.push_back(
        {std::move(launch), nullptr, Time::GetTime() + kTimedLaunchSeconds, Time::GetFrameCount()});
}

void LocalReviewStore::Update() {
    const float now = Time::GetTime();
    const int frame = Time::GetFrameCount();
    // Completing runs continuations, which may ask for more: take the due ones out first.
    std::vector<Pending> due;
    // True means keep waiting. A request made in frame 10 is kept in frame 10 and answered in 11;
    // a launch made at time 2.0 is due at 2.5. The stable partition keeps the due entries in call
    // order.
    auto keep = std::stable_partition(pending.begin(), pending.end(), [now, frame](const Pending& p) {
        return p.request != nullptr ? p.frame >= frame : now < p.due;
    });
    due.assign(keep, pending.end());
    pending.erase(keep, pending.end());
    for (Pending& p : due) {
        if (p.request != nullptr) {
            const bool fail = mode == ReviewMode::FailRequest;
            // The result is set before Complete, so continuations run by it can read the flow.
            // Numbering starts at 1, as 0 means no flow yet.
            if (!fail)
                p.request->SetResult({++flows});
            p.request->Complete(fail ? kError : 0);
        } else {
            p.operation->Complete(mode == ReviewMode::FailLaunch ? kError : 0);
        }
    }
}

GameObject* LocalReviewStore::GetCard() const {
    return card.Get();
}

void LocalReviewStore::ShowCard(std::shared_ptr<AsyncOperation> launch) {
    const int error = mode == ReviewMode::FailLaunch ? kError : 0;
    card = ReviewCard::Show(std::move(launch), error);
}

} // namespace engine
