/*
 * Renders small scenes through OpenGL in a hidden window and checks single pixels read back from
 * the result. The fixture opens the window, initialises the renderer on it and creates a camera;
 * the Add helpers put shapes and interface elements into the scene. Draw then steps the engine,
 * renders and stores the pixels that At looks up, so an expectation describes the latest Draw and
 * a change to the scene shows only after another one. Probe positions follow from the camera: with
 * a 60 degree view 120 pixels high, a metre at distance d covers about 104 / d pixels.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSourceGeometry.h"
#include "engine/platform/internal/FrameDrawer.h"
#include "engine/platform/internal/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/fixtures/ScratchPath.h"

namespace engine {
namespace {

using Rgb = std::array<int, 3>;

constexpr int kWidth = 160;
constexpr int kHeight = 120;
const Color kBackground{0.2f, 0.4f, 0.6f, 1.0f};
// The same colour times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153. Three different
// channels make a swapped order visible.
const Rgb kBackgroundRgb{51, 102, 153};

/// A hidden window (offscreen in CI), an engine whose screen is its size, a main camera at the
/// origin looking along +z, and the renderer drawing into the window's back buffer.
class GlRenderTest : public testing::Test {
protected:
    void SetUp() override {
        Window::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.resizable = false;
        std::string error;
        // The window comes first because the renderer needs its OpenGL context. Both steps stop
        // the test on failure, as nothing later could draw without them.
        ASSERT_TRUE(window.Open(options, error)) << error;
        ASSERT_TRUE(renderer.Initialize(error)) << error;
        Screen::SetSize(kWidth, kHeight);
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
        camera->backgroundColor = kBackground;
    }

    // A new material on each call, so changing one shape leaves the others alone. The default
    // shader ignores light and gives back the exact colour; tests of lighting pass "Standard"
    // instead.
    static std::shared_ptr<Material> MakeMaterial(Color color, std::string shader = "Unlit/Color") {
        auto m = std::make_shared<Material>("Test");
        m->SetShader(std::move(shader));
        m->SetColor(color);
        return m;
    }

    // R can be any renderer component that has SetPrimitive and SetSharedMaterial; the blend shape
    // test passes SkinnedMeshRenderer to reach the weights.
    template <class R = MeshRenderer>
    R* AddShape(const std::string& name, PrimitiveType type, Vector3 at, std::shared_ptr<Material> material) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform().SetPosition(at);
        auto* r = o->AddComponent<R>();
        r->SetPrimitive(type);
        r->SetSharedMaterial(std::move(material));
        return r;
    }

    /// An overlay canvas covering the screen.
    RectTransform* AddCanvas() {
        GameObject* o = GameObject::Create("Canvas");
        o->AddComponent<Canvas>();
        // Fetched rather than added: adding the Canvas has already given the object its
        // RectTransform.
        return o->GetComponent<RectTransform>();
    }

    /// A rectangle anchored at the canvas's bottom-left corner.
    RectTransform* AddRect(RectTransform* canvas, const std::string& name, Vector2 bottomLeft, Vector2 size) {
        GameObject* o = GameObject::Create(name, canvas);
        auto* rect = o->AddComponent<RectTransform>();
        // With both anchors and the pivot at (0, 0), the anchored position is the rectangle's own
        // bottom-left corner and the size delta is its full size. Position (20, 20) with size (40,
        // 40) thus covers 20 to 60 on both axes.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(bottomLeft);
        return rect;
    }

    void Draw() {
        // Stepping comes before rendering so that the picture shows the scene as this step leaves
        // it.
        engine.Step(1.0f / 60.0f);
        renderer.Draw(kWidth, kHeight);
        pixels = renderer.ReadPixels(kWidth, kHeight);
    }

    /// x, y from the bottom-left.
    Rgb At(int x, int y) const {
        // Four bytes a pixel, rows stored from the bottom up: (2, 1) starts at (160 + 2) * 4 =
        // 648. The alpha byte is dropped. Nothing checks the range, so x must stay below 160 and y
        // below 120.
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    static bool Near(Rgb a, Rgb b, int tolerance = 2) {
        for (int i = 0; i < 3; ++i) {
            if (std::abs(a[static_cast<std::size_t>(i)] - b[static_cast<std::size_t>(i)]) > tolerance) {
                return false;
            }
        }
        return true;
    }

    Window window; // before the engine: the context outlives everything drawn with it
    GlRenderer renderer;
    // Declared after the renderer and so destroyed before it. The frame drawer test depends on
    // this, because a subsystem of the engine holds a plain pointer to the renderer.
    Engine engine;
    Camera* camera = nullptr;
    std::vector<std::uint8_t> pixels;
};

::testing::AssertionResult Is(Rgb actual, Rgb expected, int tolerance = 2) {
    // The first channel off by more than the tolerance decides. The failure carries both colours,
    // where a plain bool would report nothing but false.
    for (int i = 0; i < 3; ++i) {
        if (std::abs(actual[static_cast<std::size_t>(i)] - expected[static_cast<std::size_t>(i)]) >
            tolerance) {
            return ::testing::AssertionFailure()
                   << "(" << actual[0] << ", " << actual[1] << ", " << actual[2] << ") instead of ("
                   << expected[0] << ", " << expected[1] << ", " << expected[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(GlRenderTest, ClearsToTheCameraBackgroundAndDrawsABoxInItsColourWhereItStands) {
    AddShape("Box", PrimitiveType::Box, {0, 0, 3}, MakeMaterial(Color::Red()));
    Draw();
    EXPECT_TRUE(Is(At(2, 2), kBackgroundRgb));
    EXPECT_TRUE(Is(At(kWidth - 3, kHeight - 3), kBackgroundRgb));
    EXPECT_TRUE(Is(At(kWidth / 2, kHeight / 2), {255, 0, 0}));
    // The box's face at 2.5 m spans 1 m: about 42 pixels of a 60 degree view 120 pixels high.
    EXPECT_TRUE(Is(At(kWidth / 2 + 15, kHeight / 2 + 15), {255, 0, 0}));
    // Half the face is about 21 pixels wide, so the probe at 15 falls on it and this one at 26
    // just misses it.
    EXPECT_TRUE(Is(At(kWidth / 2 + 26, kHeight / 2), kBackgroundRgb));

    // Seen from the side the camera turns with its object.
    camera->GetTransform().SetEulerAngles({0, 90, 0});
    // The camera now looks along +x, which leaves the box's centre 90 degrees off the view axis,
    // while the view reaches only about 38 degrees to either side.
    Draw();
    EXPECT_TRUE(Is(At(kWidth / 2, kHeight / 2), kBackgroundRgb));
}

TEST_F(GlRenderTest, HiddenRenderersAndInactiveObjectsAreNotDrawn) {
    MeshRenderer* box = AddShape("Box", PrimitiveType::Box, {0, 0, 3}, MakeMaterial(Color::Red()));
    box->SetEnabled(false);
    Draw();
    EXPECT_TRUE(Is(At(kWidth / 2, kHeight / 2), kBackgroundRgb));
    // Enabled again before the object is switched off, so the next picture tests the inactive
    // object alone. The last one shows that the box comes back after both.
    box->SetEnabled(true);
    box->GetGameObject().SetActive(false);
    Draw();
    EXPECT_TRUE(Is(At(kWidth / 2, kHeight / 2), kBackgroundRgb));
    box->GetGameObject().SetActive(true);
    Draw();
    EXPECT_TRUE(Is(At(kWidth / 2, kHeight / 2), {255, 0, 0}));
}

TEST_F(GlRenderTest, LightShadesFacesAndEmissionAddsToThem) {
    MeshRenderer* box =
        AddShape("Box", PrimitiveType::Box, {0, 0, 3}, MakeMaterial(Color::White(), "Standard"));
    Draw();
    const Rgb lit = At(kWidth / 2, kHeight / 2);
    // The lower bound rules out a face left black, the upper one a face drawn at its plain colour
    // as the unlit shader would do.
    EXPECT_GT(lit[0], 60);
    EXPECT_LT(lit[0], 230) << "a white face turned from the light is shaded";

    // The near box's own material: only it turns green, from the emission alone.
    std::shared_ptr<Material> own = box->GetMaterial();
    // Black reflects no light, so what remains is the emission and the result can be compared with
    // an exact green.
    own->SetColor(Color::Black());
    own->SetColor("_EmissionColor", Color::Green());
    Draw();
    EXPECT_TRUE(Is(At(kWidth / 2, kHeight / 2), {0, 255, 0}));
}

TEST_F(GlRenderTest, ShapesShadowWhatLiesBelowThemFromTheLight) {
    camera->GetTransform().SetPosition({0, 5, 0});
    camera->GetTransform().SetEulerAngles({90, 0, 0}); // looking down: +x is right, +z is up the screen
    AddShape("Floor", PrimitiveType::Plane, {0, 0, 0}, MakeMaterial(Color::White(), "Standard"));
    MeshRenderer* box = AddShape("Box", PrimitiveType::Box, {0, 2, 0}, MakeMaterial(Color::Red()));
    // At this size the box's top reaches about 7 pixels from the centre in the picture, too little
    // to cover the shadow beside it.
    box->GetTransform().SetLocalScale({0.4f, 0.4f, 0.4f});
    Draw();
    // The light comes from above, a little from the front left: the shadow falls back and to the
    // left of the box, 0.7 m left and 0.9 m back of the point below it (20.8 pixels a metre here).
    const Rgb shadowed = At(kWidth / 2 - 15, kHeight / 2 + 19);
    const Rgb open = At(kWidth / 2 + 15, kHeight / 2 - 19);
    EXPECT_TRUE(Is(At(kWidth / 2, kHeight / 2), {255, 0, 0}));
    EXPECT_LT(shadowed[0], open[0] - 60) << shadowed[0] << " in the shadow, " << open[0] << " in the open";
    EXPECT_GT(shadowed[0], 60) << "the ambient light still reaches the shadow";
}

TEST_F(GlRenderTest, ShapesOutOfTheCamerasViewStillShadowWhatItSees) {
    camera->GetTransform().SetPosition({0, 5, 0});
    camera->GetTransform().SetEulerAngles({90, 0, 0}); // looking down at the floor
    AddShape("Floor", PrimitiveType::Plane, {0, 0, 0}, MakeMaterial(Color::White(), "Standard"));
    // Above and behind the camera, where the light (0.35, 1, -0.45) casts its shadow on the
    // middle of the view: 8 m up, 2.8 m to the right and 3.6 m back.
    MeshRenderer* box = AddShape("Box", PrimitiveType::Box, {2.8f, 8, -3.6f}, MakeMaterial(Color::Red()));
    // The box's position is 8 times the light direction, which puts the middle of its shadow on
    // the origin, in the centre of the picture. Leaving out of the shadow pass what the camera
    // cannot see would lose it.
    box->GetTransform().SetLocalScale({1.2f, 1.2f, 1.2f});
    Draw();
    const Rgb shadowed = At(kWidth / 2, kHeight / 2);
    const Rgb open = At(4, 4);
    EXPECT_LT(shadowed[0], open[0] - 60) << shadowed[0] << " in the shadow, " << open[0] << " in the open";

    box->castShadows = false;
    Draw();
    // Compared with the open floor of the previous picture. The tolerance is wider because the two
    // colours come from different places on the floor.
    EXPECT_TRUE(Is(At(kWidth / 2, kHeight / 2), open, 4)) << "no shadow without its caster";
}

TEST_F(GlRenderTest, NearerShapesHideFartherOnesAndEveryPrimitiveDraws) {
    AddShape("Far", PrimitiveType::Box, {0, 0, 6}, MakeMaterial(Color::Blue()));
    AddShape("Near", PrimitiveType::Sphere, {0, 0, 3}, MakeMaterial(Color::Red()));
    Draw();
    EXPECT_TRUE(Is(At(kWidth / 2, kHeight / 2), {255, 0, 0}));

    const PrimitiveType kinds[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                   PrimitiveType::Cylinder};
    for (PrimitiveType kind : kinds) {
        // A new engine starts with an empty scene, which keeps the shapes above out of the
        // picture. The fixture's camera belongs to the other engine, so the screen size, camera
        // and background are set up again here.
        Engine fresh;
        Screen::SetSize(kWidth, kHeight);
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>()->backgroundColor = kBackground;
        AddShape("Shape", kind, {0, 0, 3}, MakeMaterial(Color::Red()));
        // Rendered without a step, so Draw is not used here: a shape must be visible as soon as it
        // has been added.
        renderer.Draw(kWidth, kHeight);
        pixels = renderer.ReadPixels(kWidth, kHeight);
        EXPECT_TRUE(Is(At(kWidth / 2, kHeight / 2), {255, 0, 0})) << "primitive " << static_cast<int>(kind);
    }
    // A plane lies flat: seen from above it fills the view.
    Engine fresh;
    Screen::SetSize(kWidth, kHeight);
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    eye->GetTransform().SetPosition({0, 3, 0});
    eye->GetTransform().SetEulerAngles({90, 0, 0});
    AddShape("Floor", PrimitiveType::Plane, {0, 0, 0}, MakeMaterial(Color::Green()));
    renderer.Draw(kWidth, kHeight);
    pixels = renderer.ReadPixels(kWidth, kHeight);
    // From 3 m up a metre is about 35 pixels, so this corner pixel looks at the floor some 2.2 m
    // to the left and 1.6 m below the middle of the picture.
    EXPECT_TRUE(Is(At(3, 3), {0, 255, 0}));
}

TEST_F(GlRenderTest, TheNavigationMeshShowsAsLinesOverTheFloorWhenAsked) {
    NavMeshSourceGeometry floor;
    // The second argument holds half extents: a slab 4 m square whose top lies at y = 0, since
    // -0.1 + 0.1 = 0.
    floor.AddBox({0, -0.1f, 0}, {2, 0.1f, 2}, Quaternion::Identity(), true);
    // The slab feeds the bake alone. No renderer is added for it, so what lies behind the lines is
    // the camera's background.
    ASSERT_TRUE(NavMesh::Current().Bake(floor)) << NavMesh::Current().GetLastError();
    camera->GetTransform().SetPosition({0, 5, 0});
    camera->GetTransform().SetEulerAngles({90, 0, 0});
    // The outline runs about 1.7 m from the middle (the agents' radius in from the edge): some
    // 35 pixels left and right of the centre, 5 m below the camera.
    auto outlinePixels = [&] {
        int found = 0;
        for (int x = 0; x < kWidth; ++x) {
            const Rgb p = At(x, kHeight / 2);
            // Picks out the bright blue-green of the lines. The background cannot match, as its
            // green is just 102.
            if (p[1] > 150 && p[2] > 150 && p[0] < 150)
                ++found;
        }
        return found;
    };
    Draw();
    EXPECT_EQ(outlinePixels(), 0) << "hidden until asked for";
    renderer.SetShowNavigation(true);
    Draw();
    EXPECT_GE(outlinePixels(), 2) << "both sides of the outline cross the middle row";
    EXPECT_TRUE(Is(At(kWidth / 2 + 20, kHeight / 2 + 20), kBackgroundRgb, 60)) << "lines, not a filled floor";
}

TEST_F(GlRenderTest, BlendShapesChangeTheShape) {
    auto* face =
        AddShape<SkinnedMeshRenderer>("Face", PrimitiveType::Box, {0, 0, 3}, MakeMaterial(Color::Red()));
    face->blendShapeCount = 2;
    // 0.42 m above the centre of the face, 2.5 m away: inside the box until shape 0 squats it.
    const int probeY = kHeight / 2 + 17;
    Draw();
    EXPECT_TRUE(Is(At(kWidth / 2, probeY), {255, 0, 0}));
    face->SetBlendShapeWeight(0, 100.0f);
    Draw();
    // At weight 100 the top has dropped below the probe while the centre is still covered: the box
    // became lower and did not vanish.
    EXPECT_TRUE(Is(At(kWidth / 2, probeY), kBackgroundRgb));
    EXPECT_TRUE(Is(At(kWidth / 2, kHeight / 2), {255, 0, 0}));
}

TEST_F(GlRenderTest, ParticlesShowAsDiscsFacingTheCamera) {
    GameObject* o = GameObject::Create("Sparks");
    o->GetTransform().SetPosition({0, 0, 2});
    // The object stays inactive while it is being set up, so playOnAwake is already off when it
    // becomes active and no particle appears before Emit.
    o->SetActive(false);
    auto* sparks = o->AddComponent<ParticleSystem>();
    sparks->playOnAwake = false;
    // Without speed the particle stays at the object's position in the middle of the view, and ten
    // seconds of life outlast the few frames drawn.
    sparks->startSpeed = 0.0f;
    sparks->startSize = 0.5f;
    sparks->startLifetime = 10.0f;
    sparks->startColor = Color(1, 1, 0, 1);
    o->SetActive(true);
    Draw();
    EXPECT_TRUE(Is(At(kWidth / 2, kHeight / 2), kBackgroundRgb));
    sparks->Emit(1);
    Draw();
    const Rgb centre = At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre[0], 200);
    EXPECT_GT(centre[1], 200);
    EXPECT_LT(centre[2], 80);
    // Half a metre at 2 m is about 26 pixels across, so the disc ends some 13 pixels from the
    // centre, well short of this probe.
    EXPECT_TRUE(Is(At(kWidth / 2 + 30, kHeight / 2), kBackgroundRgb)) << "a small disc, not the screen";
}

TEST_F(GlRenderTest, InterfaceImagesDrawOnTopInSiblingOrder) {
    AddShape("Box", PrimitiveType::Box, {0, 0, 3}, MakeMaterial(Color::Red()));
    RectTransform* canvas = AddCanvas();
    // Green covers 0 to 40 and blue 20 to 60 on both axes: (5, 5) is green alone, (30, 30) lies in
    // both and (50, 50) is blue alone.
    Image* green = AddRect(canvas, "Green", {0, 0}, {40, 40})->GetGameObject().AddComponent<Image>();
    green->color = Color::Green();
    Image* blue = AddRect(canvas, "Blue", {20, 20}, {40, 40})->GetGameObject().AddComponent<Image>();
    blue->color = Color::Blue();
    Image* centre = AddRect(canvas, "Half", {kWidth / 2 - 5, kHeight / 2 - 5}, {10, 10})
                        ->GetGameObject()
                        .AddComponent<Image>();
    centre->color = Color(1, 1, 1, 0.5f);
    Draw();
    EXPECT_TRUE(Is(At(5, 5), {0, 255, 0}));
    EXPECT_TRUE(Is(At(30, 30), {0, 0, 255})) << "the later sibling is on top";
    EXPECT_TRUE(Is(At(50, 50), {0, 0, 255}));
    // Half of white plus half of red: red stays at 255, while green and blue become 0.5 * 255,
    // about 128. The image must blend with the 3D scene already drawn beneath it.
    EXPECT_TRUE(Is(At(kWidth / 2, kHeight / 2), {255, 128, 128}, 3)) << "half white over the red box";
    EXPECT_TRUE(Is(At(kWidth - 3, kHeight - 3), kBackgroundRgb));

    green->GetTransform().SetAsLastSibling();
    blue->SetEnabled(false);
    Draw();
    EXPECT_TRUE(Is(At(30, 30), {0, 255, 0}));
    EXPECT_TRUE(Is(At(50, 50), kBackgroundRgb));
}

TEST_F(GlRenderTest, CameraCanvasesCoverTheScreenLikeOverlaysAndWorldCanvasesStandInTheWorld) {
    RectTransform* canvas = AddCanvas();
    auto* screenCanvas = canvas->GetGameObject().GetComponent<Canvas>();
    screenCanvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    screenCanvas->worldCamera = camera;
    screenCanvas->planeDistance = 5.0f;
    AddRect(canvas, "Corner", {0, 0}, {20, 20})->GetGameObject().AddComponent<Image>()->color =
        Color::Green();

    GameObject* board = GameObject::Create("Board");
    auto* boardCanvas = board->AddComponent<Canvas>();
    boardCanvas->renderMode = CanvasRenderMode::WorldSpace;
    auto* boardRect = board->GetComponent<RectTransform>();
    // A world canvas is measured in world units, so this is one metre square. At 3 m that is about
    // 35 pixels, 17 to either side of the centre.
    boardRect->SetSizeDelta({1, 1});
    board->GetTransform().SetPosition({0, 0, 3});
    GameObject* face = GameObject::Create("Face", boardRect);
    auto* faceRect = face->AddComponent<RectTransform>();
    // Anchors on opposite corners with a size delta of zero stretch the face to exactly its
    // parent's size.
    faceRect->SetAnchorMin({0, 0});
    faceRect->SetAnchorMax({1, 1});
    faceRect->SetSizeDelta({0, 0});
    face->AddComponent<Image>()->color = Color::Blue();
    Draw();
    EXPECT_TRUE(Is(At(5, 5), {0, 255, 0}));
    EXPECT_TRUE(Is(At(kWidth / 2, kHeight / 2), {0, 0, 255})) << "the board faces the camera 3 m ahead";
    EXPECT_TRUE(Is(At(kWidth / 2 + 30, kHeight / 2), kBackgroundRgb)) << "and is 1 m wide";

    camera->GetTransform().SetEulerAngles({0, 180, 0});
    // Turned around, the board has a negative depth. It has to be dropped, not projected mirrored
    // onto the screen.
    Draw();
    EXPECT_TRUE(Is(At(kWidth / 2, kHeight / 2), kBackgroundRgb)) << "behind the camera";
    EXPECT_TRUE(Is(At(5, 5), {0, 255, 0})) << "the camera canvas turns with its camera";
}

TEST_F(GlRenderTest, TextsAreSetInTheirRectangle) {
    RectTransform* canvas = AddCanvas();
    Text* label = AddRect(canvas, "Label", {10, 10}, {140, 40})->GetGameObject().AddComponent<Text>();
    label->color = Color::White();
    label->fontSize = 28;
    label->alignment = TextAnchor::MiddleCenter;
    Draw();
    // Counts pixels with a high red value, which the white letters have and the background, at 51,
    // does not. x1 and y1 are exclusive.
    auto countLit = [&](int x0, int y0, int x1, int y1) {
        int lit = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (At(x, y)[0] > 200) {
                    ++lit;
                }
            }
        }
        return lit;
    };
    EXPECT_EQ(countLit(0, 0, kWidth, kHeight), 0) << "an empty text draws nothing";
    label->SetText("CAT");
    Draw();
    EXPECT_GT(countLit(10, 10, 150, 50), 60);
    // The label ends at y = 50, so starting at 60 leaves a margin of ten pixels above it.
    EXPECT_EQ(countLit(0, 60, kWidth, kHeight), 0) << "nothing outside the label's rectangle";
}

TEST_F(GlRenderTest, TheEyeOverlayClosesTwoEyelidsAsItsMultiplierRises) {
    AddShape("Box", PrimitiveType::Box, {0, 0, 3}, MakeMaterial(Color::Red()));
    RectTransform* canvas = AddCanvas();
    RectTransform* rect = AddRect(canvas, "SleepEyes", {0, 0}, {kWidth, kHeight});
    auto* eyes = rect->GetGameObject().AddComponent<Image>();
    eyes->color = Color::Black();
    auto lids = std::make_shared<Material>("EyeClose");
    lids->SetShader("UI/EyeClose");
    // The image uses this same material object, so setting the multiplier through `lids` in the
    // loop below changes the next picture.
    eyes->SetMaterial(lids);
    struct Case {
        float multiplier;
        Rgb centre;
        // Serves for the bottom edge as well, since the two lids close symmetrically.
        Rgb top;
    };
    const Case cases[] = {
        {0.0f, {255, 0, 0}, kBackgroundRgb}, // open: the whole view
        {0.6f, {255, 0, 0}, {0, 0, 0}},      // closing: the lids cover the top and bottom
        {1.0f, {0, 0, 0}, {0, 0, 0}},        // shut
    };
    for (const Case& c : cases) {
        lids->SetFloat("_Multiplier", c.multiplier);
        Draw();
        EXPECT_TRUE(Is(At(kWidth / 2, kHeight / 2), c.centre)) << "multiplier " << c.multiplier;
        EXPECT_TRUE(Is(At(kWidth / 2, kHeight - 2), c.top)) << "multiplier " << c.multiplier;
        EXPECT_TRUE(Is(At(kWidth / 2, 1), c.top)) << "multiplier " << c.multiplier;
    }
}

TEST_F(GlRenderTest, TheFrameDrawerDrawsEachFrameAtTheScreenSize) {
    AddShape("Box", PrimitiveType::Box, {0, 0, 3}, MakeMaterial(Color::Red()));
    FrameDrawer& drawer = engine.GetSubsystem<FrameDrawer>();
    // The drawer now renders as part of the engine's step, which is why this test steps the engine
    // itself: the fixture's Draw would render a second time.
    drawer.SetRenderer(&renderer);
    engine.Step(1.0f / 60.0f);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(drawer.GetFramesDrawn(), 2);
    // The drawer only draws, so the test reads the back buffer itself after the second frame.
    pixels = renderer.ReadPixels(kWidth, kHeight);
    EXPECT_TRUE(Is(At(kWidth / 2, kHeight / 2), {255, 0, 0}));
}

TEST_F(GlRenderTest, ScreenshotsArePngFilesAndABadPathIsReported) {
    AddShape("Box", PrimitiveType::Box, {0, 0, 3}, MakeMaterial(Color::Red()));
    Draw();
    const std::string path = ScratchPath("catgame-screenshot-", ".png").string();
    std::string error;
    ASSERT_TRUE(Screenshot::WritePng(path, kWidth, kHeight, pixels, error)) << error;
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A PNG file starts with a byte that is not text, followed by the letters PNG, hence the
    // offset of one.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::remove(path.c_str());

    EXPECT_FALSE(Screenshot::WritePng("/no/such/folder/shot.png", kWidth, kHeight, pixels, error));
    // The message has to name the path, so that whoever asked for the screenshot can tell which
    // file could not be written.
    EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos) << error;
}

} // namespace
} // namespace engine
