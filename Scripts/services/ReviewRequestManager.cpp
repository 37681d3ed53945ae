/*
 * Runs store review flows as background routines and keeps their outcome in two places: an ended
 * flag per run, in memory, and a saved preference set only on success. ShowReviewRequest hands out
 * the run number, ShowRatePopUp sets that run's flag, and HasRunEnded reads it.
 */
#include "Scripts/services/ReviewRequestManager.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/StoreReview.h"

using namespace engine;

void ReviewRequestManager::Awake() {
    if (ReviewRequestManager* first = instance.Get(); first != nullptr && first != this) {
        Object::Destroy(&GetGameObject());
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(&GetGameObject());
}

bool ReviewRequestManager::HasShownReviewRequest(const std::string& /*platform*/) const {
    return Prefs::HasKey(kReviewRequested);
}

int ReviewRequestManager::ShowReviewRequest() {
    // The flag is added before the routine starts, because the routine writes to it: the first
    // call returns run 1, kept at index 0.
    ended.push_back(false);
    const int run = static_cast<int>(ended.size());
    StartRoutine(ShowRatePopUp(run));
    return run;
}

bool ReviewRequestManager::HasRunEnded(int run) const {
    // Numbers never handed out, such as 0, give false.
    return run >= 1 && static_cast<std::size_t>(run) <= ended.size() &&
           ended[static_cast<std::size_t>(run) - 1];
}

Routine ReviewRequestManager::ShowRatePopUp(int run) {
    ReviewClient client;
    const std::shared_ptr<ReviewFlowRequest> request = client.RequestReviewFlow();
    co_await WaitForOperation(request);
    if (request->GetError() == 0) {
        const std::shared_ptr<AsyncOperation> launch = client.LaunchReviewFlow(request->GetResult());
        co_await WaitForOperation(launch);
        if (launch->GetError() == 0) {
            Prefs::SetInt(kReviewRequested, 1);
            Prefs::Save();
        }
    }
    // Reached after an error in either step too, so a failed flow also counts as ended.
    ended[static_cast<std::size_t>(run) - 1] = true;
}

CATGAME_REGISTER_TYPE(ReviewRequestManager, engine::Behaviour) {}
