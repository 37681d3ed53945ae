/*
 * Checks how scene objects become a navigation mesh: which colliders go into the bake, and what
 * loading a scene does with the result. BuildRoom lays out one room with a collider for each rule,
 * and OnMesh then samples the floor at each collider's place to see whether it was carved. The
 * first tests call BakeScene themselves; the later ones go through SceneManager, where a builder
 * callback fills the scene and the bake happens as part of the load.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshStatic.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// `size` is the full extent of the box, so a box resting on the floor needs its centre at half its
// height. The collider is returned so that a caller can go on to change it or its object.
BoxCollider* AddBox(const std::string& name, Vector3 position, Vector3 size, Transform* parent = nullptr,
                    float yaw = 0.0f) {
    GameObject* object = GameObject::Create(name, parent);
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    auto* box = object->AddComponent<BoxCollider>();
    box->size = size;
    return box;
}

// A floor, a table and a wardrobe under a marked "House"; a few colliders the bake must leave out.
void BuildRoom() {
    GameObject* house = GameObject::Create("House");
    // The marker on the parent also decides for children without one of their own, which makes
    // them obstacles.
    house->AddComponent<NavMeshStatic>()->walkable = false;
    BoxCollider* floor = AddBox("Floor", {0.0f, -0.1f, 0.0f}, {20.0f, 0.2f, 20.0f}, &house->GetTransform());
    // A marker on the object itself wins over the parent's. The slab is 0.2 thick and centred at
    // -0.1, so its top is at y = 0.
    floor->GetGameObject().AddComponent<NavMeshStatic>()->walkable = true;
    AddBox("Table", {3.0f, 0.4f, 0.0f}, {2.0f, 0.8f, 1.0f}, &house->GetTransform(), 30.0f);
    AddBox("Rug", {-3.0f, 0.05f, 3.0f}, {2.0f, 0.1f, 2.0f}, &house->GetTransform())->SetTrigger(true);
    AddBox("Cupboard", {-3.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, &house->GetTransform())->SetEnabled(false);
    AddBox("Wardrobe", {-3.0f, 1.0f, -4.0f}, {1.0f, 2.0f, 1.0f}, &house->GetTransform())
        ->GetGameObject()
        .SetActive(false);
    // Being kinematic does not bring it into the bake; having a Rigidbody is what leaves it out.
    AddBox("Pan", {-6.0f, 0.3f, -6.0f}, {1.0f, 0.6f, 1.0f}, &house->GetTransform())
        ->GetGameObject()
        .AddComponent<Rigidbody>()
        ->isKinematic = true;
    // It has no parent, so the House marker does not reach it.
    AddBox("Crate", {0.0f, 0.5f, 4.0f}, {1.0f, 1.0f, 1.0f}); // not marked
}

// The radius has to stay small, or a point inside a carved area would find the mesh beside it. At
// the table's centre the nearest side is 0.5 away, well beyond 0.2.
bool OnMesh(Vector3 p, float radius = 0.2f) {
    Vector3 hit;
    return NavMesh::Current().SamplePosition(p, radius, hit);
}

} // namespace

TEST(NavMeshSceneTest, BakesFromTheColliderOfObjectsMarkedNavigationStatic) {
    Engine engine;
    BuildRoom();
    NavMesh& mesh = NavMesh::Current();
    ASSERT_TRUE(mesh.BakeScene()) << mesh.GetLastError();
    EXPECT_TRUE(OnMesh({6.0f, 0.0f, 6.0f})) << "the floor, marked walkable on its own object";
    EXPECT_FALSE(OnMesh({3.0f, 0.0f, 0.0f})) << "the table carves the floor (the House marker decides)";
    EXPECT_FALSE(OnMesh({3.0f, 0.8f, 0.0f})) << "and its top is no floor either";
    // From the table's centre this point is (0.6, -0.865) in x and z. Turned by 30 degrees into
    // the table's own axes it is about (0.95, -0.45), inside the half size of 1.0 by 0.5. Without
    // the turn it would lie 0.365 off the long side.
    EXPECT_FALSE(OnMesh({3.6f, 0.0f, -0.865f}, 0.05f)) << "turned with its object";
    EXPECT_TRUE(OnMesh({-3.0f, 0.0f, 3.0f})) << "a trigger carves nothing";
    EXPECT_TRUE(OnMesh({-3.0f, 0.0f, 0.0f})) << "a disabled collider carves nothing";
    EXPECT_TRUE(OnMesh({-3.0f, 0.0f, -4.0f})) << "an inactive object carves nothing";
    EXPECT_TRUE(OnMesh({-6.0f, 0.0f, -6.0f})) << "a collider moving with a body is left out";
    EXPECT_TRUE(OnMesh({0.0f, 0.0f, 4.0f})) << "an unmarked collider is left out";
}

TEST(NavMeshSceneTest, NoMarkedObjectsMeansNoMeshAndNoError) {
    Engine engine;
    AddBox("Crate", {0.0f, 0.5f, 4.0f}, {1.0f, 1.0f, 1.0f});
    NavMesh& mesh = NavMesh::Current();
    // False with an empty error means there was nothing to bake; a failed bake also leaves a
    // message.
    EXPECT_FALSE(mesh.BakeScene());
    EXPECT_FALSE(mesh.IsBaked());
    EXPECT_TRUE(mesh.GetLastError().empty());
}

TEST(NavMeshSceneTest, LoadingASceneBakesItsMeshAndAgentsWalkInTheFirstFrame) {
    Engine engine;
    NavMeshAgent* agent = nullptr;
    // The callback runs during the load and hands the agent out through the captured reference.
    // For a name other than "Room" it adds nothing and still succeeds.
    SceneManager::SetSceneBuilder([&agent](const std::string& name, Scene&, std::string&) {
        if (name == "Room") {
            BuildRoom();
            GameObject* walker = GameObject::Create("Walker");
            walker->GetTransform().SetPosition({-6.0f, 0.0f, 0.0f});
            agent = walker->AddComponent<NavMeshAgent>();
        }
        return true;
    });
    // Checked before the load, so that finding the mesh afterwards shows that the scene brought it
    // in.
    ASSERT_EQ(engine.FindSubsystem<NavMesh>(), nullptr);
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Room", &error)) << error;
    NavMesh* mesh = engine.FindSubsystem<NavMesh>();
    ASSERT_NE(mesh, nullptr) << "the marker and the agent bring the mesh in";
    EXPECT_TRUE(mesh->IsBaked());
    ASSERT_NE(agent, nullptr);
    // No frame has been stepped yet, so the load itself must have baked the mesh before the agent
    // is asked.
    EXPECT_TRUE(agent->IsOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({6.0f, 0.0f, 0.0f}));
    // The straight line from x = -6 to x = 6 is 12 long and runs through the table at x = 3, so a
    // path round it must be longer. The disabled cupboard on the same line adds nothing.
    EXPECT_GT(agent->GetRemainingDistance(), 12.0f) << "round the table";

    // A scene with nothing marked leaves no mesh behind.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Empty", &error)) << error;
    // The same pointer is used again: the subsystem stays across scene loads and only its mesh is
    // dropped.
    EXPECT_FALSE(mesh->IsBaked());
}

TEST(NavMeshSceneTest, ASceneWhoseMeshCannotBeBakedFailsToLoadNamingIt) {
    Settings settings;
    // Must be set before the engine is built, which takes its settings in the constructor.
    settings.navAgentClimb = 3e38f; // set in code: the project loader refuses such a climb
    Engine engine(settings);
    SceneManager::SetSceneBuilder([](const std::string&, Scene&, std::string&) {
        BuildRoom();
        return true;
    });
    std::string error;
    EXPECT_FALSE(SceneManager::LoadSceneNow("Room", &error));
    // The message has to name the scene as well as the cause, and the same text stays readable
    // through GetLastLoadError.
    EXPECT_NE(error.find("scene \"Room\": the navigation mesh could not be baked"), std::string::npos)
        << error;
    EXPECT_NE(error.find("climb"), std::string::npos) << error;
    EXPECT_EQ(SceneManager::GetLastLoadError(), error);
    SceneManager::SetSceneBuilder({});
}
