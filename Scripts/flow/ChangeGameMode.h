#pragma once

#include "engine/core/Behaviour.h"

/// The menu's mode button.
class ChangeGameMode : public engine::Behaviour {
public:
    /// Bound to the button: toggles the menu's mode.
    void ChangeMode();
};
