#pragma once

#include <vector>

#include "engine/camera/CameraState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class VirtualCamera;

/// Sits on the main camera and places it, after LateUpdate, from the live virtual camera. A change
/// of live camera blends position, rotation and field of view over defaultBlendTime with ease in
/// and out; a blend time of 0 cuts. The first live camera of a scene is shown at once.
class CameraBrain : public Behaviour {
public:
    /// Seconds; read when the live camera changes.
    float defaultBlendTime = 2.0f;

    float GetDefaultBlendTime() const { return defaultBlendTime; }
    void SetDefaultBlendTime(float seconds) { defaultBlendTime = seconds; }
    /// The camera shown (or blended to), nullptr before the first update or with no camera.
    VirtualCamera* GetLiveCamera() const { return live.Get(); }
    bool IsBlending() const { return blending; }
    /// 0 at the start of a blend, 1 at its end (1 when not blending).
    float GetBlendProgress() const;

    /// Picks the live camera among `cameras` (hierarchy order) and places its object; the camera
    /// rig calls it once per frame.
    void UpdateBrain(float dt, const std::vector<VirtualCamera*>& cameras);
    /// The camera that wins among `cameras`, nullptr for none.
    static VirtualCamera* ChooseLive(const std::vector<VirtualCamera*>& cameras);

    void OnEnable() override;

private:
    void Apply(const CameraState& state);
    CameraState Current() const;

    Ref<VirtualCamera> live;
    Ref<VirtualCamera> from;  // the camera blended from while it lives
    CameraState fromSnapshot; // what is blended from when that camera is gone or a blend was cut short
    bool fromIsSnapshot = false;
    bool blending = false;
    bool hasOutput = false;
    float blendElapsed = 0.0f;
    float blendDuration = 0.0f;
};

} // namespace engine
