#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class InterfaceDrawer;
class NavMeshDrawer;
class SceneDrawer;

/// The OpenGL back-end of rendering: clears to the main camera's background colour, draws the world
/// through the main camera, then the interface on top. Needs the window's context current.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Builds shaders and meshes. False with `error` set.
    bool Initialize(std::string& error);
    /// The current engine's frame into the back buffer (width x height pixels). Above 1280 x 720
    /// pixels the world is drawn at as many pixels as 1152 x 648 and stretched to fit (a software renderer
    /// could not keep up otherwise); the interface is always drawn at the full size.
    void Draw(int width, int height);
    /// The back buffer as RGBA bytes, rows bottom-up; read it before the buffers are swapped.
    std::vector<std::uint8_t> ReadPixels(int width, int height) const;

    /// The developer's view of the navigation mesh over the world (off at first).
    void SetShowNavigation(bool show) { showNavigation = show; }
    bool IsShowingNavigation() const { return showNavigation; }

private:
    // Binds the framebuffer the world is drawn into at `width` x `height` pixels, made or resized.
    void BindWorldTarget(int width, int height);
    void ReleaseWorldTarget();

    std::unique_ptr<SceneDrawer> scene;
    std::unique_ptr<InterfaceDrawer> interfaceDrawer;
    std::unique_ptr<NavMeshDrawer> navigationDrawer;
    bool showNavigation = false;
    unsigned worldFramebuffer = 0;
    unsigned worldColor = 0;
    unsigned worldDepth = 0;
    int worldWidth = 0;
    int worldHeight = 0;
};

} // namespace engine
