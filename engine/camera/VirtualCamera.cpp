/*
 * Keeps a virtual camera's pose, noise clock and priority stamp up to date and builds the
 * CameraState that brains read. UpdateCamera makes the per-frame changes; GetState adds the shake
 * to the copy it returns, so the shake never builds up in the transform.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

CATGAME_REGISTER_TYPE(VirtualCamera, Behaviour) {
    type.Field("priority", &VirtualCamera::priority);
    type.Field("follow", &VirtualCamera::follow);
    type.Field("fieldOfView", &VirtualCamera::fieldOfView);
    type.Method("SetPriority", &VirtualCamera::SetPriority);
}

void VirtualCamera::OnEnable() {
    Engine::Current().GetSubsystem<CameraRig>();
}

void VirtualCamera::SetPriority(int value) {
    // Comparing with both values catches a direct write not yet noticed: with 10 seen and 20
    // written since, SetPriority(10) is still a change.
    if (seen && value == seenPriority && value == priority) {
        return;
    }
    priority = value;
    seenPriority = value;
    seen = true;
    priorityStamp = Engine::Current().GetSubsystem<CameraRig>().NextStamp();
}

CameraNoise* VirtualCamera::GetNoise() const {
    return GetComponent<CameraNoise>();
}

CameraState VirtualCamera::GetState() const {
    const Transform& t = GetTransform();
    CameraState state{t.GetPosition(), t.GetRotation(), fieldOfView};
    const CameraNoise* noise = GetNoise();
    if (noise != nullptr && noise->IsEnabled() && noise->amplitudeGain != 0.0f) {
        // Turns the offset from camera axes to world axes with the unshaken rotation, so it must
        // come before the next line.
        state.position += state.rotation * noise->GetPositionOffset();
        state.rotation = state.rotation * Quaternion::Euler(noise->GetRotationOffset());
    }
    return state;
}

void VirtualCamera::UpdateCamera(float dt) {
    if (!seen) {
        // The value the scene started with is no change.
        seen = true;
        seenPriority = priority;
    } else if (priority != seenPriority) {
        // SetPriority updates `seenPriority` itself, so its changes are not stamped again here.
        seenPriority = priority;
        priorityStamp = Engine::Current().GetSubsystem<CameraRig>().NextStamp();
    }
    if (Transform* target = follow.Get()) {
        Transform& own = GetTransform();
        own.SetPosition(target->GetPosition());
        own.SetRotation(target->GetRotation());
    }
    if (CameraNoise* noise = GetNoise(); noise != nullptr && noise->IsEnabled()) {
        noise->Advance(dt);
    }
}

} // namespace engine
