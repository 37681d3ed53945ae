#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshSourceGeometry.h"

namespace navtest {

using engine::Quaternion;
using engine::Vector3;

/// An upright box obstacle turned `yaw` degrees about the vertical.
struct Block {
    Vector3 centre;
    Vector3 half;
    float yaw = 0.0f;

    /// Horizontal distance from `p` to the block's footprint (0 inside it).
    [[nodiscard]] float FootprintDistance(Vector3 p) const {
        const Vector3 local = Quaternion::Inverse(Quaternion::Euler(0.0f, yaw, 0.0f)) * (p - centre);
        const float dx = std::max(std::fabs(local.x) - half.x, 0.0f);
        const float dz = std::max(std::fabs(local.z) - half.z, 0.0f);
        return std::sqrt(dx * dx + dz * dz);
    }
    [[nodiscard]] bool Inside(Vector3 p) const {
        const Vector3 local = Quaternion::Inverse(Quaternion::Euler(0.0f, yaw, 0.0f)) * (p - centre);
        return std::fabs(local.x) < half.x && std::fabs(local.z) < half.z;
    }
};

/// Length of the walk from `from` through `corners`.
inline float PathLength(Vector3 from, const std::vector<Vector3>& corners) {
    float length = 0.0f;
    for (const Vector3& c : corners) {
        length += Vector3::Distance(from, c);
        from = c;
    }
    return length;
}

/// A floor slab whose top is at y = 0, x and z in [-size/2, size/2].
inline void AddFloor(engine::NavMeshSourceGeometry& g, float size = 20.0f) {
    g.AddBox({0.0f, -0.1f, 0.0f}, {size * 0.5f, 0.1f, size * 0.5f}, Quaternion::Identity(), true);
}

inline void AddBlock(engine::NavMeshSourceGeometry& g, const Block& b) {
    g.AddBox(b.centre, b.half, Quaternion::Euler(0.0f, b.yaw, 0.0f), false);
}

/// A 20 m floor split by a wall along z at x = 0, from z = -6 to z = 6, 2 m high.
inline const Block kWall{{0.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 6.0f}};

inline engine::NavMeshSourceGeometry FloorWithWall() {
    engine::NavMeshSourceGeometry g;
    AddFloor(g);
    AddBlock(g, kWall);
    return g;
}

/// A one-storey house of 16 x 12 m: outer walls, four rooms joined by 1 m doorways, furniture.
/// `blocks` receives every obstacle added.
inline engine::NavMeshSourceGeometry House(std::vector<Block>* blocks = nullptr) {
    engine::NavMeshSourceGeometry g;
    AddFloor(g, 16.0f);
    std::vector<Block> all{
        // Outer walls (floor spans -8..8 in x, -6..6 in z once trimmed by them).
        {{0.0f, 1.3f, 6.0f}, {8.0f, 1.3f, 0.1f}},
        {{0.0f, 1.3f, -6.0f}, {8.0f, 1.3f, 0.1f}},
        {{8.0f, 1.3f, 0.0f}, {0.1f, 1.3f, 6.0f}},
        {{-8.0f, 1.3f, 0.0f}, {0.1f, 1.3f, 6.0f}},
        // Inner wall along x = 0 with doorways at z in [-4, -3] and [3, 4].
        {{0.0f, 1.3f, -5.0f}, {0.1f, 1.3f, 1.0f}},
        {{0.0f, 1.3f, 0.0f}, {0.1f, 1.3f, 3.0f}},
        {{0.0f, 1.3f, 5.0f}, {0.1f, 1.3f, 1.0f}},
        // Inner wall along z = 0 with doorways at x in [-4.5, -3.5] and [3.5, 4.5].
        {{-6.25f, 1.3f, 0.0f}, {1.75f, 1.3f, 0.1f}},
        {{0.0f, 1.3f, 0.0f}, {3.5f, 1.3f, 0.1f}},
        {{6.25f, 1.3f, 0.0f}, {1.75f, 1.3f, 0.1f}},
        // Kitchen: table, chairs, cupboards, stove.
        {{-4.0f, 0.4f, 3.0f}, {0.8f, 0.4f, 0.5f}},
        {{-5.3f, 0.45f, 3.0f}, {0.25f, 0.45f, 0.25f}, 10.0f},
        {{-2.7f, 0.45f, 3.0f}, {0.25f, 0.45f, 0.25f}, -15.0f},
        {{-6.0f, 1.0f, 5.5f}, {1.5f, 1.0f, 0.3f}},
        {{-7.5f, 0.45f, 2.0f}, {0.3f, 0.45f, 0.6f}},
        // Living room: couch, rocking chair, radio table, window bench.
        {{4.0f, 0.4f, 4.8f}, {1.2f, 0.4f, 0.45f}},
        {{6.5f, 0.5f, 2.0f}, {0.4f, 0.5f, 0.5f}, 30.0f},
        {{2.0f, 0.35f, 2.0f}, {0.4f, 0.35f, 0.4f}},
        {{7.4f, 0.25f, 4.0f}, {0.4f, 0.25f, 1.0f}},
        // Bedroom: bed, wardrobe (tall and hollow), chest.
        {{-5.5f, 0.3f, -4.0f}, {1.0f, 0.3f, 1.4f}},
        {{-2.0f, 1.1f, -5.4f}, {0.9f, 1.1f, 0.4f}},
        {{-7.4f, 0.4f, -1.0f}, {0.4f, 0.4f, 0.5f}},
        // Hall: shoe rack, coat stand, boxes.
        {{5.0f, 0.3f, -5.6f}, {1.0f, 0.3f, 0.2f}},
        {{7.5f, 0.9f, -0.6f}, {0.2f, 0.9f, 0.2f}},
        {{3.0f, 0.25f, -3.0f}, {0.3f, 0.25f, 0.3f}, 45.0f},
        {{4.5f, 0.25f, -2.2f}, {0.3f, 0.25f, 0.3f}, 20.0f},
    };
    for (const Block& b : all) {
        AddBlock(g, b);
    }
    if (blocks != nullptr) {
        *blocks = all;
    }
    return g;
}

} // namespace navtest
