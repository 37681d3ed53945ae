#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// Draws its object's primitive with its material.
class MeshRenderer : public Renderer {};

} // namespace engine
