/*
 * Shared steps for food: playing a random clip, asking Granny to check for the cat, and finishing
 * off an item by running both and then hiding its object.
 */
#include "Scripts/objects/Eating.h"

#include "Scripts/granny/Granny.h"
#include "Scripts/player/ActionObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

using namespace engine;

void Eating::PlaySound(const std::vector<std::shared_ptr<AudioClip>>& clips, Vector3 position) {
    if (clips.empty())
        return;
    const int index = Random::Range(0, static_cast<int>(clips.size()));
    AudioSource::PlayClipAtPoint(clips[static_cast<std::size_t>(index)], position);
}

void Eating::AskGrannyToLook() {
    if (Granny* granny = Granny::Instance.Get())
        granny->ForceCheckForCat();
}

void Eating::EatUp(ActionObject& food, const std::vector<std::shared_ptr<AudioClip>>& clips) {
    PlaySound(clips, food.GetTransform().GetPosition());
    food.activated = true;
    AskGrannyToLook();
    // The sound plays at a point in the world, not from a source on the food, so hiding the food
    // does not cut it off.
    food.GetGameObject().SetActive(false);
}
