/*
 * Selects a view by giving one virtual camera a high priority and the rest a low one, and shakes
 * by writing noise gains to the whole camera list. A selection by index acts at once; one by name
 * goes through a delayed call that reads cameraName when it fires. ShakeCamera only records the
 * start, and Update raises the gains and later clears them.
 */
#include "Scripts/player/CameraManager.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {

constexpr int kLive = 10;
constexpr int kIdle = 0;

void SetPriority(const Ref<GameObject>& camera, int priority) {
    if (GameObject* object = camera.Get())
        if (VirtualCamera* virtualCamera = object->GetComponent<VirtualCamera>())
            virtualCamera->SetPriority(priority);
}

} // namespace

void CameraManager::Awake() {
    Instance = this;
}

void CameraManager::Start() {
    SetGains(0.0f, 0.0f);
    shake = false;
}

void CameraManager::Update() {
    // With shakeStrengh 0.5 and a shake begun at 10.0, frames before 10.5 write the gains 1 and 5.
    // The first frame from 10.5 on zeroes them and drops the flag, so idle frames write nothing.
    if (shake && shakeStrengh > Time::GetTime() - shakeTime) {
        SetGains(1.0f, 5.0f);
    } else if (shake) {
        SetGains(0.0f, 0.0f);
        shake = false;
    }
}

void CameraManager::SetCamera(int cameraID) {
    for (const Ref<GameObject>& camera : cameras)
        SetPriority(camera, kIdle);
    // An index out of range raises nothing and leaves the whole list idle.
    if (cameraID >= 0 && static_cast<std::size_t>(cameraID) < cameras.size())
        SetPriority(cameras[static_cast<std::size_t>(cameraID)], kLive);
}

void CameraManager::SetCamera(const std::string& newCamera, float delay) {
    cameraName = newCamera;
    // The delayed call carries no arguments, so the target waits in cameraName; a second request
    // made before the delay ends replaces the name for both calls.
    Invoke("SetCamera", delay);
}

void CameraManager::SetCamera() {
    for (const Ref<GameObject>& camera : cameras) {
        const GameObject* object = camera.Get();
        SetPriority(camera, object != nullptr && object->GetName() == cameraName ? kLive : kIdle);
    }
}

void CameraManager::ShakeCamera() {
    shake = true;
    // A call during a running shake restarts its time.
    shakeTime = Time::GetTime();
}

Transform* CameraManager::GetCameraTransform(int cameraID) const {
    if (cameraID < 0 || static_cast<std::size_t>(cameraID) >= cameras.size())
        return nullptr;
    GameObject* object = cameras[static_cast<std::size_t>(cameraID)].Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

void CameraManager::SetGains(float frequencyGain, float amplitudeGain) {
    for (const Ref<GameObject>& camera : cameras) {
        GameObject* object = camera.Get();
        CameraNoise* noise = object != nullptr ? object->GetComponent<CameraNoise>() : nullptr;
        if (noise == nullptr)
            continue;
        noise->frequencyGain = frequencyGain;
        noise->amplitudeGain = amplitudeGain;
    }
}

CATGAME_REGISTER_TYPE(CameraManager, engine::Behaviour) {
    type.Field("cameras", &CameraManager::cameras);
    type.Field("cameraBrain", &CameraManager::cameraBrain);
    type.Field("shakeStrengh", &CameraManager::shakeStrengh);
    type.Field("shakeTime", &CameraManager::shakeTime);
    type.Field("shake", &CameraManager::shake);
    type.Field("cameraName", &CameraManager::cameraName);
    type.Method<void()>("SetCamera", &CameraManager::SetCamera);
    type.Method("ShakeCamera", &CameraManager::ShakeCamera);
}
