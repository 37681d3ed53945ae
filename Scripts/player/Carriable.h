#pragma once

#include "engine/core/Behaviour.h"

/// Base of every object the cat picks up and throws. The carrying itself (kinematic body, glide
/// into the paw, impulse) is done by CatPlayer; derived objects add their own behaviour.
class Carryable : public engine::Behaviour {
public:
    /// The object may no longer be taken.
    bool activated = false;
    /// The object belongs to the sandbox scene.
    bool sandbox = false;
    /// The cat holds the object; kept by the derived classes that need it.
    bool isCarrying = false;

    /// The cat has just taken the object (before it is made kinematic and moved into the paw).
    virtual void Carry() = 0;
    /// The last step of a throw, after the impulse.
    virtual void Throw() = 0;

protected:
    Carryable() = default;
};
