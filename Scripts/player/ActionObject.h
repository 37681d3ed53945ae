#pragma once

#include "engine/core/Behaviour.h"

/// Base of every house object the cat acts on with its paw (or a quick tap). The paw button offers
/// the object nearest the view centre; the object's own reaction is ActWithObject.
class ActionObject : public engine::Behaviour {
public:
    /// The action is spent, or the object is not to be offered now.
    bool activated = false;
    /// The object belongs to the sandbox scene and skips its story-mode consequences.
    bool sandbox = false;

    /// The object's whole reaction to the cat's paw or tap.
    virtual void ActWithObject() = 0;

protected:
    ActionObject() = default;
};
