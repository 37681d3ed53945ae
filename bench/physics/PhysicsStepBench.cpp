/*
 * Measures the cost of the engine's physics layer by running one scene twice, through PhysicsWorld
 * and through a hand-built Bullet world. Room and DropPoint feed both benchmarks, so a change to
 * the layout reaches both, but body sizes, mass, gravity and sleeping thresholds are written out
 * separately and must be kept equal by hand. Each iteration builds a fresh world, since a settled
 * pile would cost less to step, and pauses the timer around set-up and teardown.
 */
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// The same scene stepped through our layer and through Bullet directly: 300 dynamic boxes and
// spheres dropped into a room of 40 static colliders, over the first 2 s (falling, piling up,
// settling). Our layer should cost at most 15% more per step than the bare library.

namespace {

constexpr float kStep = 0.02f;
constexpr int kStepsPerRun = 100;
constexpr int kDynamicBodies = 300;

// Sizes are full edge lengths; the Bullet version halves them.
struct StaticBox {
    engine::Vector3 center;
    engine::Vector3 size;
};

// Floor, four walls and 35 pieces of furniture.
std::vector<StaticBox> Room() {
    std::vector<StaticBox> room{{{0, -0.5f, 0}, {12, 1, 12}},
                                {{-6.5f, 2, 0}, {1, 4, 12}},
                                {{6.5f, 2, 0}, {1, 4, 12}},
                                {{0, 2, -6.5f}, {12, 4, 1}},
                                {{0, 2, 6.5f}, {12, 4, 1}}};
    // Seven columns by five rows: i = 34 is column 6, row 4, at x = 4.6 and z = 4.3. Heights cycle
    // through 0.5, 0.6 and 0.7 about the same centre, so the tops lie at 0.5, 0.55 and 0.6.
    for (int i = 0; i < 35; ++i) {
        const float x = -5.0f + static_cast<float>(i % 7) * 1.6f;
        const float z = -4.5f + static_cast<float>(i / 7) * 2.2f;
        room.push_back({{x, 0.25f, z}, {0.6f, 0.5f + 0.1f * static_cast<float>(i % 3), 0.8f}});
    }
    return room;
}

// Fills layers of 10 by 10, so 300 bodies make three layers at heights 3, 4 and 5. Body 257 is
// column 7, row 5, layer 2, at (2.5, 5, 0.5). The spacing of 1 keeps bodies 0.3 wide apart at the
// start.
engine::Vector3 DropPoint(int i) {
    return {-4.5f + static_cast<float>(i % 10) * 1.0f, 3.0f + static_cast<float>(i / 100) * 1.0f,
            -4.5f + static_cast<float>((i / 10) % 10) * 1.0f};
}

void BM_StepOurWorld(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>();
        for (const StaticBox& s : Room()) {
            engine::GameObject* o = engine::GameObject::Create("Static");
            o->GetTransform().SetPosition(s.center);
            o->AddComponent<engine::BoxCollider>()->size = s.size;
        }
        for (int i = 0; i < kDynamicBodies; ++i) {
            engine::GameObject* o = engine::GameObject::Create("Body");
            o->GetTransform().SetPosition(DropPoint(i));
            // Even bodies are boxes of edge 0.3, odd ones spheres of diameter 0.3, the same split
            // as in the Bullet version.
            if (i % 2 == 0) {
                o->AddComponent<engine::BoxCollider>()->size = engine::Vector3::One() * 0.3f;
            } else {
                o->AddComponent<engine::SphereCollider>()->radius = 0.15f;
            }
            o->AddComponent<engine::Rigidbody>();
        }
        engine::PhysicsWorld& world = engine->GetSubsystem<engine::PhysicsWorld>();
        // Called while the timer is paused, so that this work is not charged to the first step.
        world.SyncTransforms();
        state.ResumeTiming();
        for (int s = 0; s < kStepsPerRun; ++s)
            world.Simulate(kStep);
        state.PauseTiming();
        // Destroyed here rather than at the end of the scope, where the timer would be running
        // again.
        engine.reset();
        state.ResumeTiming();
    }
    // An item is one step, so the reported rate is steps per second and not runs per second.
    state.SetItemsProcessed(state.iterations() * kStepsPerRun);
}
BENCHMARK(BM_StepOurWorld)->Unit(benchmark::kMillisecond);

void BM_StepBareBullet(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // The world keeps pointers to the four objects before it, so they are declared first and
        // destroyed after it.
        btDefaultCollisionConfiguration configuration;
        btCollisionDispatcher dispatcher(&configuration);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
        world.setGravity(btVector3(0, -9.81f, 0));
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::vector<std::unique_ptr<btCollisionObject>> objects;
        for (const StaticBox& s : Room()) {
            // btBoxShape takes half extents. The world and the objects do not own their shapes, so
            // the vector keeps them alive.
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f));
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shapes.back().get());
            object->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(s.center.x, s.center.y, s.center.z)));
            world.addCollisionObject(object.get());
            objects.push_back(std::move(object));
        }
        // One box and one sphere shape serve all the dynamic bodies.
        btBoxShape box(btVector3(0.15f, 0.15f, 0.15f));
        btSphereShape sphere(0.15f);
        for (int i = 0; i < kDynamicBodies; ++i) {
            btCollisionShape* shape = i % 2 == 0 ? static_cast<btCollisionShape*>(&box) : &sphere;
            btVector3 inertia;
            shape->calculateLocalInertia(1.0f, inertia);
            // With no motion state, the body takes its pose from m_startWorldTransform, which must
            // therefore be set before the body is constructed.
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, inertia);
            info.m_linearSleepingThreshold = 0.1f; // as our layer sets them
            info.m_angularSleepingThreshold = 0.1f;
            const engine::Vector3 p = DropPoint(i);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            auto body = std::make_unique<btRigidBody>(info);
            world.addRigidBody(body.get());
            objects.push_back(std::move(body));
        }
        state.ResumeTiming();
        // With 0 as the substep limit, Bullet advances by exactly the time given in a single step,
        // without interpolation, so each call is one step of 0.02 s.
        for (int s = 0; s < kStepsPerRun; ++s)
            world.stepSimulation(kStep, 0, kStep);
        state.PauseTiming();
        // The objects are destroyed before the world, because they are declared after it, so they
        // must leave it first or it would hold dangling pointers.
        for (auto& object : objects)
            world.removeCollisionObject(object.get());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kStepsPerRun);
}
BENCHMARK(BM_StepBareBullet)->Unit(benchmark::kMillisecond);

} // namespace
