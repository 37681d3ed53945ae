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
    std::vector<VirtualCamera*> cameras;
    std::vector<CameraBrain*> brains;
    for (Component* c : AllComponentsInHierarchyOrder(false)) {
        if (auto* camera = dynamic_cast<VirtualCamera*>(c); camera != nullptr && camera->IsEnabled()) {
            cameras.push_back(camera);
        } else if (auto* brain = dynamic_cast<CameraBrain*>(c); brain != nullptr && brain->IsEnabled()) {
            brains.push_back(brain);
        }
    }
    for (VirtualCamera* camera : cameras) {
        camera->UpdateCamera(dt);
    }
    for (CameraBrain* brain : brains) {
        brain->UpdateBrain(dt, cameras);
    }
}

} // namespace engine
