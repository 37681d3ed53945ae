/*
 * These tests fix which components and objects a search returns, and in which order. A fixture
 * builds one small tree with active, inactive and indirectly hidden parts, and the tests query it
 * from the whole scene, from an object's children or parents, and by name or tag. Results follow
 * the hierarchy depth first and, within an object, the order in which components were added. The
 * tests change the tree freely, since the fixture is rebuilt for each one.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector2.h"

using namespace engine;

namespace {

class Shape : public Behaviour {};
class Box : public Shape {};
class Ball : public Shape {};
class Plain : public Component {};
// Derives from Transform, so adding it to an object replaces the Transform already there instead
// of standing beside it.
class Rect : public Transform {
public:
    Vector2 size;
};

// Turns found components into the names of their objects, keeping order and duplicates: an object
// with both a Box and a Ball appears twice in a search for Shape.
template <class T> std::vector<std::string> Owners(const std::vector<T*>& found) {
    std::vector<std::string> out;
    for (T* c : found)
        out.push_back(c->GetGameObject().GetName());
    return out;
}

using Names = std::vector<std::string>;

// Registered kinds, answered by the type registry, beside an unregistered class and an interface.
class Clickable {
public:
    virtual ~Clickable() = default;
};
class Prop : public Behaviour {};
class Crate : public Prop {};
class CrateUnregistered : public Crate {};
// Clickable is a second base with no tie to Component, so a pointer to it generally differs from
// the Component pointer, and a plain static cast between the two is impossible.
class ClickCrate : public Crate, public Clickable {};

} // namespace

// Each registration names the direct base, which forms the chain ClickCrate, Crate, Prop,
// Behaviour. CrateUnregistered and Clickable are left out on purpose, so casts involving them have
// to work without an entry of their own.
CATGAME_REGISTER_TYPE(Prop, Behaviour) {}
CATGAME_REGISTER_TYPE(Crate, Prop) {}
CATGAME_REGISTER_TYPE(ClickCrate, Crate) {}

// A             (Box)
//   A1          (Ball)
//     A1a       (Box, inactive)
//   A2          (Box, Ball)
// B  inactive   (Ball)
//   B1          (Box)
class FindTest : public ::testing::Test {
protected:
    // Members are initialised in the order declared, so the engine must stay first: the
    // GameObject::Create calls below need it running, and each parent must come before its
    // children.
    Engine engine;
    GameObject* a = GameObject::Create("A");
    GameObject* a1 = GameObject::Create("A1", &a->GetTransform());
    GameObject* a1a = GameObject::Create("A1a", &a1->GetTransform());
    GameObject* a2 = GameObject::Create("A2", &a->GetTransform());
    GameObject* b = GameObject::Create("B");
    GameObject* b1 = GameObject::Create("B1", &b->GetTransform());
    void SetUp() override {
        a->AddComponent<Box>();
        a1->AddComponent<Ball>();
        a1a->AddComponent<Box>();
        a1a->SetActive(false);
        a2->AddComponent<Box>();
        a2->AddComponent<Ball>();
        b->AddComponent<Ball>();
        b1->AddComponent<Box>();
        // B1 stays active in itself and is hidden only through its parent, so activating B or
        // moving B1 elsewhere is enough to make it visible.
        b->SetActive(false);
        b1->SetTag("MainCamera");
    }
};

TEST_F(FindTest, FindObjectsOfTypeWalksHierarchyOrderPolymorphically) {
    EXPECT_EQ(Owners(FindObjectsOfType<Shape>()), (Names{"A", "A1", "A2", "A2"}));
    EXPECT_EQ(Owners(FindObjectsOfType<Box>()), (Names{"A", "A2"}));
    EXPECT_EQ(Owners(FindObjectsOfType<Box>(true)), (Names{"A", "A1a", "A2", "B1"}));
    EXPECT_EQ(FindObjectOfType<Ball>()->GetGameObject().GetName(), "A1");
    a->GetComponent<Box>()->SetEnabled(false);
    EXPECT_EQ(Owners(FindObjectsOfType<Box>()), (Names{"A", "A2"})) << "disabled components are still found";
    Object::Destroy(a2);
    EXPECT_EQ(Owners(FindObjectsOfType<Shape>()), (Names{"A", "A1"})) << "destroyed ones are not";
}

TEST_F(FindTest, TypeChecksAgreeForRegisteredUnregisteredAndInterfaceTypes) {
    GameObject* o = GameObject::Create("Props");
    Component* prop = o->AddComponent<Prop>();
    Component* crate = o->AddComponent<Crate>();
    Component* unregistered = o->AddComponent<CrateUnregistered>();
    Component* click = o->AddComponent<ClickCrate>();
    struct Case {
        Component* component;
        bool isProp, isCrate, isClickCrate, isClickable, isShape;
    };
    // The flags follow the order of the struct's fields. For example, the unregistered crate is a
    // Prop and a Crate through its bases, but neither a ClickCrate nor a Clickable.
    for (const Case& c :
         {Case{prop, true, false, false, false, false}, Case{crate, true, true, false, false, false},
          Case{unregistered, true, true, false, false, false}, Case{click, true, true, true, true, false}}) {
        const std::string name = TypeRegistry::FindFor(*c.component)->GetName();
        EXPECT_EQ(ComponentCast<Prop>(c.component) != nullptr, c.isProp) << name;
        EXPECT_EQ(ComponentCast<Crate>(c.component) != nullptr, c.isCrate) << name;
        EXPECT_EQ(ComponentCast<ClickCrate>(c.component) != nullptr, c.isClickCrate) << name;
        EXPECT_EQ(ComponentCast<Clickable>(c.component) != nullptr, c.isClickable) << name;
        EXPECT_EQ(ComponentCast<Shape>(c.component) != nullptr, c.isShape) << name;
        // Compares the address itself and not just success, so a cast that returned a wrongly
        // adjusted pointer would fail.
        EXPECT_EQ(ComponentCast<Behaviour>(c.component), dynamic_cast<Behaviour*>(c.component)) << name;
    }
    // Crate, CrateUnregistered and ClickCrate match; the plain Prop does not, being a base of
    // Crate.
    EXPECT_EQ(o->GetComponents<Crate>().size(), 3u);
    EXPECT_EQ(o->GetComponent<Clickable>(), dynamic_cast<Clickable*>(click)) << "the interface's own address";
    EXPECT_EQ(FindObjectsOfType<Clickable>().size(), 1u);
}

// The same query is repeated after every kind of change, so a result remembered from before a
// move, activation, addition or destruction would show up as a wrong list.
TEST_F(FindTest, FindObjectsOfTypeFollowsEveryChangeToTheHierarchy) {
    EXPECT_EQ(Owners(FindObjectsOfType<Box>()), (Names{"A", "A2"}));
    a2->GetTransform().SetParent(nullptr);
    EXPECT_EQ(Owners(FindObjectsOfType<Box>()), (Names{"A", "A2"})) << "A2 now a root after A and B";
    // B1 leaves its inactive parent for an active one, so it becomes visible without SetActive,
    // and as the last child of A it comes before the root A2.
    b1->GetTransform().SetParent(&a->GetTransform());
    EXPECT_EQ(Owners(FindObjectsOfType<Box>()), (Names{"A", "B1", "A2"})) << "moved under A";
    a1a->SetActive(true);
    EXPECT_EQ(Owners(FindObjectsOfType<Box>()), (Names{"A", "A1a", "B1", "A2"})) << "shown";
    a1->AddComponent<Box>();
    EXPECT_EQ(Owners(FindObjectsOfType<Box>()), (Names{"A", "A1", "A1a", "B1", "A2"})) << "added";
    Object::Destroy(a->GetComponent<Box>());
    EXPECT_EQ(Owners(FindObjectsOfType<Box>()), (Names{"A1", "A1a", "B1", "A2"})) << "destroyed";
    a->SetActive(false);
    EXPECT_EQ(Owners(FindObjectsOfType<Box>()), (Names{"A2"})) << "A's branch hidden";
    EXPECT_EQ(Owners(FindObjectsOfType<Box>(true)), (Names{"A1", "A1a", "B1", "A2"}));
}

TEST_F(FindTest, GetComponentFamily) {
    // With several matches the first added wins: A2 received its Box before its Ball.
    EXPECT_EQ(a2->GetComponent<Shape>(), static_cast<Shape*>(a2->GetComponent<Box>()));
    EXPECT_EQ(a2->GetComponents<Shape>().size(), 2u);
    EXPECT_EQ(a->GetComponent<Ball>(), nullptr);
    EXPECT_EQ(a->GetComponent<Transform>(), &a->GetTransform());
    EXPECT_EQ(a1a->GetComponent<Box>()->GetComponent<Transform>(), &a1a->GetTransform()) << "via a component";

    EXPECT_EQ(Owners(a->GetComponentsInChildren<Shape>()), (Names{"A", "A1", "A2", "A2"}));
    EXPECT_EQ(Owners(a->GetComponentsInChildren<Shape>(true)), (Names{"A", "A1", "A1a", "A2", "A2"}));
    EXPECT_EQ(a1->GetComponentInChildren<Box>(), nullptr) << "A1a is inactive";
    EXPECT_EQ(a1->GetComponentInChildren<Box>(true), a1a->GetComponent<Box>());
    // B itself is inactive, so its own Ball is left out as well as B1's Box.
    EXPECT_TRUE(b->GetComponentsInChildren<Shape>().empty());

    // The search starts at an inactive object, hence the true. A1a has no Ball of its own, so the
    // one on A1 is the nearest.
    EXPECT_EQ(a1a->GetComponentInParent<Ball>(true), a1->GetComponent<Ball>())
        << "own first, then the nearest ancestor";
    EXPECT_EQ(a1->GetComponentInParent<Box>(), a->GetComponent<Box>());
    EXPECT_EQ(a2->GetComponentInParent<Box>(), a2->GetComponent<Box>());
}

TEST_F(FindTest, FindByNameAndTag) {
    EXPECT_EQ(GameObject::Find("A2"), a2);
    EXPECT_EQ(GameObject::Find("B1"), nullptr) << "inactive in the hierarchy";
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), nullptr);
    b->SetActive(true);
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), b1);
    EXPECT_TRUE(b1->CompareTag("MainCamera"));
    // The four are A, A1, A2 and the newly activated B. A1a is still inactive and B1 carries
    // another tag.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 4u);
}

TEST_F(FindTest, ComponentsOfEveryKindAndATransformReplacement) {
    Plain* plain = a->AddComponent<Plain>();
    // The Transform, the Box from SetUp and the new Plain, in the order they were added.
    EXPECT_EQ(a->GetAllComponents().size(), 3u);
    EXPECT_EQ(a->GetAllComponents()[0], &a->GetTransform());
    EXPECT_EQ(a->GetAllComponents()[2], plain);

    // Set before the swap, so that the checks below can tell whether the replacement took over the
    // local position.
    a1->GetTransform().SetLocalPosition({1, 2, 3});
    // Watches the old Transform: it must read dead after the swap, and no parent or child link may
    // still lead to it.
    Ref<Transform> old = &a1->GetTransform();
    Rect* rect = a1->AddComponent<Rect>();
    EXPECT_EQ(&a1->GetTransform(), rect);
    EXPECT_FALSE(old);
    EXPECT_EQ(rect->GetParent(), &a->GetTransform());
    EXPECT_EQ(a->GetTransform().GetChild(0), rect) << "same sibling place";
    EXPECT_EQ(rect->GetChild(0), &a1a->GetTransform());
    EXPECT_EQ(a1a->GetTransform().GetParent(), rect);
    EXPECT_EQ(rect->GetLocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(a1->GetComponent<Transform>(), rect);
    EXPECT_EQ(a1->GetComponents<Transform>().size(), 1u);
    engine.Step(0.01f);
    // A and A1a have no offset of their own, so the child's world position equals that of its
    // replaced parent, which shows that the new Transform is used when positions are worked out.
    EXPECT_EQ(a1a->GetTransform().GetPosition(), Vector3(1, 2, 3));
}
