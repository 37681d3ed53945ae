/*
 * Decides whether a pair of actors may touch: the body, trigger and dynamic tests come first, and
 * the layer matrix has the last word on the pairs they let through.
 */
#include "engine/physics/PhysicsActor.h"

namespace engine {

bool PhysicsActor::Moves() const {
    return kind == Kind::Body || kind == Kind::Controller || body != nullptr;
}

bool PhysicsActor::ShouldCollide(const PhysicsActor& a, const PhysicsActor& b,
                                 const std::array<std::uint32_t, 32>& layerMatrix) {
    if (a.body != nullptr && a.body == b.body)
        return false;
    const bool triggerA = a.kind == Kind::Trigger;
    const bool triggerB = b.kind == Kind::Trigger;
    if (triggerA && triggerB)
        return false;
    if (triggerA || triggerB) {
        if (!a.Moves() && !b.Moves())
            return false;
    } else if (!a.dynamic && !b.dynamic) {
        return false;
    }
    // Only `a`'s row is read; the mask keeps indices in 0..31, so layer 33 reads as 1.
    return ((layerMatrix[static_cast<std::size_t>(a.layer & 31)] >> (b.layer & 31)) & 1u) != 0;
}

} // namespace engine
