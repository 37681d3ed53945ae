/*
 * Keeps the tank's activated flag in step with the cat's withFish and, on the action, hands one
 * child fish to the cat and reports the catch.
 */
#include "Scripts/objects/Aquarium.h"

#include "Scripts/objects/MischiefNoise.h"
#include "Scripts/player/CatPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/packs/fish/FishSwimmer.h"

using namespace engine;

void Aquarium::Update() {
    // Rewritten each frame rather than latched, so the tank is offered again once withFish clears.
    if (CatPlayer* cat = CatPlayer::Instance.Get())
        activated = cat->withFish;
}

void Aquarium::ActWithObject() {
    CatPlayer* cat = CatPlayer::Instance.Get();
    if (cat == nullptr)
        return;
    // A tank with only tagged fish left falls through the loop and reports nothing.
    for (FishSwimmer* swimmer : GetComponentsInChildren<FishSwimmer>()) {
        GameObject& fish = swimmer->GetGameObject();
        if (fish.CompareTag("FishBlow"))
            continue;
        // The fish leaves the tank's hierarchy, so the next catch finds the next one.
        cat->CatchFish(&fish);
        MischiefNoise::Report("Fish");
        return;
    }
}

CATGAME_REGISTER_TYPE(Aquarium, ActionObject) {}
