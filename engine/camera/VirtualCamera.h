#pragma once

#include <cstdint>

#include "engine/camera/CameraState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class CameraNoise;
class Transform;

/// One shot the camera brain can show. The brain shows the enabled virtual camera of highest
/// priority; among equals, the one whose priority changed most recently (never changed: the first
/// in hierarchy order).
class VirtualCamera : public Behaviour {
public:
    /// May be written directly; the change counts from the next camera update.
    int priority = 10;
    /// When set, this camera takes the followed transform's world position and rotation every frame.
    Ref<Transform> follow;
    /// Vertical degrees given to the main camera while this camera is live.
    float fieldOfView = 60.0f;

    int GetPriority() const { return priority; }
    /// Counts as raised now, even before the next camera update.
    void SetPriority(int value);
    /// The noise component on the same object, or nullptr.
    CameraNoise* GetNoise() const;
    /// The pose and lens this camera gives now, shake included.
    CameraState GetState() const;
    /// Larger for a more recent priority change; 0 when it never changed.
    std::uint64_t GetPriorityStamp() const { return priorityStamp; }

    /// The camera rig's per-frame step: follow, advance the noise, notice a written priority.
    void UpdateCamera(float dt);

    void OnEnable() override;

private:
    std::uint64_t priorityStamp = 0;
    int seenPriority = 0;
    bool seen = false;
};

} // namespace engine
