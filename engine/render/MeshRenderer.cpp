/*
 * Registers the mesh renderer type under Renderer, adding no fields of its own.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

CATGAME_REGISTER_TYPE(MeshRenderer, Renderer) {}

} // namespace engine
