/*
 * Poses an object each LateUpdate from the named state's normalised time, and optionally shows its
 * renderers only during the swing. Start must have stored the rest pose first, since every pose is
 * built from it.
 */
#include "engine/animation/StateSwing.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"

namespace engine {

void StateSwing::Start() {
    restPosition = GetTransform().GetLocalPosition();
    restRotation = GetTransform().GetLocalRotation();
    ShowRenderers(!hideAtRest);
}

void StateSwing::LateUpdate() {
    Animator* source = animator.Get();
    // Stays -1 when the animator is missing, inactive or in another state, which reads as not
    // playing.
    float t = -1.0f;
    if (source != nullptr && source->IsActiveAndEnabled()) {
        const AnimatorStateInfo info = source->GetCurrentAnimatorStateInfo(layer);
        if (info.IsName(state)) {
            t = Mathf::Clamp01(info.normalizedTime);
        }
    }
    const bool playing = t >= 0.0f && t < 1.0f;
    // A quarter, half and three quarters of the way give about 0.71, 1 and 0.71.
    amount = playing ? std::sin(Mathf::kPi * t) : 0.0f;
    Transform& transform = GetTransform();
    // Set from the rest pose, not added to the current one, so the swing can't drift.
    transform.SetLocalPosition(restPosition + offset * amount);
    transform.SetLocalRotation(restRotation * Quaternion::Euler(turn * amount));
    if (hideAtRest) {
        ShowRenderers(playing);
    }
}

void StateSwing::ShowRenderers(bool shown) {
    for (Renderer* renderer : GetGameObject().GetComponentsInChildren<Renderer>(true)) {
        renderer->SetEnabled(shown);
    }
}

CATGAME_REGISTER_TYPE(StateSwing, Behaviour) {
    type.Field("animator", &StateSwing::animator);
    type.Field("state", &StateSwing::state);
    type.Field("layer", &StateSwing::layer);
    type.Field("offset", &StateSwing::offset);
    type.Field("turn", &StateSwing::turn);
    type.Field("hideAtRest", &StateSwing::hideAtRest);
}

} // namespace engine
