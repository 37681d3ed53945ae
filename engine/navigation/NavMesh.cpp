#include "engine/navigation/NavMesh.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/internal/NavMeshBaker.h"
#include "engine/navigation/internal/NavMeshSceneSource.h"

namespace engine {

NavMesh::NavMesh() {
    if (Engine::HasCurrent()) {
        const Settings& settings = Engine::Current().GetSettings();
        buildSettings.agentRadius = settings.navAgentRadius;
        buildSettings.agentHeight = settings.navAgentHeight;
        buildSettings.agentClimb = settings.navAgentClimb;
        buildSettings.agentSlope = settings.navAgentSlope;
    }
}

NavMesh::~NavMesh() = default;

NavMesh& NavMesh::Current() {
    return Engine::Current().GetSubsystem<NavMesh>();
}

bool NavMesh::Bake(const NavMeshSourceGeometry& source) {
    Clear();
    std::vector<unsigned char> data;
    std::string error;
    if (!NavMeshBaker::Bake(source, buildSettings, data, error) || !graph.Load(data, error)) {
        lastError = error;
        Log::Error(error);
        return false;
    }
    bakedSettings = buildSettings;
    return true;
}

bool NavMesh::BakeScene() {
    NavMeshSourceGeometry source;
    if (NavMeshSceneSource::Collect(source) == 0) {
        Clear();
        return false;
    }
    return Bake(source);
}

void NavMesh::Clear() {
    graph.Clear();
    lastError.clear();
    ++version;
}

bool NavMesh::SamplePosition(Vector3 point, float maxDistance, Vector3& hit) const {
    if (!(maxDistance >= 0.0f)) {
        return false;
    }
    const std::optional<NavMeshLocation> found =
        graph.FindNearest(point, {maxDistance, maxDistance, maxDistance});
    if (!found || Vector3::Distance(found->position, point) > maxDistance) {
        return false;
    }
    hit = found->position;
    return true;
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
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
        if (!agent->IsDestroyed() && agent->IsActiveAndEnabled()) {
            agent->Step(*this, dt);
        }
    }
}

void NavMesh::OnSceneLoaded(Scene& scene) {
    if (!BakeScene() && !lastError.empty()) {
        SceneManager::ReportLoadError("scene \"" + scene.GetName() +
                                      "\": the navigation mesh could not be baked (" + lastError + ")");
    }
}

void NavMesh::OnSceneUnloaded(Scene& /*scene*/) {
    Clear();
}

} // namespace engine
