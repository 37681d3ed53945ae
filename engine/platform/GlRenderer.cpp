#include "engine/platform/internal/GlRenderer.h"

#include <GL/glcorearb.h>

#include "engine/platform/internal/InterfaceDrawer.h"
#include "engine/platform/internal/NavMeshDrawer.h"
#include "engine/platform/internal/SceneDrawer.h"
#include "engine/render/Camera.h"

namespace engine {

GlRenderer::GlRenderer()
    : scene(std::make_unique<SceneDrawer>()), interfaceDrawer(std::make_unique<InterfaceDrawer>()),
      navigationDrawer(std::make_unique<NavMeshDrawer>()) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::Initialize(std::string& error) {
    return scene->Initialize(error) && interfaceDrawer->Initialize(error) &&
           navigationDrawer->Initialize(error);
}

void GlRenderer::Draw(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    const Camera* camera = Camera::GetRendering();
    const Color background = camera != nullptr ? camera->backgroundColor : Color::Black();
    glClearColor(background.r, background.g, background.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera != nullptr) {
        scene->Draw(*camera);
        if (showNavigation) {
            navigationDrawer->Draw(*camera);
        }
    }
    interfaceDrawer->Draw(width, height);
}

std::vector<std::uint8_t> GlRenderer::ReadPixels(int width, int height) const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (pixels.empty()) {
        return pixels;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace engine
