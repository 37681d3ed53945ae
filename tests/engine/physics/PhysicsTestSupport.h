/*
 * Provides the shared base for the physics tests: a fixture that owns an engine and builds common
 * bodies, and a behaviour that records contact callbacks. The builders create objects through the
 * current engine and return raw pointers to components, which tests adjust before stepping.
 * Stepping then runs the simulation, and a recorder attached to an object collects the events in
 * arrival order for later counting.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// One frame of this length is meant to run exactly one physics step, so step counts convert
// directly to time: 50 steps are one second.
constexpr float kStep = 0.02f;

// Writes what the physics handlers receive, in order.
class ContactLog : public Behaviour {
public:
    // One record serves four kinds of event; members that a kind does not supply keep their empty
    // or zero value.
    struct Entry {
        std::string what;  // "enter", "trigger", "exit", "hit"
        std::string other; // the other collider's object
        std::string tag;   // its tag
        Vector3 relativeVelocity;
        Vector3 normal;
        bool hasBody = false;
    };
    void OnCollisionEnter(const Collision& c) override {
        // The other object can be null here, in which case name and tag are stored as empty
        // strings and the event is still counted.
        GameObject* other = c.GetGameObject();
        Entry e{"enter",
                other ? other->GetName() : "",
                other ? other->GetTag() : "",
                c.relativeVelocity,
                {},
                bool(c.rigidbody)};
        // Only the first contact's normal is kept; with no contacts it stays the zero vector.
        if (!c.contacts.empty())
            e.normal = c.contacts.front().normal;
        entries.push_back(e);
    }
    void OnTriggerEnter(Collider& other) override {
        // Triggers carry no velocity or normal, and hasBody is stored as false whatever the other
        // collider belongs to, so tests cannot read a body from these entries.
        entries.push_back({"trigger", other.GetGameObject().GetName(), other.GetTag(), {}, {}, false});
    }
    void OnTriggerExit(Collider& other) override {
        entries.push_back({"exit", other.GetGameObject().GetName(), other.GetTag(), {}, {}, false});
    }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        GameObject* other = hit.GetGameObject();
        entries.push_back({"hit",
                           other ? other->GetName() : "",
                           other ? other->GetTag() : "",
                           {},
                           hit.normal,
                           bool(hit.rigidbody)});
    }
    // An empty `other` matches any object, so an entry whose object was null can be counted by
    // kind but not singled out by name.
    int Count(const std::string& what, const std::string& other = "") const {
        int n = 0;
        for (const Entry& e : entries)
            n += e.what == what && (other.empty() || e.other == other);
        return n;
    }
    std::vector<Entry> entries;
};

class PhysicsTest : public ::testing::Test {
protected:
    // A derived fixture can pass its own settings. The engine is built before the derived
    // fixture's members, so their initialisers may already use it.
    explicit PhysicsTest(Settings settings = {}) : engine(std::move(settings)) {}

    // Steps the current engine `n` frames of exactly one fixed step each.
    static void Step(int n = 1) {
        // Steps whichever engine is current rather than the member, which is what allows this
        // helper to be static.
        for (int i = 0; i < n; ++i)
            Engine::Current().Step(kStep);
    }
    static PhysicsWorld& World() { return Engine::Current().GetSubsystem<PhysicsWorld>(); }

    static GameObject* Object(const std::string& name, Vector3 position, GameObject* parent = nullptr) {
        GameObject* o = parent ? GameObject::Create(name, &parent->GetTransform()) : GameObject::Create(name);
        // Set after parenting, so `position` is in world space for children too.
        o->GetTransform().SetPosition(position);
        return o;
    }
    static BoxCollider* Box(GameObject* o, Vector3 size, Vector3 center = {}) {
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->center = center;
        return box;
    }
    // A static 20 x 1 x 20 m floor whose top is at y = 0.
    static GameObject* Floor(const std::string& name = "Floor") {
        // Centre -0.5 plus half the height of 1 puts the top at 0. No Rigidbody is added, which is
        // what makes it static.
        GameObject* floor = Object(name, {0, -0.5f, 0});
        Box(floor, {20, 1, 20});
        return floor;
    }
    static Rigidbody* Body(GameObject* o, float mass = 1.0f, bool kinematic = false) {
        auto* rb = o->AddComponent<Rigidbody>();
        rb->mass = mass;
        rb->isKinematic = kinematic;
        return rb;
    }
    // A dynamic 1 m box at `position`.
    static Rigidbody* DynamicBox(const std::string& name, Vector3 position, float mass = 1.0f) {
        GameObject* o = Object(name, position);
        // The collider goes on before the body; callers may still change its size before the first
        // step.
        Box(o, Vector3::One());
        return Body(o, mass);
    }

    Engine engine;
};

} // namespace physics_test
