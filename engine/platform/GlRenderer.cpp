/*
 * Draws a frame in two layers: the world, straight into the window or into a smaller offscreen
 * target that is then stretched over it, and the interface on top at the window's full size. Draw
 * works out the world's size, lets the scene drawer prepare its lists and shadows, binds the
 * target, clears, draws and copies. The offscreen target lives across frames and is made anew when
 * its size changes. Initialize comes before the first Draw, and the GL context has to be current,
 * on destruction too.
 */
#include "engine/platform/internal/GlRenderer.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/internal/InterfaceDrawer.h"
#include "engine/platform/internal/NavMeshDrawer.h"
#include "engine/platform/internal/SceneDrawer.h"
#include "engine/render/Camera.h"

namespace engine {

GlRenderer::GlRenderer()
    : scene(std::make_unique<SceneDrawer>()), interfaceDrawer(std::make_unique<InterfaceDrawer>()),
      navigationDrawer(std::make_unique<NavMeshDrawer>()) {}

namespace {

// Windows up to 1280 x 720 pixels have the world drawn at their own size. Larger ones have it drawn
// at 1152 x 648 pixels, three fifths of 1920 x 1080 each way, and stretched: in a software renderer
// 1280 x 720 stretched to 1920 x 1080 held under 60 frames a second.
constexpr double kFullSizePixels = 1280.0 * 720.0;
constexpr double kWorldPixels = 1152.0 * 648.0;

} // namespace

GlRenderer::~GlRenderer() {
    ReleaseWorldTarget();
}

// Zeroing the names marks the target as absent, so a second call does nothing and the next
// BindWorldTarget builds a new one.
void GlRenderer::ReleaseWorldTarget() {
    if (worldFramebuffer != 0) {
        glDeleteFramebuffers(1, &worldFramebuffer);
        glDeleteRenderbuffers(1, &worldColor);
        glDeleteRenderbuffers(1, &worldDepth);
    }
    worldFramebuffer = worldColor = worldDepth = 0;
    worldWidth = worldHeight = 0;
}

void GlRenderer::BindWorldTarget(int width, int height) {
    // Storage keeps the size it was allocated with, so a different size drops the target and the
    // block below makes another.
    if (worldFramebuffer != 0 && (width != worldWidth || height != worldHeight)) {
        ReleaseWorldTarget();
    }
    if (worldFramebuffer == 0) {
        glGenFramebuffers(1, &worldFramebuffer);
        glGenRenderbuffers(1, &worldColor);
        glGenRenderbuffers(1, &worldDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, worldColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, worldDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, worldFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, worldColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, worldDepth);
        worldWidth = width;
        worldHeight = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, worldFramebuffer);
}

bool GlRenderer::Initialize(std::string& error) {
    return scene->Initialize(error) && interfaceDrawer->Initialize(error) &&
           navigationDrawer->Initialize(error);
}

void GlRenderer::Draw(int width, int height) {
    const double pixels = static_cast<double>(width) * static_cast<double>(height);
    // The root turns a ratio of areas into one of sides, which keeps the window's shape. At 1920 x
    // 1080 it is sqrt(746496 / 2073600) = 0.6, hence 1152 x 648; at 2560 x 1440 it is 0.45, again
    // 1152 x 648.
    const double scale = pixels > kFullSizePixels ? std::sqrt(kWorldPixels / pixels) : 1.0;
    const int drawWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int drawHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
    const bool reduced = drawWidth != width || drawHeight != height;
    const Camera* camera = Camera::GetRendering();
    // Preparing may render the shadow map, so it comes before the framebuffer and viewport for the
    // world are set.
    if (camera != nullptr) {
        scene->Prepare(*camera);
    }
    if (reduced) {
        BindWorldTarget(drawWidth, drawHeight);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, drawWidth, drawHeight);
    const Color background = camera != nullptr ? camera->backgroundColor : Color::Black();
    glClearColor(background.r, background.g, background.b, 1.0f);
    // glClear leaves depth alone while depth writes are off, so they are switched on first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera != nullptr) {
        scene->Draw(*camera);
        if (showNavigation) {
            navigationDrawer->Draw(*camera);
        }
    }
    if (reduced) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, worldFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Only colour is copied, since the interface does not test depth.
        glBlitFramebuffer(0, 0, drawWidth, drawHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
    }
    interfaceDrawer->Draw(width, height);
}

std::vector<std::uint8_t> GlRenderer::ReadPixels(int width, int height) const {
    // Four bytes a pixel, the bottom row first as GL delivers them. The casts widen before the
    // product, which could overflow an int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (pixels.empty()) {
        return pixels;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The back buffer holds the drawn frame until the buffers are swapped, so the read belongs
    // before the swap.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace engine
