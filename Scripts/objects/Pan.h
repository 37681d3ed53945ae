#pragma once

#include <memory>
#include <vector>

#include "Scripts/player/ActionObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class AudioClip;
class GameObject;
} // namespace engine

class GasFlame;

/// The frying pan on the stove: takes the fish from the cat's mouth, fries it for 5 s (it darkens),
/// and the cooked fish is eaten from it.
class Pan : public ActionObject {
public:
    static constexpr float kFrySeconds = 5.0f;

    // Scene data.
    engine::Ref<GasFlame> gasFlame;
    engine::Color fryedFishColor;
    engine::Color fryedFishEmissionColor;
    std::vector<std::shared_ptr<engine::AudioClip>> eat;

    /// Offered with a fish to fry on a lit stove, or with a cooked fish to eat.
    void Update() override;
    void ActWithObject() override;

    engine::GameObject* GetFish() const { return fish.Get(); }
    bool IsCooked() const { return cooked; }

private:
    void StartFrying();

    engine::Ref<engine::GameObject> fish;
    bool cooked = false;
};
