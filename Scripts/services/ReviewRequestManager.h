#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

/// The store's in-app review prompt: one persistent manager for the whole run. It runs the
/// store's review flow and records "reviewRequested" once a flow has been launched without error.
class ReviewRequestManager : public engine::Behaviour {
public:
    static constexpr const char* kReviewRequested = "reviewRequested";

    /// The first manager created; a later one destroys its own object at creation.
    static ReviewRequestManager* Instance() { return instance.Get(); }

    void Awake() override;

    /// Whether the review prompt has been recorded; the platform text makes no difference.
    bool HasShownReviewRequest(const std::string& platform) const;
    /// Starts a review flow in the background and returns its number (from 1) at once.
    int ShowReviewRequest();
    /// Whether the flow numbered `run` has ended, however it ended.
    bool HasRunEnded(int run) const;

private:
    engine::Routine ShowRatePopUp(int run);

    static inline engine::Ref<ReviewRequestManager> instance;
    std::vector<bool> ended; // by run number - 1
};
