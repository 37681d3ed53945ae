/*
 * Builds triangle lists for six standard shapes, and for boxes and capsules of a given size, by
 * appending to the caller's vertex and index vectors. Round shapes go through AppendRevolved,
 * which sweeps a profile of radius and height points round an axis; flat faces go through
 * AppendQuad, which picks the winding from a wanted outward direction. Both number their indices
 * from the vertex count they find, so several shapes can be gathered in one pair of vectors.
 * Nothing is cleared and no state is kept between calls.
 */
#include "engine/physics/PrimitiveMesh.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Sides of each round shape. The last side joins back to the ring's first vertex, so no seam
// vertex is doubled.
constexpr int kSegments = 12;

struct ProfilePoint {
    float radius;
    float y;
};

// Turns an axis-y shape so that y lands on `axis`; only cyclic swaps, so windings stay outward.
Vector3 OnAxis(Vector3 v, int axis) {
    // With axis 0, (0, 1, 0) becomes (1, 0, 0). Swapping just two components would mirror the
    // shape and turn its triangles inside out.
    if (axis == 0)
        return {v.y, v.z, v.x};
    if (axis == 2)
        return {v.z, v.x, v.y};
    return v;
}

// Sweeps a bottom-to-top profile round the y axis. A point of radius 0 is a pole (one vertex).
void AppendRevolved(const std::vector<ProfilePoint>& profile, Vector3 scale, Vector3 offset, int axis,
                    std::vector<Vector3>& vertices, std::vector<int>& indices) {
    std::vector<int> ringStart;
    std::vector<bool> pole;
    for (const ProfilePoint& p : profile) {
        ringStart.push_back(static_cast<int>(vertices.size()));
        const bool isPole = p.radius <= 0.0f;
        pole.push_back(isPole);
        const int count = isPole ? 1 : kSegments;
        for (int j = 0; j < count; ++j) {
            const float angle = 2.0f * Mathf::kPi * static_cast<float>(j) / kSegments;
            const Vector3 local{p.radius * std::cos(angle), p.y, p.radius * std::sin(angle)};
            // Scale acts in the shape's own frame, before the turn; offset is added after it, in
            // the final frame.
            vertices.push_back(OnAxis(Vector3::Scale(local, scale), axis) + offset);
        }
    }
    // Wraps j, so at(ring, 12) is the ring's first vertex; on a pole every j gives its single
    // vertex.
    auto at = [&](std::size_t ring, int j) {
        return pole[ring] ? ringStart[ring] : ringStart[ring] + j % kSegments;
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        if (pole[i] && pole[i + 1])
            continue;
        for (int j = 0; j < kSegments; ++j) {
            const int a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            // a and b lie on the lower ring, d and c above them. At an upper pole c and d are one
            // vertex, so this triangle would have no area; the test below does the same for a and
            // b at a lower pole. A band between two full rings gives 24 triangles, one that
            // touches a pole 12.
            if (!pole[i + 1])
                indices.insert(indices.end(), {a, d, c});
            if (!pole[i])
                indices.insert(indices.end(), {a, c, b});
        }
    }
}

// A flat quad a-b-c-d, wound so that its normal points along `outward`.
void AppendQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward, std::vector<Vector3>& vertices,
                std::vector<int>& indices) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    // The corners may go round either way. For the unit plane, b - a is (10, 0, 0) and c - a is
    // (10, 0, 10), whose cross product (0, -100, 0) points against up, so the second order is
    // used.
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) >= 0.0f) {
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    } else {
        indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
}

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

} // namespace

void PrimitiveMeshes::AppendBox(Vector3 h, Vector3 offset, std::vector<Vector3>& vertices,
                                std::vector<int>& indices) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            // Four corners of the face `side` on `axis`, going round it.
            Vector3 corners[4];
            const float us[4] = {-1, 1, 1, -1};
            const float vs[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                // The face is laid out with its side on y, then turned. Half extents are applied
                // after the turn, so each one scales its own final axis. Faces share no vertices:
                // a box adds 24 vertices and 36 indices.
                const Vector3 unit = OnAxis({us[k], side, vs[k]}, axis);
                corners[k] = Vector3::Scale(unit, h) + offset;
            }
            const Vector3 outward = OnAxis({0.0f, side, 0.0f}, axis);
            AppendQuad(corners[0], corners[1], corners[2], corners[3], outward, vertices, indices);
        }
    }
}

void PrimitiveMeshes::AppendCapsule(float radius, float halfSegment, int axis, Vector3 offset,
                                    std::vector<Vector3>& vertices, std::vector<int>& indices) {
    std::vector<ProfilePoint> profile;
    constexpr int kRings = 3; // per hemisphere, pole excluded
    for (int i = 0; i <= kRings; ++i) {
        const float angle = -0.5f * Mathf::kPi + 0.5f * Mathf::kPi * static_cast<float>(i) / kRings;
        profile.push_back({radius * std::cos(angle), -halfSegment + radius * std::sin(angle)});
    }
    // This loop starts with a full-radius ring again, at +halfSegment. The band between it and the
    // last ring of the lower hemisphere is the straight wall.
    for (int i = 0; i <= kRings; ++i) {
        const float angle = 0.5f * Mathf::kPi * static_cast<float>(i) / kRings;
        profile.push_back({radius * std::cos(angle), halfSegment + radius * std::sin(angle)});
    }
    // The cosine of a rounded quarter turn need not be exactly 0, and a tiny positive radius would
    // make a ring of 12 nearly equal vertices instead of a pole.
    profile.front().radius = 0.0f;
    profile.back().radius = 0.0f;
    AppendRevolved(profile, Vector3::One(), offset, axis, vertices, indices);
}

void PrimitiveMeshes::Append(PrimitiveMesh mesh, Vector3 scale, Vector3 offset,
                             std::vector<Vector3>& vertices, std::vector<int>& indices) {
    // The shapes are symmetric about their centre, so dropping the signs keeps their outline,
    // while a negative factor could mirror the revolved ones and reverse their winding.
    const Vector3 s = Abs(scale);
    switch (mesh) {
    case PrimitiveMesh::Cube:
        AppendBox(s * 0.5f, offset, vertices, indices);
        return;
    case PrimitiveMesh::Sphere: {
        std::vector<ProfilePoint> profile;
        constexpr int kRings = 6;
        for (int i = 0; i <= kRings; ++i) {
            const float angle = -0.5f * Mathf::kPi + Mathf::kPi * static_cast<float>(i) / kRings;
            profile.push_back({0.5f * std::cos(angle), 0.5f * std::sin(angle)});
        }
        profile.front().radius = 0.0f;
        profile.back().radius = 0.0f;
        AppendRevolved(profile, s, offset, 1, vertices, indices);
        return;
    }
    case PrimitiveMesh::Capsule: {
        // Scaled like the primitive: the hemispheres follow x and z, the length follows y.
        std::vector<Vector3> local;
        // AppendCapsule takes a single radius, so the capsule is built at unit scale in its own
        // vectors and stretched afterwards. Its indices start from 0 there and need the caller's
        // vertex count added, read before the first push.
        std::vector<int> localIndices;
        AppendCapsule(0.5f, 0.5f, 1, Vector3::Zero(), local, localIndices);
        const int base = static_cast<int>(vertices.size());
        for (Vector3 v : local)
            vertices.push_back(Vector3::Scale(v, s) + offset);
        for (int i : localIndices)
            indices.push_back(base + i);
        return;
    }
    case PrimitiveMesh::Cylinder:
        // Each pole has the same height as the rim next to it, which makes the caps flat. Caps and
        // wall share the rim vertices.
        AppendRevolved({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, s, offset, 1, vertices,
                       indices);
        return;
    case PrimitiveMesh::Plane:
        AppendQuad(Vector3{-5 * s.x, 0, -5 * s.z} + offset, Vector3{5 * s.x, 0, -5 * s.z} + offset,
                   Vector3{5 * s.x, 0, 5 * s.z} + offset, Vector3{-5 * s.x, 0, 5 * s.z} + offset,
                   Vector3::Up(), vertices, indices);
        return;
    case PrimitiveMesh::Quad:
        AppendQuad(Vector3{-0.5f * s.x, -0.5f * s.y, 0} + offset,
                   Vector3{0.5f * s.x, -0.5f * s.y, 0} + offset, Vector3{0.5f * s.x, 0.5f * s.y, 0} + offset,
                   Vector3{-0.5f * s.x, 0.5f * s.y, 0} + offset, Vector3::Back(), vertices, indices);
        return;
    }
}

bool PrimitiveMeshes::IsClosed(PrimitiveMesh mesh) {
    return mesh != PrimitiveMesh::Plane && mesh != PrimitiveMesh::Quad;
}

} // namespace engine
