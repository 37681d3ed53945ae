#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class AudioClip;
}

class ActionObject;

/// What the food of the house shares: a random eating sound, and Granny looking for the cat at once.
class Eating {
public:
    /// One of `clips`, chosen at random, once at `position`; nothing when there are none.
    static void PlaySound(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                          engine::Vector3 position);
    /// Granny looks for the cat now and starts the chase if she sees it.
    static void AskGrannyToLook();
    /// A bite that finishes `food`: its sound, spent, Granny looks, and the food's object is hidden.
    static void EatUp(ActionObject& food, const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
};
