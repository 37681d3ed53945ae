#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

/// The walkable surface of a navigation mesh as world-space triangles (three indices each).
struct NavMeshTriangulation {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

} // namespace engine
