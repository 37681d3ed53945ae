/*
 * Once per frame, in Phase::Camera, gathers the enabled virtual cameras and brains and updates
 * them in that order.
 */
#include "engine/camera/CameraRig.h"

#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"

namespace engine {

void CameraRig::OnPhase(Phase phase, float dt) {
    if (phase != Phase::Camera) {
        return;
    }
    std::vector<VirtualCamera*> cameras = FindObjectsOfType<VirtualCamera>();
    std::erase_if(cameras, [](const VirtualCamera* camera) { return !camera->IsEnabled(); });
    std::vector<CameraBrain*> brains = FindObjectsOfType<CameraBrain>();
    std::erase_if(brains, [](const CameraBrain* brain) { return !brain->IsEnabled(); });
    // The cameras move before a brain reads them, since a blend may take states from two of them
    // and both must belong to this frame.
    for (VirtualCamera* camera : cameras) {
        camera->UpdateCamera(dt);
    }
    for (CameraBrain* brain : brains) {
        brain->UpdateBrain(dt, cameras);
    }
}

} // namespace engine
