/*
 * Sets the speed factor of the FishSwimmer on the same object each frame, from the distance
 * between the main camera and the fish.
 */
#include "engine/packs/fish/FishInteraction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/packs/fish/FishSwimmer.h"
#include "engine/render/Camera.h"

namespace engine {

void FishInteraction::Update() {
    FishSwimmer* swimmer = GetComponent<FishSwimmer>();
    if (swimmer == nullptr)
        return;
    const Camera* camera = Camera::GetMain();
    // Without a main camera the fish counts as far away, so it swims calmly.
    const bool near = camera != nullptr && Vector3::Distance(camera->GetTransform().GetPosition(),
                                                             GetTransform().GetPosition()) <= reactDistance;
    // Overwrites the factor on each update.
    swimmer->SetHurry(near ? hurry : 1.0f);
}

CATGAME_REGISTER_TYPE(FishInteraction, Behaviour) {
    type.Field("reactDistance", &FishInteraction::reactDistance);
    type.Field("hurry", &FishInteraction::hurry);
}

} // namespace engine
