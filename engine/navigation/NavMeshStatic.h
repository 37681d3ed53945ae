#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Marks an object (and the objects under it) as navigation-static: its colliders go into the
/// navigation mesh baked when the scene loads. Walkable objects (floors, rugs, steps) give floor
/// where they face up; the others (furniture, walls) are obstacles whose footprint is carved out.
/// The nearest marker up the hierarchy decides for each collider. Triggers, disabled colliders and
/// colliders moving with a Rigidbody are left out.
class NavMeshStatic : public Component {
public:
    bool walkable = true;

protected:
    void OnAttached() override;
};

} // namespace engine
