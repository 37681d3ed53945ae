/*
 * Checks the hierarchy and pose arithmetic of Transform against values worked out by hand. The
 * fixture starts with two root objects, Parent at (1,2,3) turned 90 degrees about y and Item at
 * (5,0,0) turned 30, and the tests parent, move, turn and scale them. Poses are compared with a
 * tolerance because they pass through float rotations; order, versions and counters are compared
 * exactly or by growth.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Mathf.h"

using namespace engine;

namespace {

// Compares each axis by itself, so a failure names the component that is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Compares the angle between the two rotations rather than their components, since q and -q are
// the same rotation.
void ExpectSameRotation(Quaternion a, Quaternion b, float epsDeg = 0.01f) {
    EXPECT_LT(Quaternion::Angle(a, b), epsDeg);
}

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (auto* o : objects)
        out.push_back(o->GetName());
    return out;
}

} // namespace

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    // The engine is declared first and so already exists when these initialisers create objects in
    // it.
    GameObject* parent = GameObject::Create("Parent");
    GameObject* item = GameObject::Create("Item");
    void SetUp() override {
        parent->GetTransform().SetPosition({1, 2, 3});
        parent->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
        item->GetTransform().SetPosition({5, 0, 0});
        item->GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
    }
};

TEST_F(TransformTest, ParentingKeepsWorldPoseOrLocalValues) {
    Transform& t = item->GetTransform();
    t.SetParent(&parent->GetTransform()); // keeps the world pose
    ExpectNear(t.GetPosition(), {5, 0, 0});
    ExpectSameRotation(t.GetRotation(), Quaternion::Euler(0, 30, 0));
    // (5,0,0) seen from a parent at (1,2,3) turned right by 90 degrees (facing +x, its right is
    // -z): 3 m to its right, 2 down, 4 ahead.
    ExpectNear(t.GetLocalPosition(), {3, -2, 4});
    // World yaw 30 minus the parent's 90 leaves -60.
    ExpectSameRotation(t.GetLocalRotation(), Quaternion::Euler(0, -60, 0));

    // Children follow their parent.
    parent->GetTransform().SetPosition({1, 2, 4});
    // The parent moved by 1 along z, and the child's world z went from 0 to 1 with it.
    ExpectNear(t.GetPosition(), {5, 0, 1});

    t.SetParent(nullptr); // back to the root, keeping the world pose
    ExpectNear(t.GetPosition(), {5, 0, 1});
    EXPECT_EQ(t.GetParent(), nullptr);

    t.SetParent(&parent->GetTransform(), false); // keeps local values
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(Quaternion::Identity());
    // With a zero local position and no local turn, the child has exactly its parent's pose.
    ExpectNear(t.GetPosition(), {1, 2, 4});
    ExpectSameRotation(t.GetRotation(), Quaternion::Euler(0, 90, 0));
}

TEST_F(TransformTest, ScaleComposesDownTheChain) {
    // Takes out the fixture's turn, so the local x offset stays on world x.
    parent->GetTransform().SetRotation(Quaternion::Identity());
    parent->GetTransform().SetLocalScale({2, 2, 2});
    Transform& t = item->GetTransform();
    t.SetParent(&parent->GetTransform(), false);
    t.SetLocalPosition({1, 0, 0});
    // Parent position plus scaled offset: (1,2,3) + 2 * (1,0,0) = (3,2,3).
    ExpectNear(t.GetPosition(), {3, 2, 3});
    // Item's own scale is still 1, as its local values were kept; the 2 comes from the parent.
    ExpectNear(t.GetLossyScale(), {2, 2, 2});
    // The way back divides by the scale again: (2,0,0) / 2 = (1,0,0).
    ExpectNear(parent->GetTransform().InverseTransformPoint(t.GetPosition()), {1, 0, 0});
    ExpectNear(t.GetLocalToWorldMatrix().MultiplyPoint3x4({0, 0, 0}), {3, 2, 3});
    t.SetParent(nullptr); // keeps the world scale too
    ExpectNear(t.GetLocalScale(), {2, 2, 2});
}

TEST_F(TransformTest, AxesAndTheirSetters) {
    Transform& t = item->GetTransform();
    t.SetRotation(Quaternion::Identity());
    t.SetRight({0, 0, -1}); // from-to of world right onto v: a yaw of 90 degrees
    // The same yaw carries up onto itself and forward from +z to +x, as the next checks show.
    ExpectNear(t.GetRight(), {0, 0, -1});
    ExpectNear(t.GetUp(), {0, 1, 0});
    ExpectNear(t.GetForward(), {1, 0, 0});

    // Looking along -z with y up is a half turn about y, so right becomes -x.
    t.SetForward({0, 0, -1}); // look rotation with world up
    ExpectNear(t.GetForward(), {0, 0, -1});
    ExpectNear(t.GetUp(), {0, 1, 0});
    ExpectNear(t.GetRight(), {-1, 0, 0});

    t.SetUp({1, 0, 0});
    ExpectNear(t.GetUp(), {1, 0, 0});

    // A zero vector gives no direction to look along, so the result has to be defined.
    t.SetForward({0, 0, 0}); // zero: identity
    ExpectSameRotation(t.GetRotation(), Quaternion::Identity());
}

TEST_F(TransformTest, LookAtRotateAndEuler) {
    Transform& t = item->GetTransform();
    t.SetPosition({0, 0, 0});
    t.LookAt({10, 0, 10});
    // Equal x and z offsets put the target halfway between +z and +x, a yaw of 45.
    EXPECT_NEAR(t.GetEulerAngles().y, 45.0f, 1e-3f);
    ExpectNear(t.GetForward(), Vector3(1, 0, 1).Normalized());
    t.SetEulerAngles({0, t.GetEulerAngles().y, 0});

    t.SetRotation(Quaternion::Euler(0, 350, 0));
    t.Rotate({0, 20, 0}); // own frame: rotation * E(0, 20, 0)
    // 350 + 20 = 370, which reads back as 10. The check below rules out the equal angle -350.
    EXPECT_NEAR(t.GetEulerAngles().y, 10.0f, 1e-3f);
    EXPECT_GE(t.GetEulerAngles().y, 0.0f);

    t.SetRotation(Quaternion::Euler(0, 90, 0));
    t.Rotate({30, 0, 0}); // pitch in the object's frame looks down, about its own right axis
    // The local turn is multiplied on the right. Swapping the factors would pitch about the world
    // x axis instead.
    ExpectSameRotation(t.GetRotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(30, 0, 0));
    EXPECT_LT(t.GetForward().y, 0.0f);

    t.SetParent(&parent->GetTransform());
    // A local rotation of zero leaves the parent's world rotation.
    t.SetLocalEulerAngles({0, 0, 0});
    ExpectSameRotation(t.GetRotation(), parent->GetTransform().GetRotation());
    Vector3 before = t.GetPosition();
    t.Translate({0, 1, 0}); // world space, whatever the parent's turn
    ExpectNear(t.GetPosition(), before + Vector3(0, 1, 0));
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    Transform& p = parent->GetTransform();
    GameObject* a = GameObject::Create("A", &p);
    GameObject* b = GameObject::Create("B", &p);
    GameObject* c = GameObject::Create("C", &p);
    GameObject::Create("Deep", &b->GetTransform());
    // Deep hangs under B, so it is no direct child and is not counted.
    EXPECT_EQ(p.GetChildCount(), 3);
    EXPECT_EQ(a->GetTransform().GetSiblingIndex(), 0);
    // The order goes from A, B, C to B, C, A.
    a->GetTransform().SetAsLastSibling();
    EXPECT_EQ(p.GetChild(0), &b->GetTransform());
    EXPECT_EQ(p.GetChild(2), &a->GetTransform());
    // Now C, B, A.
    c->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(p.GetChild(0), &c->GetTransform());
    // An index past the last child gives null.
    EXPECT_EQ(p.GetChild(5), nullptr);
    // The path starts below the transform it is called on, with one name for each level.
    EXPECT_EQ(p.Find("B/Deep")->GetGameObject().GetName(), "Deep");
    EXPECT_EQ(p.Find("B/Nope"), nullptr);
    EXPECT_TRUE(p.Find("B/Deep")->IsChildOf(p));
    EXPECT_FALSE(p.IsChildOf(b->GetTransform()));
    EXPECT_EQ(&p.Find("B/Deep")->GetRoot(), &p);

    // Lists root objects alone, in creation order; A, B, C and Deep are missing because they have
    // a parent.
    EXPECT_EQ(Names(SceneManager::GetActiveScene().GetRootObjects()),
              (std::vector<std::string>{"Parent", "Item"}));
    item->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(Names(SceneManager::GetActiveScene().GetRootObjects()),
              (std::vector<std::string>{"Item", "Parent"}));
}

TEST_F(TransformTest, RefusesACycle) {
    Transform& p = parent->GetTransform();
    GameObject* child = GameObject::Create("Child", &p);
    Log::Capture capture;
    // Child already hangs under p, so this would close a loop. It is refused with a logged error
    // and p stays a root.
    p.SetParent(&child->GetTransform());
    EXPECT_EQ(p.GetParent(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "child of itself"));
    // The shortest cycle, an object as its own parent, is refused as well.
    p.SetParent(&p);
    EXPECT_EQ(p.GetParent(), nullptr);
}

TEST_F(TransformTest, WorldVersionCountsMovesOfSelfAndAncestors) {
    Transform& t = item->GetTransform();
    t.SetParent(&parent->GetTransform());
    // Taken after the parenting, so that change cannot pass for one of the moves below.
    std::uint64_t v0 = t.GetWorldVersion();
    (void)t.GetPosition();
    EXPECT_EQ(t.GetWorldVersion(), v0) << "reads do not count";
    // Item's own local values do not change here, yet its world pose does, so the version must
    // grow.
    parent->GetTransform().SetLocalPosition({0, 0, 0});
    EXPECT_GT(t.GetWorldVersion(), v0);
    std::uint64_t v1 = t.GetWorldVersion();
    // Scale counts as a move too. The test asks only that the version grows, not by how much.
    t.SetLocalScale({1, 2, 1});
    EXPECT_GT(t.GetWorldVersion(), v1);
}

// Position and rotation written together land where the two writes one after the other do, as
// one move; a change of parent is counted apart from moves.
TEST_F(TransformTest, PositionAndRotationInOneMoveAndParentChangesCounted) {
    // The uneven scale makes the conversion to local values do real work: the world point (4,1,-2)
    // becomes about (2.5,-1,1.5) under this parent.
    parent->GetTransform().SetLocalScale({2, 1, 2});
    GameObject* twin = GameObject::Create("Twin");
    // Item and twin start from different poses, which must not show in the result.
    for (GameObject* o : {item, twin})
        o->GetTransform().SetParent(&parent->GetTransform());
    const Vector3 where(4, 1, -2);
    const Quaternion turn = Quaternion::Euler(10, 45, 0);
    twin->GetTransform().SetPosition(where);
    twin->GetTransform().SetRotation(turn);
    // Both counters are static and have already counted the set-up, so the tests compare with
    // these readings instead of fixed numbers.
    const std::uint64_t moves = Transform::GetMoveCount();
    const std::uint64_t parents = Transform::GetParentChangeCount();
    item->GetTransform().SetPositionAndRotation(where, turn);
    EXPECT_EQ(Transform::GetMoveCount(), moves + 1);
    // Compared without tolerance: the combined write must give the very values that the two single
    // writes give.
    EXPECT_EQ(item->GetTransform().GetLocalPosition(), twin->GetTransform().GetLocalPosition());
    EXPECT_EQ(item->GetTransform().GetLocalRotation(), twin->GetTransform().GetLocalRotation());
    ExpectNear(item->GetTransform().GetPosition(), where);

    EXPECT_EQ(Transform::GetParentChangeCount(), parents) << "moves are no change of parent";
    item->GetTransform().SetParent(&parent->GetTransform());
    EXPECT_EQ(Transform::GetParentChangeCount(), parents) << "the parent it has already";
    item->GetTransform().SetParent(nullptr);
    EXPECT_EQ(Transform::GetParentChangeCount(), parents + 1);
}

// Item's own SetActive is never called. Its state in the hierarchy follows the parent and comes
// back once it is a root again.
TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    parent->SetActive(false);
    item->GetTransform().SetParent(&parent->GetTransform());
    EXPECT_FALSE(item->IsActiveInHierarchy());
    item->GetTransform().SetParent(nullptr);
    EXPECT_TRUE(item->IsActiveInHierarchy());
}
