/*
 * Casts rays and spheres into small scenes and checks what is found, where, and how soon a change
 * to the scene is noticed. Most scenes are queried without any step, since a query must already
 * see objects that were created, moved, disabled or hidden earlier in the same frame. Plain field
 * writes are different: the tests step once before expecting those to show. The later tests
 * interleave steps, moves and queries, including queries made from a script's Update, to catch
 * colliders left at a stale position.
 */
#include "PhysicsTestSupport.h"

#include <functional>
#include <string>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

class QueriesTest : public PhysicsTest {
protected:
    // Looked up from the base fixture's engine, which is already constructed when these members
    // are initialised.
    int ignoreRaycast = engine.GetSettings().NameToLayer("Ignore Raycast");
    int ground = engine.GetSettings().NameToLayer("Ground");
};

TEST_F(QueriesTest, RayHitsTheNearestColliderWithPointNormalDistanceAndBody) {
    Floor();
    Rigidbody* box = DynamicBox("Box", {0, 3, 0});
    box->isKinematic = true;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down(), hit));
    EXPECT_EQ(hit.GetGameObject()->GetName(), "Box");
    EXPECT_EQ(hit.rigidbody.Get(), box);
    EXPECT_EQ(hit.GetTransform(), &box->GetTransform());
    // The box's top is at 3 + 0.5 = 3.5, so the ray from 10 travels 6.5. The floor lies below on
    // the same line and must lose to it.
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // Half a metre short of the box's top.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::Down(), hit, 6.0f)) << "beyond the maximum distance";
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, Vector3::Down(), hit));
    EXPECT_EQ(hit.GetGameObject()->GetName(), "Floor");
    // The floor has no Rigidbody, and this also shows that the body from the earlier hit is not
    // left behind in the reused result.
    EXPECT_FALSE(hit.rigidbody);
}

TEST_F(QueriesTest, LayerMasksAndTheDefaultLayers) {
    struct Case {
        const char* what;
        LayerMask mask;
        const char* expected; // "" for no hit
    };
    // The nearer box is on the layer that default rays skip, so whichever name comes back tells
    // which mask was applied. Neither box is on the Default layer, which is why the last case
    // finds nothing.
    GameObject* near = Object("Near", {0, 0, 2});
    Box(near, Vector3::One());
    near->SetLayer(ignoreRaycast);
    GameObject* far = Object("Far", {0, 0, 5});
    Box(far, Vector3::One());
    far->SetLayer(ground);
    const Case cases[] = {
        {"default layers skip the ignore-raycast layer", LayerMask::DefaultRaycastLayers(), "Far"},
        {"every layer", LayerMask::Everything(), "Near"},
        {"only ground", LayerMask::GetMask({"Ground"}), "Far"},
        {"only default", LayerMask::GetMask({"Default"}), ""},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool any = Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit, 100.0f, c.mask);
        // The hit is read only after a successful cast; a miss becomes an empty string so both
        // outcomes compare in one line.
        EXPECT_EQ(any ? hit.GetGameObject()->GetName() : std::string(), c.expected) << c.what;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit)) << "the default arguments";
    EXPECT_EQ(hit.GetGameObject()->GetName(), "Far");
}

TEST_F(QueriesTest, TriggersCountAsTheSettingsSayUnlessTheQueryChooses) {
    GameObject* zone = Object("Zone", {0, 0, 2});
    Box(zone, Vector3::One())->isTrigger = true;
    GameObject* wall = Object("Wall", {0, 0, 5});
    Box(wall, Vector3::One());
    // Masks out nothing, so only the trigger rule decides between the zone in front and the wall
    // behind.
    auto first = [](QueryTriggerInteraction q) {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit, 100.0f, LayerMask::Everything(), q)
                   ? hit.GetGameObject()->GetName()
                   : std::string();
    };
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Wall") << "queriesHitTriggers is off";
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), "Zone");
    // Changed on the running engine with no step between, so the next query must read the setting
    // afresh.
    engine.GetSettings().queriesHitTriggers = true;
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Zone");
    EXPECT_EQ(first(QueryTriggerInteraction::Ignore), "Wall");
}

TEST_F(QueriesTest, RayStartingInsideAColliderDoesNotReportIt) {
    struct Case {
        const char* what;
        Collider* inside;
    };
    // The objects stand 20 m apart along the rays, whose length is 10 m, so a case meets only its
    // own solid and its own target.
    GameObject* head = Object("Head", {0, 0, 0});
    GameObject* sphereHead = Object("SphereHead", {0, 0, 20});
    GameObject* capsuleHead = Object("CapsuleHead", {0, 0, 40});
    GameObject* meshHead = Object("MeshHead", {0, 0, 60});
    GameObject* compound = Object("Compound", {0, 0, 80});
    GameObject* part = Object("Part", {0, 0, 80}, compound);
    GameObject* bone = Object("HeadBone", {0, 0, 100});
    GameObject* player = Object("CatCapsule", {0, -0.5f, 120});
    // The lambdas are called on the spot while the array is built, so the colliders are in place
    // before the first cast and the rows hold plain pointers.
    const Case cases[] = {
        {"box", Box(head, Vector3::One() * 0.4f)},
        {"sphere", sphereHead->AddComponent<SphereCollider>()},
        {"capsule", capsuleHead->AddComponent<CapsuleCollider>()},
        {"static triangle mesh",
         [&] {
             auto* mesh = meshHead->AddComponent<MeshCollider>();
             mesh->mesh = PrimitiveMesh::Sphere;
             return mesh;
         }()},
        {"a body's compound part",
         [&] {
             auto* box = Box(part, Vector3::One());
             Body(compound, 1.0f, true);
             // A second solid, 3 m up and out of the ray's way, gives the body more than one
             // shape, so the part is tested as one piece of a compound.
             Box(compound, Vector3::One(), {0, 3, 0});
             return box;
         }()},
        {"a kinematic body's one collider off its pivot",
         [&] {
             // The cube reaches from -0.1 to 0.3 in height, so the pivot where the ray starts is
             // still inside although it is not the centre.
             auto* box = Box(bone, Vector3::One() * 0.4f, {0, 0.1f, 0});
             Body(bone, 1.0f, true);
             return box;
         }()},
        {"a character controller",
         [&] {
             // With its object at y = -0.5, this offset centres the controller at height 0, while
             // the ray still starts at the pivot below, inside the solid.
             auto* cc = player->AddComponent<CharacterController>();
             cc->center = {0, 0.5f, 0};
             return cc;
         }()},
    };
    for (const Case& c : cases) {
        GameObject& object = c.inside->GetGameObject();
        const Vector3 origin = object.GetTransform().GetPosition();
        // Its near face is 4.5 m ahead, so it is what the ray should report once the surrounding
        // solid is ignored.
        GameObject* cat = Object(std::string("Cat after ") + c.what, origin + Vector3(0, 0, 5));
        Box(cat, Vector3::One());
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(origin, Vector3::Forward(), hit, 10.0f)) << c.what;
        EXPECT_EQ(hit.collider.Get()->GetGameObject().GetName(), cat->GetName()) << c.what;
        // Starting 3 m back, the ray could reach both solids, the target's face being 7.5 m away.
        // Getting the first one shows that it was skipped earlier for containing the origin, not
        // for being missed by rays altogether.
        ASSERT_TRUE(Physics::Raycast(origin - Vector3(0, 0, 3), Vector3::Forward(), hit, 10.0f)) << c.what;
        EXPECT_EQ(hit.collider.Get(), c.inside) << "from outside it is hit: " << c.what;
    }
}

// Rays that only just meet a solid near its edge still hit it, and rays a little wide of it miss,
// whatever way the solid is turned, off its object's pivot or part of a body.
TEST_F(QueriesTest, RaysGrazingASolidsEdgeHitItAndRaysWideOfItMiss) {
    struct Case {
        const char* what;
        // Builds the collider on the given object and returns the one the ray should meet, which
        // for the body case is on a child.
        std::function<Collider*(GameObject*)> make;
        float edge; // the solid's highest point above the object's pivot, along the ray's side
    };
    const Case cases[] = {
        {"a box turned about the vertical",
         [](GameObject* o) {
             o->GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
             return Box(o, {1, 1, 1});
         },
         0.5f},
        {"a sphere off its pivot",
         [](GameObject* o) {
             auto* sphere = o->AddComponent<SphereCollider>();
             sphere->center = {0, 0.3f, 0};
             return sphere;
         },
         0.8f},
        {"a lying capsule",
         [](GameObject* o) {
             auto* capsule = o->AddComponent<CapsuleCollider>();
             capsule->direction = CapsuleDirection::X;
             return capsule;
         },
         0.5f},
        {"a turned part of a body",
         [](GameObject* o) {
             // Raised by 0.5 and turned on end, the 2 m long box reaches 0.5 + 1 = 1.5 above the
             // body's pivot. The small box at -1 only makes the body a compound.
             GameObject* part = Object("Part", o->GetTransform().GetPosition() + Vector3(0, 0.5f, 0), o);
             part->GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
             auto* box = Box(part, {2, 0.4f, 0.4f}); // stood on end by the turn
             Box(o, Vector3::One() * 0.2f, {0, -1, 0});
             Body(o, 1.0f, true);
             return box;
         },
         1.5f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        GameObject* object = Object(c.what, {x, 0, 0});
        Collider* collider = c.make(object);
        RaycastHit hit;
        // Across the solid, at its centre's depth, just under and a little over its top.
        const Vector3 under(x - 3, c.edge - 0.002f, 0);
        // Two millimetres under the top of a sphere of radius 0.5 the ray crosses only about 9 cm
        // of it, so a slight error in placement or size would turn this into a miss.
        ASSERT_TRUE(Physics::Raycast(under, Vector3::Right(), hit, 6.0f)) << c.what;
        EXPECT_EQ(hit.collider.Get(), collider) << c.what;
        // Five centimetres over the top must miss, which rules out shapes enlarged by a margin.
        EXPECT_FALSE(Physics::Raycast(Vector3(x - 3, c.edge + 0.05f, 0), Vector3::Right(), 6.0f)) << c.what;
        x += 10.0f;
    }
}

TEST_F(QueriesTest, RaycastAllListsEveryColliderNearestFirst) {
    // Created farthest first, so a list in creation order would fail the checks below.
    for (int i = 3; i >= 1; --i) {
        GameObject* o = Object("Box" + std::to_string(i), {0, 0, 2.0f * static_cast<float>(i)});
        Box(o, Vector3::One() * 0.5f);
    }
    const std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, Vector3::Forward(), 100.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].GetGameObject()->GetName(), "Box1");
    EXPECT_EQ(hits[2].GetGameObject()->GetName(), "Box3");
    // The second box is centred at 4 and is 0.25 deep on the near side: 4 - 0.25 = 3.75.
    EXPECT_NEAR(hits[1].distance, 3.75f, 1e-3f);
}

TEST_F(QueriesTest, QueriesSeeWhatChangedEarlierInTheFrame) {
    GameObject* box = Object("Box", {0, 0, 5});
    auto* collider = Box(box, Vector3::One());
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), 100.0f));
    // No step runs in this test, so each query has to pick up the change made just before it.
    box->GetTransform().SetPosition({10, 0, 5});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), 100.0f)) << "moved away";
    box->GetTransform().SetPosition({0, 0, 5});
    collider->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), 100.0f)) << "disabled";
    collider->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), 100.0f)) << "enabled again";
    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), 100.0f)) << "hidden";
}

TEST_F(QueriesTest, QueriesSeeAParentMovedAndFieldsWrittenByTheNextFrame) {
    GameObject* holder = Object("Holder", {0, 0, 0});
    GameObject* box = GameObject::Create("Box", &holder->GetTransform());
    box->GetTransform().SetLocalPosition({0, 0, 5});
    auto* collider = Box(box, Vector3::One());
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), 100.0f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), 100.0f)) << "nothing changed between";
    // Only the parent is moved; the collider's own local position is unchanged, so noticing this
    // depends on its world position.
    holder->GetTransform().SetPosition({10, 0, 0});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), 100.0f)) << "its parent moved it away";
    // Centred at x = 10 and 30 wide, it now spans -5 to 25 and crosses the ray at x = 0. This is a
    // plain member write, so a frame is stepped before the result is expected.
    collider->size = {30, 1, 1};
    engine.Step(0.01f);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), 100.0f)) << "grown wide enough to reach";
    collider->isTrigger = true;
    engine.Step(0.01f);
    // The mask admits every layer, so only the trigger flag can hide it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), 100.0f, LayerMask::Everything(),
                                  QueryTriggerInteraction::Ignore))
        << "now a trigger";
}

// Each collider kind's own fields, written while it stands still, shape what the next frame's rays
// meet; writing a field back to what it was changes nothing.
TEST_F(QueriesTest, AFieldWrittenOnAnUnmovedColliderShapesTheNextFramesRays) {
    struct Case {
        const char* what;
        std::function<Collider*(GameObject*)> make;
        // Casts to the concrete type without a check, so it must fit what `make` in the same row
        // creates.
        std::function<void(Collider*)> write;
        float before; // distance from 3 m above the object's pivot down to its top
        float after;
    };
    // Distances are 3 minus the height of the top. A capsule 2 m high has its top at 1, giving
    // 2.0; laid along x its top is at its radius of 0.5, giving 2.5.
    const Case cases[] = {
        {"box size", [](GameObject* o) { return Box(o, Vector3::One()); },
         [](Collider* c) {
             static_cast<BoxCollider*>(c)->size = {1, 3, 1};
         },
         2.5f, 1.5f},
        {"box centre", [](GameObject* o) { return Box(o, Vector3::One()); },
         [](Collider* c) {
             static_cast<BoxCollider*>(c)->center = {0, 1, 0};
         },
         2.5f, 1.5f},
        {"sphere radius", [](GameObject* o) { return o->AddComponent<SphereCollider>(); },
         [](Collider* c) { static_cast<SphereCollider*>(c)->radius = 1.5f; }, 2.5f, 1.5f},
        {"sphere centre", [](GameObject* o) { return o->AddComponent<SphereCollider>(); },
         [](Collider* c) {
             static_cast<SphereCollider*>(c)->center = {0, -1, 0};
         },
         2.5f, 3.5f},
        {"capsule height", [](GameObject* o) { return o->AddComponent<CapsuleCollider>(); },
         [](Collider* c) { static_cast<CapsuleCollider*>(c)->height = 4.0f; }, 2.0f, 1.0f},
        {"capsule direction", [](GameObject* o) { return o->AddComponent<CapsuleCollider>(); },
         [](Collider* c) { static_cast<CapsuleCollider*>(c)->direction = CapsuleDirection::X; }, 2.0f, 2.5f},
        {"mesh", [](GameObject* o) { return o->AddComponent<MeshCollider>(); },
         [](Collider* c) { static_cast<MeshCollider*>(c)->mesh = PrimitiveMesh::Cylinder; }, 2.5f, 2.0f},
        {"controller centre", [](GameObject* o) { return o->AddComponent<CharacterController>(); },
         [](Collider* c) {
             static_cast<CharacterController*>(c)->center = {0, 1, 0};
         },
         2.0f, 1.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        GameObject* object = Object(c.what, {x, 0, 0});
        Collider* collider = c.make(object);
        const Vector3 above(x, 3, 0);
        x += 10.0f;
        RaycastHit hit;
        // The first step lets the world take in the collider as created, so the later write is a
        // change to something already placed.
        Step();
        ASSERT_TRUE(Physics::Raycast(above, Vector3::Down(), hit, 10.0f)) << c.what;
        EXPECT_NEAR(hit.distance, c.before, 0.01f) << c.what;
        // Nothing moves here: the transform stays put, so the new shape can only be noticed from
        // the field itself.
        c.write(collider);
        Step();
        ASSERT_TRUE(Physics::Raycast(above, Vector3::Down(), hit, 10.0f)) << c.what;
        EXPECT_NEAR(hit.distance, c.after, 0.01f) << c.what << ", written";
        // With nothing written since, another frame must keep the new shape and not fall back to
        // the old one.
        Step();
        ASSERT_TRUE(Physics::Raycast(above, Vector3::Down(), hit, 10.0f)) << c.what;
        EXPECT_NEAR(hit.distance, c.after, 0.01f) << c.what << ", a frame later";
    }
}

// Once the frame's world is up to date, a move makes the next query look again at what moved: a
// layer written with it counts, and a body the step moved or a static collider moved after the
// step is found at its new place.
TEST_F(QueriesTest, AMoveLaterInTheFrameIsSeenWithTheLayersWrittenSinceTheFirstQuery) {
    Floor();
    GameObject* wall = Object("Wall", {0, 1, 5});
    Box(wall, Vector3::One());
    GameObject* post = Object("Post", {3, 1, 5});
    Box(post, Vector3::One());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::Forward(), hit, 100.0f));
    EXPECT_EQ(hit.GetGameObject(), wall);

    // The layer is written without moving the wall. It is the post's move on the next line that
    // makes the following query look again, and by then the wall's new layer has to count.
    wall->SetLayer(ignoreRaycast);
    post->GetTransform().SetPosition({0, 1, 8});
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::Forward(), hit, 100.0f));
    EXPECT_EQ(hit.GetGameObject(), post) << "the wall left the rays' layers as the post moved behind it";
    // The post is centred at 8, so its near face is at 7.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

    Rigidbody* box = DynamicBox("Box", {0, 3, 0});
    engine.Step(0.02f);
    // Taken from the transform after the step, so the ray is compared with where the body really
    // went and not with a computed fall.
    const float top = box->GetTransform().GetPosition().y + 0.5f;
    EXPECT_LT(top, 3.5f) << "the step moved the box";
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down(), hit, 100.0f));
    EXPECT_EQ(hit.GetGameObject(), &box->GetGameObject());
    EXPECT_NEAR(hit.point.y, top, 1e-3f);
    // A static collider moved after the step, when the frame's world is already up to date; its
    // face is now at 5.5.
    post->GetTransform().SetPosition({0, 1, 6});
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::Forward(), hit, 100.0f));
    EXPECT_EQ(hit.GetGameObject(), post);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

namespace {

// A specialised transform, as an interface rectangle is.
class OwnTransform : public Transform {};

} // namespace

TEST_F(QueriesTest, AColliderFollowsTheSpecialisedTransformItsObjectTakes) {
    GameObject* box = Object("Box", {0, 0, 5});
    Box(box, Vector3::One());
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), 100.0f));
    // Adding this component replaces the object's transform, as the next check confirms. The
    // collider was already placed through the old one and has to switch over.
    auto* own = box->AddComponent<OwnTransform>();
    ASSERT_EQ(&box->GetTransform(), own);
    own->SetPosition({10, 0, 5});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), 100.0f)) << "moved away by the new one";
    engine.Step(0.01f); // the old transform is freed with the frame
    // Moved once more after that frame, so the collider must be following the new transform and
    // hold nothing of the old.
    own->SetPosition({0, 0, 5});
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), 100.0f)) << "back in front";
}

namespace {

// Casts at a trigger from a script's Update, which runs after the frame's physics step.
class TriggerProbe : public Behaviour {
public:
    // A raw pointer that Update follows without a check, so it must be set before the first step
    // and the object must outlive the probe.
    GameObject* zone = nullptr;
    bool found = false;
    void Update() override {
        const Vector3 at = zone->GetTransform().GetPosition();
        RaycastHit hit;
        // Starts 5 m to the side at the zone's own height, as the transform gives it. If the
        // physics side lagged behind the transform, a thin zone would be missed. The object is
        // compared only when the cast succeeds.
        found = Physics::Raycast(at + Vector3(-5, 0, 0), Vector3::Right(), hit, 10.0f,
                                 LayerMask::Everything(), QueryTriggerInteraction::Collide) &&
                hit.GetGameObject() == zone;
    }
};

} // namespace

TEST_F(QueriesTest, ATriggerRidingOnAFallingBodyIsFoundWhereTheStepLeftIt) {
    GameObject* crate = Object("Crate", {0, 10, 0});
    Box(crate, Vector3::One());
    Body(crate);
    GameObject* zone = Object("Zone", {0, 10, 3}, crate);
    // The ray runs through the middle, so a lag of more than 0.01 m misses it. At 0.02 s a step,
    // that happens once the fall is faster than 0.5 m/s.
    Box(zone, {1.0f, 0.02f, 1.0f})->isTrigger = true; // thinner than a step's fall
    auto* probe = Object("Probe", {0, 0, 0})->AddComponent<TriggerProbe>();
    probe->zone = zone;
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        // Checked every frame because the fall speeds up, and a one-step lag that is hidden at
        // first grows large enough to miss.
        ASSERT_TRUE(probe->found) << "frame " << frame << ", the zone at "
                                  << zone->GetTransform().GetPosition().y;
    }
    // Guards against passing with a crate that never fell: 0.8 s of falling has to bring the zone
    // down by more than 2 m.
    EXPECT_LT(zone->GetTransform().GetPosition().y, 8.0f) << "it fell with the crate";
}

// What a falling body carries besides its own solids is placed apart: a kinematic body and a
// character controller riding on it are found where the step left them too.
TEST_F(QueriesTest, WhatRidesOnAFallingBodyIsFoundWhereTheStepLeftIt) {
    const char* const riders[] = {"kinematic box", "controller"};
    float x = 0.0f;
    for (const char* what : riders) {
        GameObject* crate = Object(std::string("Crate under ") + what, {x, 10, 0});
        Box(crate, Vector3::One());
        Body(crate);
        GameObject* rider = Object(what, {x, 10, 3}, crate);
        if (std::string(what) == "controller") {
            rider->AddComponent<CharacterController>()->height = 1.0f;
        } else {
            Box(rider, {1.0f, 0.02f, 1.0f});
            // Kinematic and parented to the crate, the rider has a body of its own but moves only
            // because its parent's transform does.
            Body(rider, 1.0f, true);
        }
        auto* probe = Object(std::string("Probe for ") + what, {x, 0, 0})->AddComponent<TriggerProbe>();
        probe->zone = rider;
        x += 10.0f;
        for (int frame = 0; frame < 40; ++frame) {
            Step();
            ASSERT_TRUE(probe->found)
                << what << ", frame " << frame << ", at " << rider->GetTransform().GetPosition().y;
        }
        EXPECT_LT(rider->GetTransform().GetPosition().y, 8.0f) << what << " fell with the crate";
        // Both are destroyed before the next step because the probe holds a raw pointer to the
        // rider, the crate's child. That step then clears them away before the next case.
        Object::Destroy(crate);
        Object::Destroy(&probe->GetGameObject());
        Step();
    }
}

TEST_F(QueriesTest, CheckSphereAgainstAMaskIgnoringTriggers) {
    GameObject* floor = Floor();
    floor->SetLayer(ground);
    GameObject* zone = Object("Zone", {0, 3, 0});
    // Spans heights 2 to 4, well clear of the floor, so each probe position can touch only one of
    // the two.
    Box(zone, {2, 2, 2})->isTrigger = true;
    zone->SetLayer(ground);
    const LayerMask groundLayers = LayerMask::GetMask({"Ground"});
    struct Case {
        const char* what;
        Vector3 center;
        LayerMask mask;
        bool expected;
    };
    // With a radius of 0.5 and the floor's top at 0, a centre at 0.4 reaches down to -0.1 and
    // touches, while one at 0.6 stops at 0.1 and does not.
    const Case cases[] = {
        {"just above the floor, radius reaching into it", {0, 0.4f, 0}, groundLayers, true},
        {"clear of the floor", {0, 0.6f, 0}, groundLayers, false},
        {"in the trigger only", {0, 3, 0}, groundLayers, false},
        {"the floor on a layer not asked for", {0, 0.4f, 0}, LayerMask::GetMask({"Player"}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Physics::CheckSphere(c.center, 0.5f, c.mask, QueryTriggerInteraction::Ignore), c.expected)
            << c.what;
    }
    // The same place that gave false while ignoring triggers, which shows that the zone was within
    // reach and was left out by choice.
    EXPECT_TRUE(Physics::CheckSphere({0, 3, 0}, 0.5f, groundLayers, QueryTriggerInteraction::Collide));
}

TEST_F(QueriesTest, OverlapSphereListsEachColliderOnceInCreationOrder) {
    Floor();
    GameObject* a = Object("A", {0, 0.5f, 0});
    Box(a, Vector3::One());
    GameObject* b = Object("B", {1, 0.5f, 0});
    Box(b, Vector3::One());
    // Centred on the face the two boxes share and reaching down to -0.5, the sphere touches all
    // three solids; the size check then catches any listed twice.
    const std::vector<Collider*> found = Physics::OverlapSphere({0.5f, 0.5f, 0}, 1.0f);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->GetGameObject().GetName(), "Floor");
    EXPECT_EQ(found[1]->GetGameObject().GetName(), "A");
    EXPECT_EQ(found[2]->GetGameObject().GetName(), "B");
}

TEST_F(QueriesTest, SphereCastStopsWhereTheSphereTouches) {
    GameObject* wall = Object("Wall", {0, 0, 5});
    Box(wall, {4, 4, 1});
    // Surrounds the start, so the sphere begins overlapping it and must still travel on to the
    // wall.
    GameObject* around = Object("Around", {0, 0, 0});
    Box(around, Vector3::One());
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, Vector3::Forward(), hit, 10.0f));
    EXPECT_EQ(hit.GetGameObject()->GetName(), "Wall") << "what it starts in does not count";
    // The distance is how far the centre travels: the wall's face at 4.5 less the radius of 0.5.
    // The hit point is on the face itself.
    EXPECT_NEAR(hit.distance, 4.0f, 0.01f);
    EXPECT_NEAR(hit.point.z, 4.5f, 0.01f);
}

TEST_F(QueriesTest, AnEmptyWorldAndAZeroDirectionHitNothing) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::Zero(), hit)) << "a zero direction hits nothing";
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, Vector3::Forward()).empty());
}

} // namespace
