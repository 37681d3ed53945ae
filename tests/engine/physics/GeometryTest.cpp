/*
 * Checks the shapes behind the colliders at three levels: the triangles generated for the
 * primitives, the scaled geometry a collider derives from its fields and transform, and the
 * reading of those fields from parsed values. The triangle tests append into plain vertex and
 * index lists and pass them to one shared checker for winding and edges. The later tests use a
 * fixture that keeps an engine alive while objects, layers and registered types are looked up. No
 * test here steps the engine, so what is checked is computed directly from the current fields.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "engine/core/ValueReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PrimitiveMesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Every triangle faces away from the solid's centre, and the surface is closed: each edge is
// shared by exactly two triangles, once in each direction.
void ExpectOutwardAndClosed(const std::vector<Vector3>& v, const std::vector<int>& idx, Vector3 inside,
                            bool closed, const char* what) {
    // An ASSERT in a void helper returns from the helper alone, so the calling test carries on
    // after this failure. The check comes first because the loop below reads indices in threes.
    ASSERT_EQ(idx.size() % 3, 0u) << what;
    // Keys are directed: (from, to) and (to, from) count as different edges, which is what lets
    // the final loop tell a properly joined neighbour from a flipped one.
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const Vector3 a = v[static_cast<std::size_t>(idx[t])], b = v[static_cast<std::size_t>(idx[t + 1])],
                      c = v[static_cast<std::size_t>(idx[t + 2])];
        // The length is twice the triangle's area, so a zero length means repeated or collinear
        // corners. The direction follows the order a, b, c, so swapping two indices flips it.
        const Vector3 normal = Vector3::Cross(b - a, c - a);
        EXPECT_GT(normal.Magnitude(), 0.0f) << what << ": degenerate triangle " << t / 3;
        // Compares the normal with the line from the inside point to the triangle's centroid. This
        // works for convex solids with `inside` strictly within them; a point on a face would give
        // a dot product of zero there.
        EXPECT_GT(Vector3::Dot(normal, (a + b + c) / 3.0f - inside), 0.0f)
            << what << ": triangle " << t / 3 << " faces in";
        // The modulo closes the loop: a triangle 4, 7, 9 records (4,7), (7,9) and (9,4).
        for (int e = 0; e < 3; ++e)
            ++edges[{idx[t + static_cast<std::size_t>(e)], idx[t + static_cast<std::size_t>((e + 1) % 3)]}];
    }
    // Faces with vertices of their own meet in space but not by index, so their edges would look
    // open here although the surface has no gap.
    if (!closed)
        return;
    for (const auto& [edge, count] : edges) {
        // A directed edge seen twice means a duplicated triangle or a neighbour wound the other
        // way.
        EXPECT_EQ(count, 1) << what;
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << what << ": open edge";
    }
}

TEST(PrimitiveMeshTest, EveryPrimitiveFacesOutward) {
    const PrimitiveMesh meshes[] = {PrimitiveMesh::Cube, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule,
                                    PrimitiveMesh::Cylinder};
    for (PrimitiveMesh mesh : meshes) {
        std::vector<Vector3> v;
        std::vector<int> idx;
        // The unequal sizes and the offset show that neither disturbs the winding. The offset is
        // also the inside point handed to the checker.
        PrimitiveMeshes::Append(mesh, {1, 2, 3}, {5, 0, 0}, v, idx);
        // The round ones share their vertices, so their edges pair up.
        ExpectOutwardAndClosed(v, idx, {5, 0, 0}, mesh != PrimitiveMesh::Cube, "primitive");
        // Asked of the cube as well: being closed describes the surface, not whether its faces
        // share vertices.
        EXPECT_TRUE(PrimitiveMeshes::IsClosed(mesh));
    }
    std::vector<Vector3> v;
    std::vector<int> idx;
    PrimitiveMeshes::Append(PrimitiveMesh::Plane, Vector3::One(), Vector3::Zero(), v, idx);
    ASSERT_EQ(idx.size(), 6u);
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const Vector3 a = v[static_cast<std::size_t>(idx[t])], b = v[static_cast<std::size_t>(idx[t + 1])],
                      c = v[static_cast<std::size_t>(idx[t + 2])];
        // An open sheet has no inside point to compare with, so the sign of the normal's y stands
        // in for the outward test.
        EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0.0f) << "the plane faces up";
    }
    EXPECT_FALSE(PrimitiveMeshes::IsClosed(PrimitiveMesh::Plane));
}

TEST(PrimitiveMeshTest, CapsulesOnEachAxisAreClosedAndOutward) {
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<Vector3> v;
        std::vector<int> idx;
        v.push_back({9, 9, 9}); // indices count from the size on entry
        PrimitiveMeshes::AppendCapsule(0.5f, 1.0f, axis, {1, 1, 1}, v, idx);
        // Drops the seeded vertex and shifts each index down by one, so the checker gets lists
        // that start at zero. An index that ignored the seed would be off by one here.
        const std::vector<Vector3> own(v.begin() + 1, v.end());
        std::vector<int> ownIdx;
        for (int i : idx)
            ownIdx.push_back(i - 1);
        ExpectOutwardAndClosed(own, ownIdx, {1, 1, 1}, true, "capsule");
        float reach = 0.0f;
        // Reads x, y and z as three consecutive floats, so `axis` picks the component; this relies
        // on the layout of Vector3. Subtracting 1 removes the centre, leaving 1.0 + 0.5 = 1.5 at
        // the tips.
        for (std::size_t i = 1; i < v.size(); ++i)
            reach = std::max(reach, std::fabs((&v[i].x)[axis] - 1.0f));
        EXPECT_NEAR(reach, 1.5f, 1e-4f) << "it reaches its half length plus its radius along axis " << axis;
    }
}

TEST(PrimitiveMeshTest, BoxIsClosed) {
    std::vector<Vector3> v;
    std::vector<int> idx;
    PrimitiveMeshes::AppendBox({1, 2, 3}, Vector3::Zero(), v, idx);
    // Six faces of two triangles, three indices each.
    EXPECT_EQ(idx.size(), 36u);
    ExpectOutwardAndClosed(v, idx, Vector3::Zero(), false, "box");
}

class ColliderGeometryTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(ColliderGeometryTest, ScaleSizesEveryKind) {
    GameObject* o = GameObject::Create("O");
    o->GetTransform().SetLocalScale({2, 3, -1});
    auto* box = o->AddComponent<BoxCollider>();
    box->center = {0, 1, 0};
    // The centre is scaled too: y = 1 * 3 = 3. The unit size gives half extents 0.5 * 2, 0.5 * 3
    // and 0.5 * |-1|.
    ColliderGeometry g = box->GetGeometry();
    EXPECT_EQ(g.center, Vector3(0, 3, 0));
    EXPECT_EQ(g.halfExtents, Vector3(1, 1.5f, 0.5f)) << "a negative scale still gives a positive size";
    g = o->AddComponent<SphereCollider>()->GetGeometry();
    EXPECT_FLOAT_EQ(g.radius, 1.5f) << "the largest axis";
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->direction = CapsuleDirection::X;
    // Lying along x, the length takes the x scale, 2 * 2 = 4, and the radius the larger of the
    // other two, 0.5 * 3 = 1.5. The half segment is what remains between the hemispheres: 4 / 2 -
    // 1.5 = 0.5.
    g = capsule->GetGeometry();
    EXPECT_EQ(g.axis, 0);
    EXPECT_FLOAT_EQ(g.radius, 1.5f);
    EXPECT_FLOAT_EQ(g.height, 4.0f);
    EXPECT_FLOAT_EQ(g.CapsuleHalfSegment(), 0.5f);
    // Scaled, this is only 1.0, less than twice the radius of 1.5, so the height is raised to 3.0.
    capsule->height = 0.5f;
    EXPECT_FLOAT_EQ(capsule->GetGeometry().height, 3.0f) << "never shorter than its two hemispheres";
}

TEST_F(ColliderGeometryTest, WorldTrianglesFollowTheTransform) {
    GameObject* o = GameObject::Create("Shelf");
    o->GetTransform().SetPosition({10, 0, 0});
    o->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {4, 1, 2};
    box->center = {0, 0.5f, 0};
    // The lists start with one vertex and one triangle to prove that appending keeps them and
    // numbers the new vertices from 1.
    std::vector<Vector3> v{{0, 0, 0}};
    std::vector<int> idx{0, 0, 0};
    box->AppendWorldTriangles(v, idx);
    ASSERT_EQ(idx.size(), 3u + 36u);
    Vector3 lo = v[1], hi = v[1];
    for (std::size_t i = 1; i < v.size(); ++i) {
        lo = Vector3::Min(lo, v[i]);
        hi = Vector3::Max(hi, v[i]);
    }
    // The quarter turn swaps the horizontal sizes: depth 2 gives x = 10 - 1 to 10 + 1, and width 4
    // gives z from -2 to 2.
    EXPECT_NEAR(lo.x, 9.0f, 1e-4f);
    EXPECT_NEAR(hi.x, 11.0f, 1e-4f) << "turned a quarter: its 2 m depth now runs along x";
    EXPECT_NEAR(lo.z, -2.0f, 1e-4f);
    EXPECT_NEAR(lo.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hi.y, 1.0f, 1e-4f);
    for (std::size_t i = 3; i < idx.size(); ++i)
        EXPECT_GE(idx[i], 1);
    const std::vector<Vector3> world(v.begin() + 1, v.end());
    std::vector<int> local;
    for (std::size_t i = 3; i < idx.size(); ++i)
        local.push_back(idx[i] - 1);
    ExpectOutwardAndClosed(world, local, {10, 0.5f, 0}, false, "world box");
}

TEST_F(ColliderGeometryTest, VolumesOfTheKinds) {
    ColliderGeometry g;
    g.kind = ColliderShapeKind::Box;
    g.halfExtents = {1, 2, 0.5f};
    // Full sides are twice the half extents: 2 * 4 * 1 = 8.
    EXPECT_FLOAT_EQ(g.Volume(), 8.0f);
    g.kind = ColliderShapeKind::Capsule;
    g.radius = 1.0f;
    g.height = 4.0f;
    // The height includes both caps: a whole sphere of 4/3 pi plus a cylinder of length 4 - 2 = 2,
    // which is 2 pi.
    EXPECT_NEAR(g.Volume(), 4.18879f + 6.28319f, 1e-3f);
    g.kind = ColliderShapeKind::Mesh;
    g.mesh = PrimitiveMesh::Plane;
    EXPECT_EQ(g.Volume(), 0.0f);
}

TEST_F(ColliderGeometryTest, LayerMasksReadFromNumbersNamesAndLists) {
    struct Case {
        const char* json;
        bool ok;
        std::uint32_t bits;
    };
    // Expected bits are built from looked-up layer numbers, so the cases do not depend on which
    // numbers the settings give these names.
    const int ground = engine.GetSettings().NameToLayer("Ground");
    const int player = engine.GetSettings().NameToLayer("Player");
    const Case cases[] = {
        {"5", true, 5u},
        {"-1", true, 0xFFFFFFFFu},
        {"\"Ground\"", true, 1u << ground},
        {"[\"Ground\", \"Player\"]", true, (1u << ground) | (1u << player)},
        {"[]", true, 0u},
        {"\"NoSuchLayer\"", false, 0u},
        {"[\"Ground\", 3]", false, 0u},
        {"1.5", false, 0u},
        {"true", false, 0u},
    };
    for (const Case& c : cases) {
        std::optional<Value> v = Value::Parse(c.json);
        ASSERT_TRUE(v) << c.json;
        ReadContext ctx;
        // Starts from a value that no successful case expects, so a read that reports success
        // without writing the mask fails, even for the empty list that must give 0.
        LayerMask mask(7u);
        EXPECT_EQ(ReadValue(*v, mask, ctx), c.ok) << c.json;
        if (c.ok) {
            EXPECT_EQ(mask.value, c.bits) << c.json;
        } else {
            // A refused value must also say why; the context is new for each case, so an earlier
            // error cannot satisfy this.
            EXPECT_FALSE(ctx.GetError().empty()) << c.json;
        }
    }
    EXPECT_EQ(LayerMask::DefaultRaycastLayers().value,
              ~(1u << engine.GetSettings().NameToLayer("Ignore Raycast")));
}

TEST_F(ColliderGeometryTest, ComponentsAndTheirFieldsAreRegistered) {
    struct Case {
        const char* type;
        std::vector<const char*> fields;
    };
    // The lists name fields that must be found by name; a type may have others without failing the
    // test.
    const Case cases[] = {
        {"BoxCollider", {"center", "size", "isTrigger", "friction", "bounciness", "enabled"}},
        {"SphereCollider", {"center", "radius", "isTrigger"}},
        {"CapsuleCollider", {"center", "radius", "height", "direction"}},
        {"MeshCollider", {"mesh", "convex"}},
        {"Rigidbody", {"mass", "drag", "angularDrag", "useGravity", "isKinematic"}},
        {"CharacterController", {"radius", "height", "center", "skinWidth", "stepOffset", "slopeLimit"}},
        {"HingeJoint", {"connectedBody", "anchor", "axis", "useLimits", "minAngle", "maxAngle"}},
        {"ConeTwistJoint", {"connectedBody", "swingAxis", "swing1Limit", "swing2Limit", "twistLimit"}},
    };
    for (const Case& c : cases) {
        const TypeInfo* type = TypeRegistry::Find(c.type);
        // Stops before the null pointer is used when a type is not registered.
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_TRUE(type->CanCreate()) << c.type;
        for (const char* field : c.fields)
            EXPECT_NE(type->FindField(field), nullptr) << c.type << "." << field;
    }
    EXPECT_TRUE(TypeRegistry::Find("CharacterController")->IsA("Collider"));
    EXPECT_FALSE(TypeRegistry::Find("Collider")->CanCreate()) << "the base is abstract";
}

TEST_F(ColliderGeometryTest, SceneValuesSetTheFields) {
    GameObject* o = GameObject::Create("Box");
    auto* box = o->AddComponent<BoxCollider>();
    const TypeInfo* type = TypeRegistry::Find("BoxCollider");
    ReadContext ctx;
    // The parse result is dereferenced unchecked because the literal is well formed. The field
    // writes into the component passed to it, so the test can read the plain member afterwards.
    ASSERT_TRUE(type->FindField("size")->Read(*box, *Value::Parse("[1, 2, 3]"), ctx)) << ctx.GetError();
    ASSERT_TRUE(type->FindField("isTrigger")->Read(*box, Value(true), ctx));
    EXPECT_EQ(box->size, Vector3(1, 2, 3));
    EXPECT_TRUE(box->IsTrigger());
    auto* mesh = o->AddComponent<MeshCollider>();
    ASSERT_TRUE(TypeRegistry::Find("MeshCollider")->FindField("mesh")->Read(*mesh, Value("Cylinder"), ctx));
    EXPECT_EQ(mesh->mesh, PrimitiveMesh::Cylinder);
    // A name that matches no primitive makes the read return false.
    EXPECT_FALSE(TypeRegistry::Find("MeshCollider")->FindField("mesh")->Read(*mesh, Value("Teapot"), ctx));
}

} // namespace
