#pragma once

#include <vector>

#include "Scripts/player/ActionObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

/// The hint button: a rewarded ad buys a marker over a house object of its list that can still be
/// acted on, another one than last time where it can. The marker follows its object and goes when
/// the object is spent; the button goes when every object of the list is.
class HintButton : public engine::Behaviour {
public:
    /// How often a draw that hit the current target is made again.
    static constexpr int kRedraws = 1000;

    std::vector<engine::Ref<ActionObject>> list;
    engine::Ref<engine::GameObject> hint; ///< the marker; inactive at start

    void Start() override;
    void Update() override;
    /// Bound to the button.
    void ShowHint();

    /// The object the marker is on (nothing before the first hint).
    ActionObject* GetTarget() const { return actionObject.Get(); }

private:
    void OnRewarded(bool success);
    void PlaceTheButton(engine::Vector3 foundedActionObjectPosition);

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<ActionObject> actionObject;
};
