#pragma once

#include "Scripts/player/ActionObject.h"

/// The fish tank: offered while the cat's mouth is empty; the paw catches the first fish that swims
/// in it, leaving the "FishBlow" fish alone.
class Aquarium : public ActionObject {
public:
    void Update() override;
    void ActWithObject() override;
};
