/*
 * Pulls the whole string down once, guarded by activated, the same flag that Sausage checks before
 * it can be eaten.
 */
#include "Scripts/objects/Sausages.h"

#include "Scripts/objects/Eating.h"
#include "Scripts/objects/MischiefNoise.h"
#include "Scripts/objects/Sausage.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

void Sausages::ActWithObject() {
    if (activated)
        return;
    // The push runs along the world's forward axis, whichever way the string is turned.
    for (Rigidbody* body : GetComponentsInChildren<Rigidbody>())
        body->AddForce(Vector3::Forward() * kPull, ForceMode::Impulse);
    // Clears the flag on each listed sausage, while the string's own is set just below.
    for (const Ref<Sausage>& sausage : sausages) {
        if (Sausage* s = sausage.Get())
            s->activated = false;
    }
    activated = true;
    Eating::AskGrannyToLook();
    MischiefNoise::Report("Sausages");
}

CATGAME_REGISTER_TYPE(Sausages, ActionObject) {
    type.Field("sausages", &Sausages::sausages);
}
