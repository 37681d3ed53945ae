/*
 * Releases the hanging body and reports the mischief; ChandelierRigidbody handles the landing.
 */
#include "Scripts/objects/Chandelier.h"

#include "Scripts/objects/MischiefNoise.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

void Chandelier::ActWithObject() {
    // Without this, a second action would release the body again and repeat the report.
    if (activated)
        return;
    activated = true;
    if (Rigidbody* body = _rigidbody.Get())
        body->SetKinematic(false);
    MischiefNoise::Report("Chandelier");
}

CATGAME_REGISTER_TYPE(Chandelier, ActionObject) {
    type.Field("_rigidbody", &Chandelier::_rigidbody);
}
