/*
 * Draws the world's shapes, their shadows and the particles. Prepare gathers the renderers to show
 * into an opaque and a transparent list, sorts them and renders the shadow map; Draw then goes
 * through those lists, opaque shapes first, transparent ones blended over them, particles last.
 * Prepare has to run before Draw with the same camera, since the lists hold its culling results
 * and plain pointers to renderers, which must stay alive in between. One mesh per primitive type
 * serves all shapes; size and place come from the model matrix.
 */
#include "engine/platform/internal/SceneDrawer.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/PrimitiveMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

// The surface shaders' vertex stage; SHADOW_TAPS as in the fragment stage below.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec4 uShapes; // blend shape weights 0..1
out vec3 vWorld;
invariant gl_Position;
#if SHADOW_TAPS > 0
// The light's view is a parallel projection, so the map's coordinates interpolate exactly.
uniform mat4 uShadowMatrix;
out vec3 vShadow;
#endif
void main() {
    vec3 p = aPosition;
    // Shape 0 squats, 1 stretches, 2 leans, 3 bulges round the middle.
    p.y *= 1.0 - 0.35 * uShapes.x;
    p.xz *= 1.0 + 0.2 * uShapes.x;
    p.y *= 1.0 + 0.3 * uShapes.y;
    p.xz *= 1.0 - 0.15 * uShapes.y;
    p.x += 0.3 * uShapes.z * p.y;
    p.xz *= 1.0 + 0.3 * uShapes.w * (1.0 - min(abs(p.y) * 2.0, 1.0));
    vec4 world = uModel * vec4(p, 1.0);
    vWorld = world.xyz;
#if SHADOW_TAPS > 0
    vShadow = (uShadowMatrix * world).xyz;
#endif
    gl_Position = uViewProjection * world;
}
)";

// The surface shader's body; the variants below put their switches in front of it. A software
// renderer runs both sides of a branch on a uniform, so each variant leaves out what it does not use.
const char* kMeshFragment = R"(
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uEye;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#if SHADOW_TAPS > 0
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowNormalOffset; // its 3 x 3 part: a normal to the shift of the map's coordinates
#endif
out vec4 oColor;

// How much of the light reaches this point: 1 in the open, 0 in full shadow (filtered taps; the
// map's border reads as open).
float Sunlit(vec3 n) {
#if SHADOW_TAPS > 0
    vec3 c = vShadow + mat3(uShadowNormalOffset) * n;
    c.z = min(c.z, 1.0);
    return 0.25 * (textureOffset(uShadowMap, c, ivec2(-1, -1)) + textureOffset(uShadowMap, c, ivec2(1, -1)) +
                   textureOffset(uShadowMap, c, ivec2(-1, 1)) + textureOffset(uShadowMap, c, ivec2(1, 1)));
#else
    return 1.0;
#endif
}

void main() {
#if UNLIT
    // Unlit surfaces (a ceiling, a window's daylight) skip the lighting and the shadow taps.
    oColor = vec4(uColor.rgb + uEmission, uColor.a);
#else
    vec3 c = cross(dFdx(vWorld), dFdy(vWorld));
    vec3 n = dot(c, c) > 1e-24 ? normalize(c) : vec3(0.0, 1.0, 0.0);
    if (dot(n, uEye - vWorld) < 0.0) n = -n;
    float direct = max(dot(n, uLightDirection), 0.0);
    direct *= Sunlit(n);
    vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uLightColor * direct;
    oColor = vec4(uColor.rgb * light + uEmission, uColor.a);
#endif
}
)";

/// One of the surface shaders' stages with its switches.
std::string MeshShader(const char* body, bool unlit, int shadowTaps) {
    // GLSL wants #version ahead of everything else, so the bodies carry none and the switches go
    // in between.
    return "#version 330 core\n#define UNLIT " + std::to_string(unlit ? 1 : 0) + "\n#define SHADOW_TAPS " +
           std::to_string(shadowTaps) + "\n" + body;
}

// Depth is written without any fragment output. The mesh vertex stage it is paired with declares
// its position invariant, so that this pass and the surface shaders agree on depth.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// vCorner runs from -1 to 1 over the square, so its length makes a round spot: full strength up to
// 0.55 of the radius, gone at 1 and in the square's corners.
const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 oColor;
void main() {
    float d = length(vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, d));
    if (a <= 0.003) discard;
    oColor = vec4(vColor.rgb, a);
}
)";

PrimitiveMesh ToMesh(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Box:
        return PrimitiveMesh::Cube;
    case PrimitiveType::Sphere:
        return PrimitiveMesh::Sphere;
    case PrimitiveType::Capsule:
        return PrimitiveMesh::Capsule;
    case PrimitiveType::Cylinder:
        return PrimitiveMesh::Cylinder;
    case PrimitiveType::Plane:
        return PrimitiveMesh::Plane;
    }
    return PrimitiveMesh::Cube;
}

/// A sphere round the renderer's shape in the world, blend shapes included.
void Bounds(const Renderer& r, Vector3& centre, float& radius) {
    // Half the diagonal of each primitive's unit mesh, by PrimitiveType.
    constexpr float kUnitRadius[] = {0.87f, 0.5f, 1.0f, 1.12f, 7.08f};
    constexpr float kBlendShapeGrowth = 1.6f;
    const Matrix4x4 m = r.GetTransform().GetLocalToWorldMatrix();
    float scale = 0.0f;
    for (int column = 0; column < 3; ++column) {
        // A column's length is the scale along one axis; the largest of the three keeps the sphere
        // round a stretched shape. A box scaled 2 x 1 x 3 gets 0.87 * 3 * 1.6 = 4.18.
        scale = std::max(scale, Vector3(m.At(0, column), m.At(1, column), m.At(2, column)).Magnitude());
    }
    centre = m.MultiplyPoint3x4(Vector3::Zero());
    // Indexed by the enumeration's numeric value, so a new primitive needs its entry in the table.
    radius = kUnitRadius[static_cast<std::size_t>(r.GetPrimitive())] * scale * kBlendShapeGrowth;
}

/// False when the sphere lies wholly outside what `viewProjection` sees (a loose test: it may keep
/// a sphere just outside a corner).
bool MaySee(const Matrix4x4& viewProjection, Vector3 centre, float radius) {
    const auto row = [&](int i) {
        return std::array<float, 4>{viewProjection.At(i, 0), viewProjection.At(i, 1), viewProjection.At(i, 2),
                                    viewProjection.At(i, 3)};
    };
    // A visible point has x, y and z between -w and w in clip space, so the last row plus or minus
    // each other row gives the six planes, facing inward.
    const std::array<float, 4> w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        const std::array<float, 4> a = row(axis);
        for (const float sign : {1.0f, -1.0f}) {
            const Vector3 normal(w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]);
            const float length = normal.Magnitude();
            // Dividing by the normal's length turns the value into a distance. With an identity
            // matrix, a centre at x = -3 lies at -2 from the plane x = -1: a radius of 1 is
            // outside, one of 2.5 still reaches in.
            if (length > 0.0f && (Vector3::Dot(normal, centre) + w[3] + sign * a[3]) / length < -radius) {
                return false;
            }
        }
    }
    return true;
}

Color Tint(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace

bool SceneDrawer::Initialize(std::string& error) {
    auto build = [](GlProgram& program, bool unlit, int shadowTaps, std::string& buildError) {
        return program.Build(MeshShader(kMeshVertex, unlit, shadowTaps).c_str(),
                             MeshShader(kMeshFragment, unlit, shadowTaps).c_str(), buildError);
    };
    // The lit variant without shadow taps is built in any case, for frames drawn without shadows.
    if (!build(litProgram, false, 0, error) || !build(unlitProgram, true, 0, error)) {
        return false;
    }
    if (!particleProgram.Build(kParticleVertex, kParticleFragment, error)) {
        return false;
    }
    std::string shadowError;
    hasShadowMap =
        build(shadowedProgram, false, 4, shadowError) &&
        depthProgram.Build(MeshShader(kMeshVertex, false, 0).c_str(), kDepthFragment, shadowError) &&
        shadowMap.Initialize(shadowError);
    if (!hasShadowMap) {
        Log::Warning("Drawing without shadows: " + shadowError);
    }

    for (std::size_t type = 0; type < meshes.size(); ++type) {
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        PrimitiveMeshes::Append(ToMesh(static_cast<PrimitiveType>(type)), Vector3::One(), Vector3::Zero(),
                                vertices, indices);
        meshes[type].Create({3});
        // Passes the vertices as one run of floats, which relies on Vector3 being exactly three of
        // them.
        meshes[type].SetVertices(&vertices.data()->x, vertices.size() * 3, false);
        meshes[type].SetIndices(indices);
    }
    particles.Create({3, 2, 4});
    return true;
}

void SceneDrawer::Prepare(const Camera& camera) {
    const Matrix4x4 viewProjection = camera.GetProjectionMatrix() * camera.GetWorldToCameraMatrix();
    const Vector3 eye = camera.GetTransform().GetPosition();
    opaque.clear();
    transparent.clear();
    for (Renderer* r : FindObjectsOfType<Renderer>()) {
        if (!r->IsVisible()) {
            continue;
        }
        const std::shared_ptr<Material>& material = r->GetSharedMaterial();
        // No material means plain white, lit and without emission.
        const Color color = material ? material->GetColor() : Color::White();
        // Fully transparent shapes leave here, so they cast no shadow either.
        if (color.a <= 0.0f) {
            continue;
        }
        const Color emission = material ? material->GetColor("_EmissionColor") : Color::Black();
        const bool unlit = material && material->GetShader().find("Unlit") != std::string::npos;
        Vector3 centre;
        float radius = 0.0f;
        Bounds(*r, centre, radius);
        // Shapes out of view stay in the list: one behind the camera can still throw its shadow
        // into the picture.
        const bool inView = MaySee(viewProjection, centre, radius);
        // Measured to the renderer's position, not to its nearest surface. An alpha of 0.999 or
        // more counts as opaque.
        const float distance = Vector3::Distance(r->GetTransform().GetPosition(), eye);
        (color.a < 0.999f ? transparent : opaque)
            .push_back({r, color, emission, centre, radius, distance, unlit, inView});
    }
    // Opaque shapes near to far (the lit ones first, to change shaders once), so that the depth
    // test spares the most work; transparent ones far to near over them.
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        // Lit at 9, unlit at 2 and lit at 4 come out as lit 4, lit 9, unlit 2.
        return a.unlit != b.unlit ? !a.unlit : a.distance < b.distance;
    });
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Kept for Draw, which picks the lit program by it. Only opaque shapes cast shadows, so
    // without any the map is not rendered.
    shadows = castShadows && hasShadowMap && !opaque.empty();
    if (shadows) {
        shadowMap.Begin(camera, lightDirection);
        const Matrix4x4& lightViewProjection = shadowMap.GetLightViewProjection();
        depthProgram.Use();
        depthProgram.Set("uViewProjection", lightViewProjection);
        for (const DrawItem& item : opaque) {
            // Culled against the light's view, not the camera's, whose result is in inView.
            if (item.renderer->castShadows && MaySee(lightViewProjection, item.centre, item.radius)) {
                DrawShape(depthProgram, *item.renderer);
            }
        }
        shadowMap.End();
    }
}

void SceneDrawer::Draw(const Camera& camera) {
    const Matrix4x4 viewProjection = camera.GetProjectionMatrix() * camera.GetWorldToCameraMatrix();
    const Vector3 eye = camera.GetTransform().GetPosition();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    GlProgram& lit = shadows ? shadowedProgram : litProgram;
    GlProgram* current = nullptr;
    // Uniforms belong to a program, so a switch sets the frame's values again. Asking for the
    // current program returns at once, which is where sorting lit before unlit pays off.
    auto use = [&](GlProgram& program) {
        if (current == &program) {
            return;
        }
        current = &program;
        program.Use();
        program.Set("uViewProjection", viewProjection);
        if (&program == &unlitProgram) {
            return;
        }
        program.Set("uEye", eye);
        // The shader takes the dot product with the normal as brightness, so the vector needs unit
        // length; it points from the surface towards the light.
        program.Set("uLightDirection", lightDirection.Normalized());
        program.Set("uLightColor", Vector3(lightColor.r, lightColor.g, lightColor.b));
        program.Set("uAmbient", Vector3(ambientColor.r, ambientColor.g, ambientColor.b));
        if (&program == &shadowedProgram) {
            program.Set("uShadowMap", 1);
            // Looked up a texel and a half off the surface, so that it does not shadow itself.
            const Matrix4x4 toMap = shadowMap.GetTextureMatrix();
            program.Set("uShadowMatrix", toMap);
            // The shader sends the unit normal through the 3 x 3 part: scaled in the world first,
            // then turned into map coordinates. A texel of 0.04 gives a shift of 0.06.
            program.Set("uShadowNormalOffset",
                        toMap * Matrix4x4::Scale(Vector3::One() * (shadowMap.GetTexelSize() * 1.5f)));
        }
    };
    glActiveTexture(GL_TEXTURE1);
    // Unit 1 matches the uShadowMap value set above. Unit 0 is made active again afterwards, so
    // later binds do not replace the map.
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap.GetTexture() : 0);
    glActiveTexture(GL_TEXTURE0);
    auto drawItems = [&](const std::vector<DrawItem>& items) {
        for (const DrawItem& item : items) {
            if (!item.inView) {
                continue;
            }
            use(item.unlit ? unlitProgram : lit);
            current->Set("uColor", item.color);
            current->Set("uEmission", Vector3(item.emission.r, item.emission.g, item.emission.b));
            DrawShape(*current, *item.renderer);
        }
    };
    glDepthMask(GL_TRUE);
    // Depth first: a software renderer shades every pixel that passes the depth test, so the
    // opaque shapes' depth is laid down alone and each pixel is then shaded once. With several
    // samples a pixel the depth pass costs more than the shading it saves.
    GLint samples = 0;
    // Counts the samples of the framebuffer the caller has bound, so the choice can differ between
    // the window and an offscreen target.
    glGetIntegerv(GL_SAMPLES, &samples);
    if (samples <= 1) {
        depthProgram.Use();
        depthProgram.Set("uViewProjection", viewProjection);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        for (const DrawItem& item : opaque) {
            if (item.inView) {
                DrawShape(depthProgram, *item.renderer);
            }
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The depth is settled now: GL_LEQUAL lets through the nearest surface, whose depth equals
        // the stored one, and rejects those behind it.
        glDepthMask(GL_FALSE);
    }
    drawItems(opaque);
    // Blending starts only after the opaque shapes, because each transparent one mixes with what
    // is already there.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawItems(transparent);
    DrawParticles(camera);
    // glClear obeys the depth mask, so leaving writes off would carry this frame's depth into the
    // next.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Needs `program` in use with its view matrix set, and adds what differs per shape. Surface and
// depth programs share the vertex stage, so either can be passed.
void SceneDrawer::DrawShape(GlProgram& program, const Renderer& r) {
    // Zeros leave the mesh as it is. They are sent for plain renderers too, because the uniform
    // would otherwise keep the last skinned shape's weights.
    float shapes[4] = {0, 0, 0, 0};
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&r)) {
        for (int i = 0; i < 4; ++i) {
            // Half the maximum weight gives 0.5; for shape 0 that lowers the height to 1 - 0.35 *
            // 0.5 = 0.825 of itself.
            shapes[i] = skinned->GetBlendShapeWeight(i) / SkinnedMeshRenderer::kMaxBlendShapeWeight;
        }
    }
    program.Set("uModel", r.GetTransform().GetLocalToWorldMatrix());
    program.Set("uShapes", shapes[0], shapes[1], shapes[2], shapes[3]);
    meshes[static_cast<std::size_t>(r.GetPrimitive())].DrawIndexed();
}

// Builds a square for each particle, spanned by the camera's right and up directions so that it
// faces the viewer. Blending and depth state come from Draw, and particles are not sorted: they
// mix in the order they are found.
void SceneDrawer::DrawParticles(const Camera& camera) {
    particleVertices.clear();
    const Transform& eye = camera.GetTransform();
    const Vector3 right = eye.GetRight();
    const Vector3 up = eye.GetUp();
    for (ParticleSystem* system : FindObjectsOfType<ParticleSystem>()) {
        for (const ParticleSystem::Particle& p : system->GetParticles()) {
            // Opacity falls with age: 1 second into a lifetime of 4 leaves 0.75. A lifetime of
            // zero gives 0 without dividing by it, and the fragment shader discards such pixels.
            const float life = p.lifetime > 0.0f ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
            const float half = p.size * 0.5f;
            const Color c = Tint(p.color, Color(1, 1, 1, life));
            // Two triangles a square. The same values place the vertex and tell the shader where
            // in the round spot it lies.
            const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
            for (const auto& k : corners) {
                const Vector3 at = p.position + right * (k[0] * half) + up * (k[1] * half);
                particleVertices.insert(particleVertices.end(),
                                        {at.x, at.y, at.z, k[0], k[1], c.r, c.g, c.b, c.a});
            }
        }
    }
    if (particleVertices.empty()) {
        return;
    }
    particleProgram.Use();
    particleProgram.Set("uViewProjection", camera.GetProjectionMatrix() * camera.GetWorldToCameraMatrix());
    particles.SetVertices(particleVertices.data(), particleVertices.size(), true);
    // Nine floats a vertex and six vertices a particle, so 10 particles are 540 floats and 60
    // vertices.
    particles.DrawTriangles(static_cast<int>(particleVertices.size() / 9));
}

} // namespace engine
