#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/math/Vector3.h"
#include "engine/physics/internal/BulletScene.h"

namespace engine {

class CharacterController;
class Collider;
class Joint;
class Rigidbody;

/// The engine's one physics world (Engine::GetSubsystem<PhysicsWorld>()), shared by every scene
/// and the persistent objects. It steps once per fixed step, after FixedUpdate: kinematic bodies
/// and moved colliders follow their transforms, forces added since the last step apply, the
/// simulation advances, dynamic bodies write their transforms, and then contact and trigger
/// reports are delivered (handlers may change anything; changes hold from the next step).
/// Gravity, the fixed step and the layer collision matrix come from the project settings.
class PhysicsWorld final : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void OnPhase(Phase phase, float dt) override;
    /// One step of `dt` seconds with its reports (the FixedStep phase calls it).
    void Simulate(float dt);
    /// Brings the world up to date with the components and transforms as they are now. Every
    /// query calls it, so rays see what was moved, switched or enabled earlier in the frame.
    void SyncTransforms();
    /// Steps simulated so far.
    std::uint64_t GetStepCount() const;

    // The physics components register themselves while enabled on an active object.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

    /// Puts a controller's capsule where its transform is now (after a Move).
    void PlaceController(CharacterController& controller);
    /// True when the joint is simulated now (both bodies in the world).
    bool IsJointActive(const Joint& joint) const;

    /// The Bullet side, for the module's own files (queries, bodies).
    BulletScene& GetScene();
    /// A body's Bullet object once the world has built it (nullptr before, or out of the world).
    BulletScene::Object* FindNative(const Rigidbody& body) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
