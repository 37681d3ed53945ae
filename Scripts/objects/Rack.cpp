/*
 * Tips the rack and scatters its items with separate impulses, then calls the noise and reports
 * it, all within one action. Missing bodies are skipped, and the noise is made regardless.
 */
#include "Scripts/objects/Rack.h"

#include "Scripts/objects/MischiefNoise.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

void Rack::ActWithObject() {
    activated = true;
    if (GameObject* rackObject = rack.Get()) {
        if (Rigidbody* body = rackObject->GetComponent<Rigidbody>()) {
            // The body has to be dynamic before the impulse, or it would not move.
            body->SetKinematic(false);
            body->AddForce(forceDirectionRack, ForceMode::Impulse);
        }
    }
    // Items are not switched out of kinematic mode here, so an item must already be dynamic to fly
    // off.
    for (const Ref<Rigidbody>& item : items) {
        if (Rigidbody* body = item.Get())
            body->AddForce(forceDirection, ForceMode::Impulse);
    }
    MischiefNoise::Call(GetTransform().GetPosition(), sandbox);
    MischiefNoise::Report("DressTear", "DressTear", "DressTear");
}

CATGAME_REGISTER_TYPE(Rack, ActionObject) {
    type.Field("items", &Rack::items);
    type.Field("forceDirection", &Rack::forceDirection);
    type.Field("forceDirectionRack", &Rack::forceDirectionRack);
    type.Field("rack", &Rack::rack);
}
