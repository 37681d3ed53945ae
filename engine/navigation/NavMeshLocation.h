#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

/// A point on a navigation mesh and the polygon holding it (0: none).
struct NavMeshLocation {
    Vector3 position;
    std::uint64_t polygon = 0;

    [[nodiscard]] bool IsValid() const { return polygon != 0; }
};

} // namespace engine
