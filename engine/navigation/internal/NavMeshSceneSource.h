#pragma once

#include "engine/navigation/NavMeshSourceGeometry.h"

namespace engine {

/// Gathers what the navigation mesh is baked from out of the loaded objects.
class NavMeshSceneSource {
public:
    /// Adds every enabled, non-trigger collider without a Rigidbody of an active object marked
    /// NavMeshStatic (on the object or an ancestor), in hierarchy order. Returns how many it added.
    static int Collect(NavMeshSourceGeometry& out);
};

} // namespace engine
