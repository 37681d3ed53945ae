#pragma once

namespace engine {

/// The agent size a navigation mesh is baked for, and the voxel grid Recast rasterises into.
struct NavMeshBuildSettings {
    float agentRadius = 0.3f;    ///< m: the mesh keeps this far from walls and obstacles
    float agentHeight = 1.8f;    ///< m: head room an agent needs
    float agentClimb = 0.4f;     ///< m: highest step an agent walks up or down
    float agentSlope = 45.0f;    ///< degrees: steepest walkable surface
    float cellSize = 0.0f;       ///< m, horizontal voxel size; 0 picks agentRadius / 3
    float cellHeight = 0.0f;     ///< m, vertical voxel size; 0 picks cellSize / 2
    float minRegionArea = 0.25f; ///< m²: isolated walkable patches smaller than this are dropped

    [[nodiscard]] float ResolvedCellSize() const { return cellSize > 0.0f ? cellSize : agentRadius / 3.0f; }
    [[nodiscard]] float ResolvedCellHeight() const {
        return cellHeight > 0.0f ? cellHeight : ResolvedCellSize() * 0.5f;
    }
};

} // namespace engine
