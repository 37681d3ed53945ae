#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/platform/internal/FontAtlas.h"
#include "engine/platform/internal/GlProgram.h"
#include "engine/platform/internal/GlVertexArray.h"

namespace engine {

class Icon;
class Image;
class Text;

/// Draws the interface over the world: root canvases in the interface's order, each one's
/// graphics in hierarchy order (later on top). Images are rectangles in their colour times their
/// material's main colour; an image whose material has a "_Multiplier" property (or the shader
/// "UI/EyeClose") is the eye-closing overlay: two eyelids in that colour close over the view as the
/// multiplier goes from 0 (open) to 1 (shut). Texts are set in DejaVu Sans. Needs a current GL context.
class InterfaceDrawer {
public:
    InterfaceDrawer() = default;
    ~InterfaceDrawer();
    InterfaceDrawer(const InterfaceDrawer&) = delete;
    InterfaceDrawer& operator=(const InterfaceDrawer&) = delete;

    /// False only when the shaders fail; a missing font is reported once and texts are left out.
    bool Initialize(std::string& error, const std::string& fontPath = FontAtlas::kDefaultFontPath);
    /// The current engine's interface onto a width x height pixel framebuffer.
    void Draw(int width, int height);

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float mode, param; // 0 flat, 1 text, 2 eyelids (param: how far shut)
    };
    using Corners = std::array<Vector2, 4>; // bottom-left, top-left, top-right, bottom-right

    void AddImage(const Image& image, const Corners& at);
    void AddText(const Text& text, const Corners& at);
    /// The eye overlay, `shut` 0 (open) to 1, drawn only where it covers anything.
    void AddEyelids(const Corners& at, Color color, float shut);
    void AddIcon(const Icon& icon, const Corners& at, Color tint);
    /// A convex polygon in screen pixels, grown outwards by `grow` pixels.
    void AddConvex(const std::vector<Vector2>& points, float grow, Color color);
    void AddQuad(const Corners& at, const std::array<Vector2, 4>& uv, Color color, float mode, float param);
    void UseTexture(unsigned int texture);
    void Flush();
    unsigned int FontTexture(int pixelSize);

    GlProgram program;
    GlVertexArray quads;
    unsigned int whiteTexture = 0;
    unsigned int boundTexture = 0;
    std::vector<Vertex> batch;
    FontAtlas font;
    std::vector<std::pair<int, unsigned int>> fontTextures; // pixel size -> texture
    std::vector<FontAtlas::Quad> glyphs;
    int screenWidth = 0;
    int screenHeight = 0;
};

} // namespace engine
