#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

/// What one object in the physics world stands for: a static collider, a trigger, a body with its
/// colliders, or a character controller's capsule. The world's Bullet objects point back at theirs.
struct PhysicsActor {
    enum class Kind { Static, Trigger, Body, Controller };

    Kind kind = Kind::Static;
    /// Body: the body itself. Trigger: the body it moves with, if any.
    Rigidbody* body = nullptr;
    /// Body: the colliders by child index. Otherwise the one collider.
    std::vector<Collider*> colliders;
    /// Body: its colliders sit in a compound shape, addressed by child index.
    bool compound = false;
    bool dynamic = false; ///< a body simulated by forces and contacts
    int layer = 0;
    /// Not a compound: the world's id of its first collider (0 with none), for the quick look-ups.
    std::uint64_t soleId = 0;

    /// A body, a controller, or a trigger riding on a body.
    bool Moves() const;
    /// Whether the world looks for contacts between two actors: never within one body or between
    /// two triggers; a trigger with anything that moves; two solids when one is a dynamic body;
    /// and only on layers that collide.
    static bool ShouldCollide(const PhysicsActor& a, const PhysicsActor& b,
                              const std::array<std::uint32_t, 32>& layerMatrix);

    /// The collider a contact or a hit on child `index` belongs to.
    Collider* ColliderAt(int index) const {
        if (colliders.empty())
            return nullptr;
        if (!compound || index < 0 || index >= static_cast<int>(colliders.size()))
            return colliders.front();
        return colliders[static_cast<std::size_t>(index)];
    }
};

} // namespace engine
