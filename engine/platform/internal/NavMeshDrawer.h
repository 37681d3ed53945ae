#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/internal/GlProgram.h"
#include "engine/platform/internal/GlVertexArray.h"

namespace engine {

class Camera;

/// A developer's view of the navigation mesh: every polygon edge as a line just above the floor,
/// the outline (walls, carved furniture) bright and the inner edges faint. The lines are fetched
/// again only when the mesh is baked anew. Needs a current GL context.
class NavMeshDrawer {
public:
    /// Metres the lines float above the walkable surface.
    static constexpr float kLift = 0.02f;

    bool Initialize(std::string& error);
    /// The current engine's navigation mesh through `camera`; nothing when there is none.
    void Draw(const Camera& camera);

private:
    GlProgram program;
    GlVertexArray lines;
    std::vector<float> vertices;
    std::uint64_t drawnVersion = 0;
    bool hasLines = false;
};

} // namespace engine
