#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

namespace engine {

class Behaviour;
class Collider;
class GameObject;
class Rigidbody;

/// Follows which colliders touch from step to step and turns the changes into reports. A pair
/// begins touching when a point between them lies within contact distance after a step, and stops
/// only when the narrow phase keeps no point between them at all, so a body resting on a floor does
/// not flicker in and out of touch. A new touch of two solids gives OnCollisionEnter, of a trigger
/// and another collider OnTriggerEnter; a trigger pair that stops touching gives OnTriggerExit.
class ContactTracker {
public:
    /// Two colliders closer than this after a step touch.
    static constexpr float kTouchDistance = 0.002f;

    /// One collider of a pair, as the world sees it during the step.
    struct Side {
        Collider* collider = nullptr;
        Rigidbody* body = nullptr; ///< the body it moves with, if any
        std::uint64_t id = 0;      ///< unique in the world; pairs are ordered by it
        bool trigger = false;
        Vector3 velocity; ///< of its body as the step began
    };

    /// A report for the behaviours on `self`'s object and on its body's object.
    struct Report {
        enum class Kind { CollisionEnter, TriggerEnter, TriggerExit };
        Kind kind = Kind::CollisionEnter;
        Ref<Collider> self;
        Ref<Rigidbody> selfBody;
        Ref<Collider> other;
        Collision collision; ///< CollisionEnter only
    };

    /// A point the narrow phase keeps between two colliders after the step.
    struct Point {
        float distance = 0.0f; ///< negative while they overlap
        Vector3 position;
        Vector3 normal; ///< from b towards a
    };
    /// The points between a and b found this step (any number of calls per pair).
    void AddPoints(const Side& a, const Side& b, const Point* points, std::size_t count);
    void AddPoint(const Side& a, const Side& b, float distance, Vector3 position, Vector3 normal) {
        const Point point{distance, position, normal};
        AddPoints(a, b, &point, 1);
    }
    /// Ends the step: the reports of the pairs that began touching (both ways round), then those of
    /// the trigger pairs that stopped, each group in pair order.
    std::vector<Report> EndStep();
    /// When a and b already touched before this step, notes that they still do and returns true
    /// (their points need not be added).
    bool StillTouching(std::uint64_t a, std::uint64_t b);
    /// Drops the pairs of a collider that left the world, without reports; returns its partners.
    std::vector<std::uint64_t> Forget(std::uint64_t id);
    /// The colliders touching `id` now.
    std::vector<std::uint64_t> PartnersOf(std::uint64_t id) const;
    /// The same in no particular order, without a copy (valid until the pairs change).
    const std::vector<std::uint64_t>& UnorderedPartnersOf(std::uint64_t id) const;
    bool IsTouching(std::uint64_t a, std::uint64_t b) const;
    std::size_t GetPairCount() const { return pairs.size(); }

    /// Calls `call` on every enabled behaviour of the object that is not destroyed.
    static void DeliverTo(GameObject& object, const std::function<void(Behaviour&)>& call);
    /// Calls the report's handler on every enabled behaviour of `self`'s object, then of its body's
    /// object when that is another one. Destroyed targets are skipped.
    static void Deliver(const Report& report);

private:
    struct Key {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        auto operator<=>(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<std::uint64_t>{}(key.first * 0x9E3779B97F4A7C15ull ^ key.second);
        }
    };
    static constexpr std::uint32_t kNotBegun = ~std::uint32_t{0};
    struct Pair {
        Side a; // the lower id
        Side b;
        bool seen = false;
        std::uint32_t began = kNotBegun; // its index in `began` during the step it began in
    };
    struct Began {
        Key key;
        Side a;
        Side b;
        std::vector<ContactPoint> points; // normals towards a
    };
    static Key MakeKey(std::uint64_t x, std::uint64_t y) { return x < y ? Key{x, y} : Key{y, x}; }

    // Hashed for the per-contact look-ups; only what is reported gets sorted into pair order.
    std::unordered_map<Key, Pair, KeyHash> pairs;                           // touching now
    std::vector<Began> began;                                               // began during this step
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> partners; // of `pairs`, both ways

    void Link(const Key& key);
    void Unlink(const Key& key);
};

} // namespace engine
