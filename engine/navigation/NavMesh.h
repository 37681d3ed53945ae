#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshEdge.h"
#include "engine/navigation/internal/NavMeshGraph.h"
#include "engine/navigation/NavMeshSourceGeometry.h"
#include "engine/navigation/NavMeshTriangulation.h"

namespace engine {

/// The navigation mesh of the current scene and the agents walking it. When a scene loads it is
/// baked from the colliders of objects marked navigation-static (NavMeshStatic on the object or an
/// ancestor); in Phase::Navigation every active, enabled NavMeshAgent moves, in hierarchy order.
class NavMesh : public Subsystem {
public:
    /// Build settings start from the engine's project settings (agent radius, height, climb, slope).
    NavMesh();
    ~NavMesh() override;

    /// The current engine's navigation mesh (created on first use).
    static NavMesh& Current();

    const NavMeshBuildSettings& GetBuildSettings() const { return buildSettings; }
    /// Used by the next bake.
    void SetBuildSettings(const NavMeshBuildSettings& settings) { buildSettings = settings; }

    /// Replaces the mesh with one baked from `source`. On failure the mesh is left empty, the error
    /// is logged and kept (GetLastError). With a `scene` name and a data folder, the baked data is
    /// kept in <dataDir>/cache and used again while the scene's geometry and settings stay the same.
    bool Bake(const NavMeshSourceGeometry& source, std::string_view scene = {});
    /// Bakes from the navigation-static colliders of every loaded object. With none, the mesh is
    /// simply empty (no error).
    bool BakeScene(std::string_view scene = {});
    void Clear();
    [[nodiscard]] bool IsBaked() const { return graph.IsLoaded(); }
    [[nodiscard]] int GetPolygonCount() const { return graph.GetPolygonCount(); }
    [[nodiscard]] const std::string& GetLastError() const { return lastError; }
    /// Changes with every bake or clear; agents re-bind when it does.
    [[nodiscard]] std::uint64_t GetVersion() const { return version; }
    /// The settings the current mesh was baked with.
    [[nodiscard]] const NavMeshBuildSettings& GetBakedSettings() const { return bakedSettings; }

    /// The mesh point nearest to `point` within `maxDistance` (straight-line). False, leaving `hit`
    /// alone, when there is none (or no mesh).
    bool SamplePosition(Vector3 point, float maxDistance, Vector3& hit) const;
    /// Half extents (m) of the box in which a path's ends and agents' destinations are looked for
    /// when they lie off the mesh.
    static constexpr Vector3 kProjectionExtents{1.0f, 2.0f, 1.0f};

    /// Corners of the shortest walk from `from` to `to` (both taken to the nearest mesh point
    /// within kProjectionExtents), ending at `to` or at the reachable point nearest it.
    bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const;

    /// Debug view: every polygon edge once, in world space, to draw as lines over the floor.
    [[nodiscard]] std::vector<NavMeshEdge> GetDebugEdges() const { return graph.GetEdges(); }
    [[nodiscard]] NavMeshTriangulation GetTriangulation() const { return graph.GetTriangulation(); }
    /// The searches agents use.
    [[nodiscard]] const NavMeshGraph& GetGraph() const { return graph; }

    void OnPhase(Phase phase, float dt) override;
    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloaded(Scene& scene) override;

private:
    NavMeshBuildSettings buildSettings;
    NavMeshBuildSettings bakedSettings;
    NavMeshGraph graph;
    std::string lastError;
    std::string cacheFolder; // "": every scene is baked
    std::uint64_t version = 0;
};

} // namespace engine
