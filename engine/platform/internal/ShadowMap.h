#pragma once

#include <string>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;

/// Depth of the world as the directional light sees it, over a square of the ground around where
/// the camera looks, so that the scene drawer can leave shadowed surfaces to the ambient light.
/// Needs a current GL context.
class ShadowMap {
public:
    static constexpr int kSize = 1024;
    /// Metres from the middle of the covered square to its sides.
    static constexpr float kRadius = 9.0f;

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// False with `error` set when the driver has no depth texture to draw into.
    bool Initialize(std::string& error);
    /// Binds the depth target for the area `camera` looks at, lit from `towardsLight`; draw the
    /// shadow casters with GetLightViewProjection(), then End().
    void Begin(const Camera& camera, Vector3 towardsLight);
    /// Back to the window's framebuffer and viewport.
    void End();

    /// World to the light's clip space.
    const Matrix4x4& GetLightViewProjection() const { return lightViewProjection; }
    /// World to the map's texture coordinates and depth, all in [0, 1].
    Matrix4x4 GetTextureMatrix() const;
    unsigned int GetTexture() const { return texture; }
    /// Metres one texel of the map covers.
    float GetTexelSize() const { return 2.0f * kRadius / static_cast<float>(kSize); }

private:
    unsigned int framebuffer = 0;
    unsigned int texture = 0;
    int savedViewport[4] = {0, 0, 0, 0};
    int savedFramebuffer = 0; // where the frame is drawn, bound again after the shadow pass
    Matrix4x4 lightViewProjection;
};

} // namespace engine
