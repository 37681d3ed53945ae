#include "engine/navigation/NavMeshStatic.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

void NavMeshStatic::OnAttached() {
    // The mesh has to exist when the scene finishes loading, or nothing bakes.
    if (Engine::HasCurrent()) {
        NavMesh::Current();
    }
}

CATGAME_REGISTER_TYPE(NavMeshStatic, Component) {
    type.Field("walkable", &NavMeshStatic::walkable);
}

} // namespace engine
