#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CameraBrain;
class GameObject;
class Transform;
} // namespace engine

/// Switches the view between the first-person camera and the boxes' cameras by their priorities,
/// and shakes every camera for a while on request.
class CameraManager : public engine::Behaviour {
public:
    /// The virtual cameras by index: "PlayerFollowCamera" and each box's at its boxNumber.
    std::vector<engine::Ref<engine::GameObject>> cameras;
    engine::Ref<engine::CameraBrain> cameraBrain;
    static inline engine::Ref<CameraManager> Instance;
    /// Seconds a shake lasts.
    float shakeStrengh = 0.0f;
    /// Frame clock of the last ShakeCamera.
    float shakeTime = 0.0f;
    bool shake = false;
    /// The camera the delayed SetCamera() raises.
    std::string cameraName;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Raises cameras[cameraID] to 10, every other camera to 0.
    void SetCamera(int cameraID);
    /// Raises the camera named `newCamera` after `delay` seconds (0: at the next delayed calls).
    void SetCamera(const std::string& newCamera, float delay);
    /// Raises the camera named cameraName; every camera gets 0 when none has that name.
    void SetCamera();
    void ShakeCamera();
    engine::Transform* GetCameraTransform(int cameraID) const;

private:
    void SetGains(float frequencyGain, float amplitudeGain);
};
