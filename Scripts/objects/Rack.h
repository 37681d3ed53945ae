#pragma once

#include <vector>

#include "Scripts/player/ActionObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Rigidbody;
} // namespace engine

/// The rack with things on it: the cat's paw tips it and throws its things about.
class Rack : public ActionObject {
public:
    // Scene data.
    /// The things standing on the rack.
    std::vector<engine::Ref<engine::Rigidbody>> items;
    /// The impulse given to each item.
    engine::Vector3 forceDirection;
    /// The impulse given to the rack.
    engine::Vector3 forceDirectionRack;
    /// The object whose body is the rack's.
    engine::Ref<engine::GameObject> rack;

    void ActWithObject() override;
};
