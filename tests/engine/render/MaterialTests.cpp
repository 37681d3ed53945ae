/*
 * Checks how a material is parsed from JSON, how renderers share or copy it, and how it is loaded
 * as an asset. Parsing is tested on text alone, with the path serving for the name and the error
 * messages. The renderer tests follow one material from shared use to a private copy and back
 * again. The asset test writes real files to a temporary folder and needs them in place before it
 * loads through an Engine pointed at that folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/fixtures/CaseName.h"

namespace engine {
namespace {

TEST(Material, ParsesColoursAndNamedProperties) {
    std::string error;
    auto m = Material::Parse(R"({"shader": "Eyes", "color": "#FF8000",
        "colors": {"_EmissionColor": [0.2, 0.1, 0, 0.5]}, "floats": {"_Multiplier": 0.25}})",
                             "/a/materials/FishSkin.json", error);
    ASSERT_NE(m, nullptr) << error;
    // The JSON holds no name; it comes from the file name without folder or extension.
    EXPECT_EQ(m->GetName(), "FishSkin");
    EXPECT_EQ(m->GetShader(), "Eyes");
    // Hex 80 is 128, and 128 / 255 is about 0.502, hence the tolerance. FF gives exactly 1.
    EXPECT_NEAR(m->GetColor().g, 0.5f, 0.01f);
    EXPECT_EQ(m->GetColor().r, 1.0f);
    // The unnamed colour and "_Color" are the same property.
    EXPECT_EQ(m->GetColor("_Color"), m->GetColor());
    EXPECT_EQ(m->GetColor("_EmissionColor"), Color(0.2f, 0.1f, 0, 0.5f));
    EXPECT_FLOAT_EQ(m->GetFloat("_Multiplier"), 0.25f);
    EXPECT_TRUE(m->HasProperty("_Multiplier"));
    EXPECT_FALSE(m->HasProperty("_Glossiness"));
    // Reading a property that was never set is not an error: a float reads as 0 and a colour as
    // black. HasProperty tells a missing float from a stored 0.
    EXPECT_EQ(m->GetFloat("_Glossiness"), 0.0f);
    EXPECT_EQ(m->GetColor("_Tint"), Color::Black());
}

TEST(Material, SettingAPropertyAddsIt) {
    Material m("Plain");
    m.SetFloat("_Multiplier", 0.5f);
    m.SetColor("_Color", Color::Red());
    m.SetColor("_EmissionColor", Color::Green());
    EXPECT_EQ(m.GetColor(), Color::Red());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Green());
    EXPECT_FLOAT_EQ(m.GetFloat("_Multiplier"), 0.5f);
}

// The expected text is a part of the error message, not the whole of it.
struct BadMaterial {
    const char* text;
    const char* expected;
};

class MaterialErrors : public testing::TestWithParam<BadMaterial> {};

TEST_P(MaterialErrors, NameTheFileAndThePlace) {
    std::string error;
    EXPECT_EQ(Material::Parse(GetParam().text, "materials/bad.json", error), nullptr);
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(error.rfind("materials/bad.json", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MaterialErrors,
    testing::Values(BadMaterial{"{\n\"color\": [1, 1,\n}", "materials/bad.json:3:"},
                    BadMaterial{"42", "expected a material (an object)"},
                    BadMaterial{R"({"color": [1, 1]})", "field color: "},
                    BadMaterial{R"({"color": [1, "red", 1]})", "field color: expected a number in a colour"},
                    BadMaterial{R"({"colors": {"_EmissionColor": 1}})", "field colors._EmissionColor: "},
                    BadMaterial{R"({"floats": {"_Multiplier": "high"}})",
                                "field floats._Multiplier: expected a number"},
                    BadMaterial{R"({"floats": [1]})", "floats: expected an object"},
                    BadMaterial{R"({"shader": ""})", "shader must not be empty"},
                    BadMaterial{R"({"colour": [1, 1, 1]})", "unknown key \"colour\""}),
    NamedByExpected());

// GoogleTest builds a new fixture for each test, so objects made in one test live in that test's
// own Engine.
class RendererTest : public testing::Test {
protected:
    Engine engine;
};

TEST_F(RendererTest, MaterialsAreSharedUntilARendererAsksForItsOwn) {
    auto shared = std::make_shared<Material>("Fish");
    shared->SetColor("_EmissionColor", Color::Black());
    auto* a = GameObject::Create("A")->AddComponent<SkinnedMeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->material = shared;
    b->material = shared;
    EXPECT_EQ(a->GetSharedMaterial(), b->GetSharedMaterial());
    EXPECT_FALSE(a->HasOwnMaterial());

    // The first call copies the shared material, adds " (Instance)" to its name and makes the
    // renderer draw with the copy. Code that only wants to look should use GetSharedMaterial,
    // which makes no copy.
    const std::shared_ptr<Material> own = a->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->GetName(), "Fish (Instance)");
    EXPECT_EQ(own->GetColor("_EmissionColor"), Color::Black());
    EXPECT_EQ(a->GetMaterial(), own) << "the copy is made once";
    EXPECT_EQ(a->GetSharedMaterial(), own) << "the renderer now draws with its copy";

    // From here on changes cross in neither direction: red stays on the copy, and the other
    // renderer still sees white.
    own->SetColor(Color::Red());
    EXPECT_EQ(shared->GetColor(), Color::White());
    EXPECT_EQ(b->GetSharedMaterial()->GetColor(), Color::White());

    shared->SetFloat("_Multiplier", 0.7f);
    EXPECT_FLOAT_EQ(b->GetSharedMaterial()->GetFloat("_Multiplier"), 0.7f);
    // The copy was taken before 0.7 was set, so it lacks the property and reads 0.
    EXPECT_FLOAT_EQ(own->GetFloat("_Multiplier"), 0.0f);

    // Assigning a shared material drops the renderer's own copy; the local pointer still keeps
    // that copy alive.
    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->HasOwnMaterial());
    EXPECT_EQ(a->GetSharedMaterial(), shared);
}

TEST_F(RendererTest, OwnMaterialWithoutASharedOneIsADefault) {
    auto* r = GameObject::Create("R")->AddComponent<MeshRenderer>();
    ASSERT_NE(r->GetMaterial(), nullptr);
    EXPECT_EQ(r->GetMaterial()->GetColor(), Color::White());
}

TEST_F(RendererTest, VisibleWhileEnabledAndActive) {
    GameObject* o = GameObject::Create("Legs");
    auto* r = o->AddComponent<MeshRenderer>();
    EXPECT_TRUE(r->IsVisible());
    r->SetEnabled(false);
    EXPECT_FALSE(r->IsVisible());
    // Enabled again first, so that the last check can fail only through the inactive object.
    r->SetEnabled(true);
    o->SetActive(false);
    EXPECT_FALSE(r->IsVisible());
}

TEST(MaterialAsset, LoadsOnceFromTheAssetsFolderAndIsShared) {
    // The process id keeps test processes running side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("catgame_render_material_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "materials");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything loads it.
    std::ofstream(dir / "materials" / "Fish.json") << R"({"color": [0, 0, 1]})";
    std::ofstream(dir / "materials" / "Broken.json") << R"({"color": 7})";
    Settings settings;
    settings.assetsDir = dir.string();
    Engine engine(settings);
    auto a = Assets::Load<Material>("materials/Fish");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetColor(), Color::Blue());
    // Compares pointers, not contents: the second load must return the same object.
    EXPECT_EQ(Assets::Load<Material>("materials/Fish"), a);
    std::string error;
    EXPECT_EQ(Assets::Load<Material>("materials/Broken", &error), nullptr);
    EXPECT_NE(error.find("Broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find("color"), std::string::npos) << error;
    // The string still holds the message about the broken file, so finding the new name proves
    // that this call wrote its own error.
    EXPECT_EQ(Assets::Load<Material>("materials/Missing", &error), nullptr);
    EXPECT_NE(error.find("Missing.json"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace engine
