#pragma once

#include "engine/core/Behaviour.h"

/// Sits on the carrying paw: the throw animation's release and end events lead back into the cat.
class CarryPawEventListener : public engine::Behaviour {
public:
    /// The release moment of the throw.
    void Throw();
    /// The end of the throw animation.
    void ThrowEnd();
};
