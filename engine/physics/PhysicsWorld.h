#pragma once

#include <chrono>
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

    /// The current engine's world (made on first use), found without a search after the first
    /// call for that engine: queries ask for it many times a frame.
    static PhysicsWorld& OfCurrentEngine();

    void OnPhase(Phase phase, float dt) override;
    /// One step of `dt` seconds with its reports (the FixedStep phase calls it).
    void Simulate(float dt);
    /// Brings the world up to date with the components and transforms as they are now.
    void SyncTransforms();
    /// What every query calls: SyncTransforms, unless nothing has changed since the last one in
    /// this frame (no transform moved, no physics component came, went or was switched). So rays
    /// see what was moved, switched or enabled earlier in the frame (a move re-reads only the
    /// colliders that moved); other collider fields written in a frame count from the next step or
    /// the next frame.
    void SyncForQueries();
    /// Steps simulated so far.
    std::uint64_t GetStepCount() const;

    /// Where the physics time goes, counted from Begin to End (the benchmarks call them).
    struct Timing {
        bool on = false;
        double simulate = 0.0;      ///< seconds in Simulate, Bullet's step included (after End)
        double step = 0.0;          ///< of those, in Bullet's own step
        double queries = 0.0;       ///< seconds in queries, Bullet's part included
        double bulletQueries = 0.0; ///< of those, in Bullet's own tests
        std::uint64_t queryCount = 0;

        /// Counts from zero.
        void Begin();
        /// Stops counting and gives the seconds counted.
        void End();

        // What is counted meanwhile, in ticks of the cheapest steady counter at hand.
        std::uint64_t simulateTicks = 0;
        std::uint64_t stepTicks = 0;
        std::uint64_t queryTicks = 0;
        std::uint64_t bulletQueryTicks = 0;
        std::uint64_t beganTicks = 0;
        std::chrono::steady_clock::time_point began;
    };
    Timing& GetTiming();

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
