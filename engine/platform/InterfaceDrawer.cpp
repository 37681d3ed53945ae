/*
 * Draws the user interface over the finished frame as triangles in screen pixels. Draw updates the
 * layout, projects each graphic's corners and turns images, icons and texts into vertices of one
 * shared batch, which goes to the GPU when the texture changes and at the end. A mode carried by
 * each vertex lets one shader fill flat shapes, glyphs and the eyelid overlay. There is no depth
 * test, so the order of canvases and graphics decides what covers what. Initialize has to succeed
 * before the first Draw.
 */
#include "engine/platform/internal/InterfaceDrawer.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Pixels become clip coordinates from -1 to 1: x = 480 on a screen 1920 wide gives 480 / 1920 * 2
// - 1 = -0.5.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition; // pixels from the bottom-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The mode is a float, so the tests sit halfway between its values 0, 1 and 2. Glyphs take their
// coverage from the texture's red channel; eyelids keep their colour outside the ellipse and fade
// to nothing inside it, over a thin edge.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vMode;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    vec4 c = vColor;
    if (vMode.x > 1.5) {
        // Eyelids: the view is an ellipse that flattens to a line as the overlay shuts.
        vec2 p = vUv * 2.0 - 1.0;
        float open = 1.0 - clamp(vMode.y, 0.0, 1.0);
        float halfHeight = 1.6 * open; // kEyeOpenHalfHeight
        float inside = halfHeight <= 0.0 ? 2.0 : (p.x * p.x) / 2.56 + (p.y * p.y) / (halfHeight * halfHeight);
        float edge = max(fwidth(inside), 1e-4);
        c.a *= smoothstep(1.0 - edge, 1.0 + edge, inside);
    } else if (vMode.x > 0.5) {
        c.a *= texture(uTexture, vUv).r;
    }
    if (c.a <= 0.002) discard;
    oColor = c;
}
)";

constexpr float kFlat = 0.0f;
constexpr float kGlyph = 1.0f;
constexpr float kEyelids = 2.0f;
// The eyelids' open ellipse in halves of the rectangle (1.6 x 1.6 when wide open), as in the shader.
constexpr float kEyeOpenHalfWidth = 1.6f;
// The shader holds 1.6 for this and 2.56, the square, for the width; they have to change together.
constexpr float kEyeOpenHalfHeight = 1.6f;

Color Tint(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

/// Where a point of the rectangle (u, v in [0, 1] from its bottom-left) lands on the screen.
Vector2 OnRect(const std::array<Vector2, 4>& c, float u, float v) {
    // The corners run bottom-left, top-left, top-right, bottom-right. Going along the bottom and
    // top edges by u and then between them by v also works for a tilted rectangle.
    return Lerp(Lerp(c[0], c[3], u), Lerp(c[1], c[2], u), v);
}

/// The graphic's rectangle in screen pixels; false when it is not on screen (behind the camera,
/// no camera for a world canvas).
bool ScreenCorners(const Graphic& graphic, std::array<Vector2, 4>& out) {
    const RectTransform* rect = graphic.GetRectTransform();
    const Canvas* canvas = graphic.GetCanvas();
    if (rect == nullptr || canvas == nullptr) {
        return false;
    }
    const Canvas* root = canvas->GetRootCanvas();
    const std::array<Vector3, 4> world = rect->GetWorldCorners();
    // Without a camera, a canvas that is not in the world has its corners in screen pixels
    // already.
    const bool overlay =
        root->renderMode != CanvasRenderMode::WorldSpace && root->GetWorldCamera() == nullptr;
    if (overlay) {
        for (std::size_t i = 0; i < 4; ++i) {
            out[i] = {world[i].x, world[i].y};
        }
        return true;
    }
    const Camera* camera =
        root->GetWorldCamera() != nullptr ? root->GetWorldCamera() : Camera::GetRendering();
    if (camera == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector3 s = camera->WorldToScreenPoint(world[i]);
        // One corner too close to the camera or behind it drops the whole graphic; nothing is
        // clipped.
        if (s.z <= camera->nearClipPlane * 0.5f) {
            return false;
        }
        out[i] = {s.x, s.y};
    }
    return true;
}

bool IsEyeOverlay(const Material& material) {
    return material.HasProperty("_Multiplier") || material.GetShader() == "UI/EyeClose";
}

} // namespace

InterfaceDrawer::~InterfaceDrawer() {
    if (whiteTexture != 0) {
        glDeleteTextures(1, &whiteTexture);
    }
    for (const auto& [size, texture] : fontTextures) {
        glDeleteTextures(1, &texture);
    }
}

bool InterfaceDrawer::Initialize(std::string& error, const std::string& fontPath) {
    if (!program.Build(kVertex, kFragment, error)) {
        return false;
    }
    // Position, texture coordinates, colour, then mode and parameter: the ten floats of a Vertex,
    // at the shader's locations 0 to 3.
    quads.Create({2, 2, 4, 2});

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    std::string fontError;
    // A missing font is only a warning: AddText checks IsLoaded, and the rest of the interface
    // still draws.
    if (!font.Load(fontPath, fontError)) {
        Log::Warning("Interface texts are not drawn: " + fontError);
    }
    return true;
}

unsigned int InterfaceDrawer::FontTexture(int pixelSize) {
    const FontAtlas::Page& page = font.GetPage(pixelSize);
    for (const auto& [size, texture] : fontTextures) {
        // Keyed by the size the page reports, so requests served by the same page share one
        // texture.
        if (size == page.pixelSize) {
            return texture;
        }
    }
    unsigned int texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows hold one byte a pixel; GL's default alignment of 4 would misread a page whose width is
    // not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.width, page.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 page.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    fontTextures.emplace_back(page.pixelSize, texture);
    return texture;
}

void InterfaceDrawer::Draw(int width, int height) {
    auto* ui = Engine::Current().FindSubsystem<InterfaceSystem>();
    if (ui == nullptr || width <= 0 || height <= 0) {
        return;
    }
    screenWidth = width;
    screenHeight = height;
    // The corners read below come from the layout, so it is brought up to date first.
    ui->UpdateLayout();

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that an opaque target stays opaque: half alpha over 1 gives
    // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.Use();
    program.Set("uScreen", Vector2(static_cast<float>(width), static_cast<float>(height)));
    program.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    // Textures may have been bound elsewhere since the last frame, so the remembered name is
    // dropped and the next call really binds.
    boundTexture = 0;
    UseTexture(whiteTexture);

    for (Canvas* root : ui->GetRootCanvases()) {
        for (Graphic* g : InterfaceSystem::GetGraphics(*root)) {
            Corners at;
            if (!ScreenCorners(*g, at)) {
                continue;
            }
            if (const auto* image = dynamic_cast<const Image*>(g)) {
                AddImage(*image, at);
            } else if (const auto* text = dynamic_cast<const Text*>(g)) {
                AddText(*text, at);
            }
        }
    }
    Flush();
    glBindVertexArray(0);
    // With writes left off, a later glClear would skip the depth buffer.
    glDepthMask(GL_TRUE);
}

void InterfaceDrawer::UseTexture(unsigned int texture) {
    if (texture == boundTexture) {
        return;
    }
    // Vertices carry no texture of their own, which is why the batch goes out ahead of this bind.
    Flush();
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTexture = texture;
}

void InterfaceDrawer::Flush() {
    if (batch.empty()) {
        return;
    }
    static_assert(sizeof(Vertex) == 10 * sizeof(float));
    // The batch is handed over as one run of floats; the assertion above rules out padding between
    // them.
    quads.SetVertices(&batch.data()->x, batch.size() * 10, true);
    quads.DrawTriangles(static_cast<int>(batch.size()));
    batch.clear();
}

void InterfaceDrawer::AddQuad(const Corners& at, const std::array<Vector2, 4>& uv, Color c, float mode,
                              float param) {
    auto vertex = [&](int i) {
        const auto k = static_cast<std::size_t>(i);
        return Vertex{at[k].x, at[k].y, uv[k].x, uv[k].y, c.r, c.g, c.b, c.a, mode, param};
    };
    for (int i : {0, 1, 2, 0, 2, 3}) {
        batch.push_back(vertex(i));
    }
}

void InterfaceDrawer::AddImage(const Image& image, const Corners& at) {
    Color color = image.color;
    float mode = kFlat;
    float param = 0.0f;
    if (const Material* material = image.GetMaterial()) {
        color = Tint(color, material->GetColor());
        if (IsEyeOverlay(*material)) {
            mode = kEyelids;
            param = material->GetFloat("_Multiplier");
        }
    }
    // Leaving before UseTexture keeps an invisible image from breaking up the batch.
    if (color.a <= 0.0f) {
        return;
    }
    UseTexture(whiteTexture);
    // An eye overlay ignores the icon and draws the eyelids instead.
    if (image.icon != nullptr && mode == kFlat) {
        AddIcon(*image.icon, at, color);
        return;
    }
    if (mode == kEyelids) {
        AddEyelids(at, color, param);
        return;
    }
    AddQuad(at, {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}, color, mode, param);
}

void InterfaceDrawer::AddEyelids(const Corners& at, Color color, float shut) {
    // The open view is the shader's ellipse: at the rectangle's sides it still reaches this far up
    // and down. Between those heights nothing shows, so only the bands above and below are drawn;
    // with the eyes wide open that is nothing at all, not a whole screen of blended pixels.
    const float halfHeight = kEyeOpenHalfHeight * (1.0f - std::clamp(shut, 0.0f, 1.0f));
    // Within the rectangle the ellipse is lowest at the sides, so its height there is free of lid
    // across the whole width; 0.98 leaves room for the soft edge. Half shut, this is 0.98 * 0.8 *
    // 0.781 = 0.61, v is about 0.19, and the bands cover 0 to 0.19 and 0.81 to 1. Fully shut, v is
    // 0.5 and the bands meet.
    const float clear = 0.98f * halfHeight * std::sqrt(1.0f - 1.0f / (kEyeOpenHalfWidth * kEyeOpenHalfWidth));
    const float v = std::clamp((1.0f - clear) * 0.5f, 0.0f, 0.5f);
    if (v <= 0.0f) {
        return;
    }
    // Each band keeps its part of the full rectangle's texture coordinates, because the shader
    // works out the ellipse from them.
    for (const auto& [v0, v1] : {std::pair{0.0f, v}, std::pair{1.0f - v, 1.0f}}) {
        const Corners band{OnRect(at, 0, v0), OnRect(at, 0, v1), OnRect(at, 1, v1), OnRect(at, 1, v0)};
        AddQuad(band, {Vector2(0, v0), Vector2(0, v1), Vector2(1, v1), Vector2(1, v0)}, color, kEyelids,
                shut);
    }
}

void InterfaceDrawer::AddIcon(const Icon& icon, const Corners& at, Color tint) {
    // The outline is a fraction of the shorter side: 0.05 on a 100 x 60 rectangle is a rim of 3
    // pixels.
    const float side = std::min((at[3] - at[0]).Magnitude(), (at[1] - at[0]).Magnitude());
    const float outline = icon.outlineWidth * side;
    std::vector<Vector2> screen;
    // Every outline first, then every fill: the dark rims never cover a neighbouring piece.
    for (const bool fill : {false, true}) {
        for (const Icon::Part& part : icon.parts) {
            screen.clear();
            for (const Vector2 p : part.points) {
                screen.push_back(OnRect(at, p.x, p.y));
            }
            const Color c = Tint(fill ? part.color : icon.outline, tint);
            if (fill) {
                AddConvex(screen, 0.0f, c);
            } else if (outline > 0.0f && part.color.a >= Icon::kOutlinedOpacity) {
                // The rim is the same shape enlarged, and the later fill covers its middle. Parts
                // below kOutlinedOpacity go without, as the rim's colour would show through them.
                AddConvex(screen, outline, c);
            }
        }
    }
}

void InterfaceDrawer::AddConvex(const std::vector<Vector2>& points, float grow, Color color) {
    const std::size_t n = points.size();
    if (n < 3 || color.a <= 0.0f) {
        return;
    }
    // Twice the signed area, positive for corners running anticlockwise with y up. Its sign turns
    // the edge normals outward whichever way the points run.
    float winding = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        winding += points[i].x * points[(i + 1) % n].y - points[(i + 1) % n].x * points[i].y;
    }
    const float outward = winding >= 0.0f ? 1.0f : -1.0f;
    auto corner = [&](std::size_t i) {
        if (grow <= 0.0f) {
            return points[i];
        }
        const Vector2 prev = points[(i + n - 1) % n];
        const Vector2 next = points[(i + 1) % n];
        const Vector2 e1 = (points[i] - prev).Normalized();
        const Vector2 e2 = (next - points[i]).Normalized();
        const Vector2 n1 = Vector2(e1.y, -e1.x) * outward;
        const Vector2 n2 = Vector2(e2.y, -e2.x) * outward;
        // The mitre keeps the rim's width at corners; very sharp ones are cut short.
        const float along = std::max(0.3f, 1.0f + Vector2::Dot(n1, n2));
        // At a right angle the normals' dot product is 0, so along is 1 and the point moves by
        // grow along both normals. On a straight run along is 2, which halves the doubled normal
        // back to grow.
        return points[i] + (n1 + n2) * (grow / along);
    };
    const Vector2 first = corner(0);
    Vector2 previous = corner(1);
    auto vertex = [&](Vector2 p) {
        return Vertex{p.x, p.y, 0.0f, 0.0f, color.r, color.g, color.b, color.a, kFlat, 0.0f};
    };
    // A fan from the first corner fills the shape, which holds only for convex outlines.
    for (std::size_t i = 2; i < n; ++i) {
        const Vector2 current = corner(i);
        batch.push_back(vertex(first));
        batch.push_back(vertex(previous));
        batch.push_back(vertex(current));
        previous = current;
    }
}

void InterfaceDrawer::AddText(const Text& text, const Corners& at) {
    if (!font.IsLoaded() || text.GetText().empty() || text.color.a <= 0.0f) {
        return;
    }
    const Rect local = text.GetRectTransform()->GetRect();
    if (local.width <= 0.0f || local.height <= 0.0f) {
        return;
    }
    // Set the text at the size it shows on screen, so that scaled and camera canvases stay sharp.
    const float scale = (at[3] - at[0]).Magnitude() / local.width;
    // Negated so that NaN fails the test as well.
    if (!(scale > 1e-3f)) {
        return;
    }
    // A text of size 20 in a rectangle 200 wide that shows 300 pixels wide is set at 20 * 1.5 = 30
    // pixels.
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
    const float width = local.width * scale;
    const float height = local.height * scale;
    glyphs.clear();
    font.Layout(text.GetText(), pixelSize, width, height, text.alignment, glyphs);
    if (glyphs.empty()) {
        return;
    }
    UseTexture(FontTexture(pixelSize));
    for (const FontAtlas::Quad& q : glyphs) {
        // Glyph boxes are in pixels of the laid-out area; as fractions of it they follow the
        // rectangle's tilt on screen.
        const Corners corners{
            OnRect(at, q.x0 / width, q.y0 / height), OnRect(at, q.x0 / width, q.y1 / height),
            OnRect(at, q.x1 / width, q.y1 / height), OnRect(at, q.x1 / width, q.y0 / height)};
        // The lower edge y0 takes v1 and the upper edge y1 takes v0, as the page's rows run
        // opposite to the screen's.
        AddQuad(corners, {Vector2(q.u0, q.v1), Vector2(q.u0, q.v0), Vector2(q.u1, q.v0), Vector2(q.u1, q.v1)},
                text.color, kGlyph, 0.0f);
    }
}

} // namespace engine
