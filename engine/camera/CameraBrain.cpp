/*
 * Drives the object it sits on from a list of virtual cameras, one UpdateBrain call per frame.
 * ChooseLive picks the winner; if it differs from `live`, a cut or a blend starts, and Apply
 * writes the result to the transform and Camera. A blend starts either from the previous virtual
 * camera, read again each frame so it keeps moving, or from a frozen snapshot of a view. Blend
 * state carries over between calls, so a second call in one frame would advance the blend twice.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace engine {

CATGAME_REGISTER_TYPE(CameraBrain, Behaviour) {
    type.Field("defaultBlendTime", &CameraBrain::defaultBlendTime);
    type.Method("SetDefaultBlendTime", &CameraBrain::SetDefaultBlendTime);
}

namespace {

// Smoothstep, with zero slope at both ends: 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 stays 0.5.
float EaseInOut(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

void CameraBrain::OnEnable() {
    Engine::Current().GetSubsystem<CameraRig>();
}

VirtualCamera* CameraBrain::ChooseLive(const std::vector<VirtualCamera*>& cameras) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cameras) {
        if (c == nullptr || c->IsDestroyed() || !c->IsActiveAndEnabled()) {
            continue;
        }
        // Strictly better only: among equal stamps the earlier in the list stays.
        if (best == nullptr || c->priority > best->priority ||
            (c->priority == best->priority && c->GetPriorityStamp() > best->GetPriorityStamp())) {
            best = c;
        }
    }
    return best;
}

float CameraBrain::GetBlendProgress() const {
    if (!blending || blendDuration <= 0.0f) {
        return 1.0f;
    }
    return Mathf::Clamp01(blendElapsed / blendDuration);
}

CameraState CameraBrain::Current() const {
    const Transform& t = GetTransform();
    const Camera* camera = GetComponent<Camera>();
    return {t.GetPosition(), t.GetRotation(), camera != nullptr ? camera->fieldOfView : 60.0f};
}

void CameraBrain::Apply(const CameraState& state) {
    Transform& t = GetTransform();
    t.SetPosition(state.position);
    t.SetRotation(state.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = state.fieldOfView;
    }
    hasOutput = true;
}

void CameraBrain::UpdateBrain(float dt, const std::vector<VirtualCamera*>& cameras) {
    VirtualCamera* chosen = ChooseLive(cameras);
    if (chosen == nullptr) {
        // The transform and `hasOutput` are left as they were, so once something has been shown, a
        // camera that appears later blends from the held view.
        live.Reset();
        blending = false;
        return;
    }
    if (chosen != live.Get()) {
        VirtualCamera* previous = live.Get();
        // Copied once per change, so a new defaultBlendTime does not disturb a running blend.
        const float duration = defaultBlendTime;
        if (!hasOutput || duration <= 0.0f) {
            blending = false;
        } else {
            // Blending from a blend: start from where the view is now and hold that.
            const bool interrupted = blending;
            fromIsSnapshot = interrupted || previous == nullptr;
            fromSnapshot = Current();
            from = fromIsSnapshot ? nullptr : previous;
            blending = true;
            blendElapsed = 0.0f;
            blendDuration = duration;
        }
        live = chosen;
    } else if (blending) {
        // Not reached in the frame of the change, so a blend opens at weight 0; with 2 seconds and
        // a dt of 0.5 it ends four frames later.
        blendElapsed += dt;
    }

    if (blending && blendElapsed >= blendDuration) {
        blending = false;
    }
    if (!blending) {
        Apply(chosen->GetState());
        return;
    }
    VirtualCamera* source = from.Get();
    if (!fromIsSnapshot && (source == nullptr || !source->IsActiveAndEnabled())) {
        // The camera blended from went away: hold its last view instead.
        fromIsSnapshot = true;
    }
    const CameraState start = fromIsSnapshot ? fromSnapshot : source->GetState();
    // Refreshed each frame, so the last view is at hand when the source camera goes away.
    if (!fromIsSnapshot) {
        fromSnapshot = start;
    }
    Apply(CameraState::Lerp(start, chosen->GetState(), EaseInOut(blendElapsed / blendDuration)));
}

} // namespace engine
