/*
 * Owns the walkable mesh of the loaded scene and runs its agents. Loading a scene collects source
 * geometry, then takes baked data from the cache or bakes it, and loads that into the graph which
 * the position and path queries search. Unloading empties the graph. Each clear raises a version
 * number, so holders of older mesh locations can tell that they are stale.
 */
#include "engine/navigation/NavMesh.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/internal/NavMeshBakeCache.h"
#include "engine/navigation/internal/NavMeshBaker.h"
#include "engine/navigation/internal/NavMeshSceneSource.h"

namespace engine {

NavMesh::NavMesh() {
    // Without a current engine the build settings keep their defaults and the cache folder stays
    // empty, so nothing is cached.
    if (Engine::HasCurrent()) {
        const Settings& settings = Engine::Current().GetSettings();
        buildSettings.agentRadius = settings.navAgentRadius;
        buildSettings.agentHeight = settings.navAgentHeight;
        buildSettings.agentClimb = settings.navAgentClimb;
        buildSettings.agentSlope = settings.navAgentSlope;
        if (!settings.dataDir.empty())
            cacheFolder = (std::filesystem::path(settings.dataDir) / "cache").string();
    }
}

NavMesh::~NavMesh() = default;

NavMesh& NavMesh::Current() {
    return Engine::Current().GetSubsystem<NavMesh>();
}

bool NavMesh::Bake(const NavMeshSourceGeometry& source, std::string_view scene) {
    // Clearing first means a failed bake leaves an empty mesh, not the previous scene's, and drops
    // the old error.
    Clear();
    const NavMeshBakeCache cache(scene.empty() ? std::string() : cacheFolder);
    // Key 0 stands for no caching: both the lookup and the store below are skipped. Otherwise the
    // key depends on geometry and settings, so a change in either leads to a new bake.
    const std::uint64_t key =
        cache.PathOf(scene).empty() ? 0 : NavMeshBakeCache::KeyOf(source, buildSettings);
    std::string error;
    std::vector<unsigned char> data = key != 0 ? cache.Find(scene, key) : std::vector<unsigned char>();
    // Cached data that does not load is treated like a miss and baked again.
    if (data.empty() || !graph.Load(data, error)) {
        if (!NavMeshBaker::Bake(source, buildSettings, data, error) || !graph.Load(data, error)) {
            lastError = error;
            Log::Error(error);
            return false;
        }
        // The mesh is already loaded at this point, so a failed store costs only a new bake next
        // time and is logged as a warning.
        if (key != 0 && !cache.Store(scene, key, data, error))
            Log::Warning("the navigation mesh of \"" + std::string(scene) +
                         "\" was not kept for the next start (" + error + ")");
    }
    bakedSettings = buildSettings;
    return true;
}

bool NavMesh::BakeScene(std::string_view scene) {
    NavMeshSourceGeometry source;
    // Returns false with an empty lastError, which is how OnSceneLoaded tells a scene without
    // navigation geometry from a failed bake.
    if (NavMeshSceneSource::Collect(source) == 0) {
        Clear();
        return false;
    }
    return Bake(source, scene);
}

void NavMesh::Clear() {
    graph.Clear();
    lastError.clear();
    ++version;
}

bool NavMesh::SamplePosition(Vector3 point, float maxDistance, Vector3& hit) const {
    // Written as a negation so that NaN is rejected along with negative distances.
    if (!(maxDistance >= 0.0f)) {
        return false;
    }
    const std::optional<NavMeshLocation> found =
        graph.FindNearest(point, {maxDistance, maxDistance, maxDistance});
    // The search covers a box, whose corners lie farther away than maxDistance: with 1 m they are
    // about 1.73 m off. This test cuts it down to a sphere.
    if (!found || Vector3::Distance(found->position, point) > maxDistance) {
        return false;
    }
    hit = found->position;
    return true;
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
    // Emptied before the searches, so no corners of an earlier path remain when an end cannot be
    // placed on the mesh.
    corners.clear();
    const std::optional<NavMeshLocation> start = graph.FindNearest(from, kProjectionExtents);
    const std::optional<NavMeshLocation> end = graph.FindNearest(to, kProjectionExtents);
    return start && end && graph.FindCorners(*start, *end, corners);
}

void NavMesh::OnPhase(Phase phase, float dt) {
    if (phase != Phase::Navigation) {
        return;
    }
    for (NavMeshAgent* agent : FindObjectsOfType<NavMeshAgent>()) {
        // Tested at each agent's turn, so one that an earlier step destroyed or disabled is
        // skipped.
        if (!agent->IsDestroyed() && agent->IsActiveAndEnabled()) {
            agent->Step(*this, dt);
        }
    }
}

void NavMesh::OnSceneLoaded(Scene& scene) {
    if (!BakeScene(scene.GetName()) && !lastError.empty()) {
        SceneManager::ReportLoadError("scene \"" + scene.GetName() +
                                      "\": the navigation mesh could not be baked (" + lastError + ")");
    }
}

void NavMesh::OnSceneUnloaded(Scene& /*scene*/) {
    Clear();
}

} // namespace engine
