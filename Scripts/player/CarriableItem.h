#pragma once

#include "Scripts/player/Carriable.h"

/// The plain carriable (a pot, a toy): all it does is being carried by the cat.
class CarriableItem : public Carryable {
public:
    void Carry() override {}
    void Throw() override {}
};
