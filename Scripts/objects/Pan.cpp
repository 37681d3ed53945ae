/*
 * Moves a fish through three states: none, frying and cooked. Update works out from them whether
 * the pan has anything to offer, and ActWithObject either takes the cat's fish and starts the
 * colour tweens or, once they have set cooked, feeds the fish to the cat. While a fish is still
 * frying, an action does nothing.
 */
#include "Scripts/objects/Pan.h"

#include "Scripts/objects/Eating.h"
#include "Scripts/objects/GasFlame.h"
#include "Scripts/player/CatPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"

using namespace engine;

void Pan::Update() {
    const CatPlayer* cat = CatPlayer::Instance.Get();
    const GasFlame* stove = gasFlame.Get();
    const bool toFry =
        stove != nullptr && stove->activated && fish.Get() == nullptr && cat != nullptr && cat->withFish;
    const bool toEat = fish.Get() != nullptr && cooked;
    // The flag is recomputed every frame and works in reverse here: false means that the pan can
    // be used now. An empty pan on a lit stove gives false only while the cat has a fish.
    activated = !(toFry || toEat);
}

void Pan::ActWithObject() {
    if (fish.Get() == nullptr) {
        CatPlayer* cat = CatPlayer::Instance.Get();
        if (cat == nullptr || !cat->withFish)
            return;
        // Read before the cat's reference is cleared, or the fish would be lost.
        GameObject* caught = cat->catchedFish.Get();
        cat->catchedFish = nullptr;
        cat->withFish = false;
        if (caught == nullptr)
            return;
        Transform& transform = caught->GetTransform();
        transform.SetParent(&GetTransform(), true);
        // The local pose is set after parenting, since it is relative to the new parent; zero puts
        // the fish at the pan's origin.
        transform.SetLocalPosition(Vector3::Zero());
        transform.SetLocalRotation(Quaternion::Identity());
        fish = caught;
        StartFrying();
        return;
    }
    if (!cooked)
        return;
    Eating::PlaySound(eat, GetTransform().GetPosition());
    Eating::AskGrannyToLook();
    Object::Destroy(fish.Get());
    // Clearing both fields returns the pan to its empty state, so the next fish has to be fried in
    // its turn.
    fish = nullptr;
    cooked = false;
}

void Pan::StartFrying() {
    SkinnedMeshRenderer* renderer = fish->GetComponentInChildren<SkinnedMeshRenderer>();
    if (renderer == nullptr)
        return;
    // Its own material, so that only this fish darkens.
    Material& material = *renderer->GetMaterial();
    Tweens::ColorTo(material, "_EmissionColor", fryedFishEmissionColor, kFrySeconds);
    // Both tweens last equally long, so this one alone marks the fish as cooked. The callback
    // holds a Ref and checks it, because the pan may be gone when the fry time is over.
    Tweens::ColorTo(material, fryedFishColor, kFrySeconds).OnComplete([pan = Ref<Pan>(this)] {
        if (Pan* self = pan.Get())
            self->cooked = true;
    });
}

CATGAME_REGISTER_TYPE(Pan, ActionObject) {
    type.Field("gasFlame", &Pan::gasFlame);
    type.Field("fryedFishColor", &Pan::fryedFishColor);
    type.Field("fryedFishEmissionColor", &Pan::fryedFishEmissionColor);
    type.Field("eat", &Pan::eat);
}
