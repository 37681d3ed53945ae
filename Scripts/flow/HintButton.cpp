/*
 * Trades a rewarded ad for a marker over a random object of the list that is not yet spent.
 * ShowHint asks for the ad, OnRewarded picks the target and shows the marker, and Update keeps the
 * marker over it until that object is spent. Update also retires the whole button once nothing in
 * the list is left.
 */
#include "Scripts/flow/HintButton.h"

#include "Scripts/player/ContextButton.h"
#include "Scripts/services/AdManager.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/AnalyticsServiceA.h"
#include "engine/services/AnalyticsServiceB.h"

using namespace engine;

namespace {

bool Spent(const Ref<ActionObject>& object) {
    // An object gone from the scene can no longer be acted on either.
    const ActionObject* live = object.Get();
    return live == nullptr || live->activated;
}

} // namespace

void HintButton::Start() {
    _rectTransform = hint->GetComponent<RectTransform>();
}

void HintButton::Update() {
    if (hint->IsActiveSelf()) {
        if (Spent(actionObject))
            hint->SetActive(false);
        if (ActionObject* target = actionObject.Get())
            PlaceTheButton(target->GetTransform().GetPosition());
    }
    // The first unspent object ends the check. An empty list falls straight through, so the button
    // hides itself in its first Update.
    for (const Ref<ActionObject>& object : list) {
        if (!Spent(object))
            return;
    }
    hint->SetActive(false);
    GetGameObject().SetActive(false);
}

void HintButton::ShowHint() {
    Ref<HintButton> self(this);
    AdManager::Rewarded([self](bool success) {
        if (HintButton* button = self.Get())
            button->OnRewarded(success);
    });
    AnalyticsServiceA::CustomEvent("HintUsed");
    AnalyticsServiceB::Event("HintUsed");
    AnalyticsServiceB::FlushEvents();
}

void HintButton::OnRewarded(bool success) {
    if (!success)
        return;
    // Candidates are gathered when the reward arrives, not at the press, so the pick reflects what
    // is still unspent at that moment.
    std::vector<ActionObject*> candidates;
    for (const Ref<ActionObject>& object : list) {
        if (!Spent(object))
            candidates.push_back(object.Get());
    }
    const int n = static_cast<int>(candidates.size());
    if (n == 0)
        return;
    hint->SetActive(true);
    ActionObject* pick = candidates[static_cast<std::size_t>(Random::Range(0, n))];
    // Draws again while the pick repeats the last target. The cap bounds the loop, and a single
    // candidate is accepted even if it is the same object as before.
    for (int draw = 0; draw < kRedraws && n >= 2 && pick == actionObject.Get(); ++draw)
        pick = candidates[static_cast<std::size_t>(Random::Range(0, n))];
    actionObject = pick;
}

void HintButton::PlaceTheButton(Vector3 foundedActionObjectPosition) {
    if (RectTransform* rect = _rectTransform.Get())
        ContextButton::Place(*rect, foundedActionObjectPosition, ContextButton::BehindCamera::Mirror);
}

CATGAME_REGISTER_TYPE(HintButton, engine::Behaviour) {
    type.Field("list", &HintButton::list);
    type.Field("hint", &HintButton::hint);
    type.Method("ShowHint", &HintButton::ShowHint);
}
