#pragma once

#include "engine/core/Behaviour.h"

/// Sits on the acting paw: the paw animation's action event leads back into the cat.
class ActionListener : public engine::Behaviour {
public:
    void MakeAction();
};
