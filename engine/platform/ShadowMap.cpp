/*
 * Records scene depth as seen along a directional light into a square depth texture that shaders
 * sample through a comparison. Initialize has to succeed first. Each pass then runs Begin, the
 * caller's draws and End, because Begin redirects drawing to the depth framebuffer and End puts
 * back the target and viewport that Begin saved. GetTextureMatrix relies on the matrix computed by
 * the latest Begin.
 */
#include "engine/platform/internal/ShadowMap.h"

#include <GL/glcorearb.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace engine {

ShadowMap::~ShadowMap() {
    if (framebuffer != 0) {
        glDeleteFramebuffers(1, &framebuffer);
    }
    if (texture != 0) {
        glDeleteTextures(1, &texture);
    }
}

bool ShadowMap::Initialize(std::string& error) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Beyond the covered square nothing is in shadow.
    const float open[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, open);
    // Lookups return the result of "reference <= stored depth" rather than the depth itself, so
    // the border depth of 1.0 passes as lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // There is no colour attachment; naming one as draw or read buffer would leave the framebuffer
    // incomplete in OpenGL 3.3.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        error = "no depth texture to draw shadows into";
    }
    return complete;
}

void ShadowMap::Begin(const Camera& camera, Vector3 towardsLight) {
    const Transform& eye = camera.GetTransform();
    const Vector3 centre = eye.GetPosition() + eye.GetForward() * (kRadius * 0.6f);
    const Vector3 down = -towardsLight.Normalized();
    // LookRotation needs an up vector that is not parallel to the direction, so a nearly vertical
    // light, such as down = (0, -1, 0), uses Forward instead.
    const Vector3 up = std::fabs(down.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
    // The view sits at the origin and turns only with the light, which keeps the texel grid used
    // for rounding below fixed while the camera moves.
    const Matrix4x4 view = Matrix4x4::LookFrom(Vector3::Zero(), Quaternion::LookRotation(down, up));
    // Whole texels only, so that the shadows do not crawl as the camera moves.
    const float texel = GetTexelSize();
    Vector3 middle = view.MultiplyPoint3x4(centre);
    middle.x = std::round(middle.x / texel) * texel;
    middle.y = std::round(middle.y / texel) * texel;
    constexpr float kDepth = 40.0f;
    lightViewProjection = Matrix4x4::Orthographic(middle.x - kRadius, middle.x + kRadius, middle.y - kRadius,
                                                  middle.y + kRadius, middle.z - kDepth, middle.z + kDepth) *
                          view;

    glGetIntegerv(GL_VIEWPORT, savedViewport);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &savedFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, kSize, kSize);
    // glClear obeys the depth mask, so a mask left off by earlier drawing would keep the old
    // depths.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // A slope-scaled offset keeps lit faces from shadowing themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
}

void ShadowMap::End() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(savedFramebuffer));
    glViewport(savedViewport[0], savedViewport[1], savedViewport[2], savedViewport[3]);
}

// Takes world positions to texture space: clip -1 becomes -1 * 0.5 + 0.5 = 0 and clip 1 becomes 1,
// for depth as well.
Matrix4x4 ShadowMap::GetTextureMatrix() const {
    return Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f}) *
           lightViewProjection;
}

} // namespace engine
