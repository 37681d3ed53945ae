#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/platform/internal/GlProgram.h"
#include "engine/platform/internal/GlVertexArray.h"
#include "engine/platform/internal/ShadowMap.h"

namespace engine {

class Camera;
class Renderer;

/// Draws the world as a camera sees it: every visible renderer's primitive in its material's main
/// colour plus its "_EmissionColor", lit by one directional light, which opaque shapes shadow, and an
/// ambient light (flat shaded; a material whose shader name contains "Unlit" is not lit); transparent
/// materials after the opaque ones, far to near; blend shapes as simple changes of the shape; then every
/// particle as a small disc facing the camera. Needs a current GL context.
class SceneDrawer {
public:
    /// Towards the light: from above, a little from the front left.
    Vector3 lightDirection{0.35f, 1.0f, -0.45f};
    Color lightColor{0.52f, 0.50f, 0.47f, 1.0f};
    Color ambientColor{0.40f, 0.41f, 0.44f, 1.0f};
    /// Opaque shapes shadow what lies below them from the light (where the driver can).
    bool castShadows = true;

    SceneDrawer() = default;
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    bool Initialize(std::string& error);
    /// Gathers what `camera` is to draw and draws the shadow map. Call it before the frame's
    /// target is bound and cleared: a software renderer then need not finish the clear apart.
    void Prepare(const Camera& camera);
    /// The renderers gathered by Prepare() and the particles through `camera`, into the bound
    /// framebuffer.
    void Draw(const Camera& camera);

private:
    void DrawParticles(const Camera& camera);
    /// The renderer's primitive with its pose and blend shapes through `program`.
    void DrawShape(GlProgram& program, const Renderer& r);

    struct DrawItem {
        Renderer* renderer;
        Color color;
        Color emission;
        Vector3 centre; // of a sphere round the shape
        float radius;
        float distance; // from the camera
        bool unlit;
        bool inView; // false only when wholly outside the camera's view
    };

    GlProgram litProgram;      // without shadows
    GlProgram shadowedProgram; // lit, with the shadow map's taps
    GlProgram unlitProgram;
    GlProgram particleProgram;
    GlProgram depthProgram;
    ShadowMap shadowMap;
    bool hasShadowMap = false;
    bool shadows = false;                // this frame's, drawn by Prepare()
    std::array<GlVertexArray, 5> meshes; // by PrimitiveType
    GlVertexArray particles;
    std::vector<float> particleVertices;
    std::vector<DrawItem> opaque; // kept from frame to frame for their storage
    std::vector<DrawItem> transparent;
};

} // namespace engine
