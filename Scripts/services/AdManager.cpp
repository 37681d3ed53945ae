#include "Scripts/services/AdManager.h"

#include "engine/core/TypeRegistry.h"

void AdManager::Awake() {
    Instance = this;
}

// No advertising service yet: nothing is ever ready.
void AdManager::ShowInterstitial(std::function<void()> action) {
    if (action)
        action();
}

void AdManager::ShowRewarded(std::function<void(bool)> action) {
    if (action)
        action(false);
}

void AdManager::Interstitial(std::function<void()> action) {
    if (AdManager* manager = Instance.Get())
        manager->ShowInterstitial(std::move(action));
    else if (action)
        action();
}

void AdManager::Rewarded(std::function<void(bool)> action) {
    if (AdManager* manager = Instance.Get())
        manager->ShowRewarded(std::move(action));
    else if (action)
        action(false);
}

CATGAME_REGISTER_TYPE(AdManager, engine::Behaviour) {}
