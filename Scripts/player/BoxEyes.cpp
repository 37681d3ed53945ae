/*
 * Publishes itself as the shared Instance in Awake, caches its image and then turns it off; the
 * caching must come first, because Activate does nothing without the image.
 */
#include "Scripts/player/BoxEyes.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

using namespace engine;

void BoxEyes::Awake() {
    Instance = this;
    image = GetComponent<Image>();
    Activate(false);
}

void BoxEyes::Activate(bool isActivated) {
    if (Image* i = image.Get())
        i->SetEnabled(isActivated);
}

CATGAME_REGISTER_TYPE(BoxEyes, engine::Behaviour) {
    type.Method("Activate", &BoxEyes::Activate);
}
