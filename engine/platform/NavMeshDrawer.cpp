/*
 * Draws the navigation mesh's edges as lines over the scene, strong at the boundary and faint
 * inside. The vertices are rebuilt only when the mesh's version changes; otherwise Draw reuses the
 * buffer it has and only the camera's matrix is new.
 */
#include "engine/platform/internal/NavMeshDrawer.h"

#include <GL/glcorearb.h>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() {
    oColor = vColor;
}
)";

constexpr Color kOutline{0.2f, 1.0f, 1.0f, 0.95f};
constexpr Color kInner{0.2f, 1.0f, 1.0f, 0.35f};

} // namespace

bool NavMeshDrawer::Initialize(std::string& error) {
    if (!program.Build(kVertex, kFragment, error)) {
        return false;
    }
    lines.Create({3, 4});
    return true;
}

void NavMeshDrawer::Draw(const Camera& camera) {
    const NavMesh* mesh = Engine::Current().FindSubsystem<NavMesh>();
    if (mesh == nullptr) {
        return;
    }
    if (!hasLines || mesh->GetVersion() != drawnVersion) {
        vertices.clear();
        for (const NavMeshEdge& e : mesh->GetDebugEdges()) {
            const Color c = e.boundary ? kOutline : kInner;
            for (const Vector3 p : {e.start, e.end}) {
                // Shifted by kLift in height, so that the lines do not coincide with a floor at
                // the mesh's level.
                vertices.insert(vertices.end(), {p.x, p.y + kLift, p.z, c.r, c.g, c.b, c.a});
            }
        }
        lines.SetVertices(vertices.data(), vertices.size(), false);
        drawnVersion = mesh->GetVersion();
        // Set for a mesh without edges too, so that it is not rebuilt every frame.
        hasLines = true;
    }
    if (vertices.empty()) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    // Nearer surfaces hide the lines, but the lines leave no depth themselves. Writes come back on
    // at the end because glClear obeys this mask.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program.Use();
    program.Set("uViewProjection", camera.GetProjectionMatrix() * camera.GetWorldToCameraMatrix());
    // Seven floats a vertex and two vertices an edge: 10 edges are 140 floats and 20 vertices.
    lines.DrawLines(static_cast<int>(vertices.size() / 7));
    glDepthMask(GL_TRUE);
}

} // namespace engine
