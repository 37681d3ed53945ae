/*
 * Feeds each static collider's world triangles into the geometry as one walkable surface or one
 * obstacle, as its marker says.
 */
#include "engine/navigation/internal/NavMeshSceneSource.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshStatic.h"
#include "engine/physics/Collider.h"

namespace engine {

int NavMeshSceneSource::Collect(NavMeshSourceGeometry& out) {
    int added = 0;
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    for (Collider* collider : FindObjectsOfType<Collider>()) {
        const NavMeshStatic* marker = collider->GetComponentInParent<NavMeshStatic>();
        // A collider with a body moves (a thrown pan, a swinging door): it is not static.
        if (marker == nullptr || !collider->IsEnabled() || collider->IsTrigger() ||
            collider->GetAttachedRigidbody() != nullptr) {
            continue;
        }
        // Emptied for each collider because one AddObstacle call makes one hull: two crates added
        // together would have the gap between them carved out too.
        vertices.clear();
        indices.clear();
        collider->AppendWorldTriangles(vertices, indices);
        const bool ok =
            marker->walkable ? out.AddWalkable(vertices, indices) : out.AddObstacle(vertices, indices);
        // Colliders that are rejected or give no triangles are not counted.
        added += ok && !indices.empty() ? 1 : 0;
    }
    return added;
}

} // namespace engine
