/*
 * Loads a small scene from disk and checks that renderer and particle components take their fields
 * from its JSON, or that a bad field is named in the error. SetUp writes a material and points the
 * settings at a temporary folder. A test then builds its Engine from those settings, and Load
 * wraps the given components in a one-object scene file before asking SceneManager for it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

class RenderSceneTest : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("catgame_render_scene_test_" + std::to_string(::getpid()));
        // Clears what an interrupted run with the same process id may have left.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "materials");
        std::ofstream(dir / "materials" / "Fish.json")
            << R"({"color": [0.5, 0.5, 0.5], "colors": {"_EmissionColor": [0, 0, 0]}})";
        settings.assetsDir = dir.string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The text is pasted between array brackets, so several components need commas between them.
    // Each call overwrites the same scene file, and the temporary stream closes before the scene
    // is loaded.
    bool Load(const std::string& components, std::string& error) {
        std::ofstream(dir / "scenes" / "Kitchen.json")
            << R"({"name": "Kitchen", "objects": [{"name": "Fish", "components": [)" + components + "]}]}";
        return SceneManager::LoadSceneNow("Kitchen", &error);
    }
    std::filesystem::path dir;
    // The fixture holds settings rather than an Engine, since a member Engine would be constructed
    // before SetUp fills in the assets folder.
    Settings settings;
};

TEST_F(RenderSceneTest, RenderersAndParticlesFromSceneData) {
    Engine engine(settings);
    std::string error;
    ASSERT_TRUE(Load(R"({"type": "SkinnedMeshRenderer", "material": "materials/Fish", "primitive": "Capsule",
                         "blendShapeCount": 2, "blendShapeWeights": [10]},
                        {"type": "MeshRenderer", "material": "materials/Fish", "enabled": false},
                        {"type": "ParticleSystem", "playOnAwake": false, "burstCount": 3, "startColor": "#FF0000"})",
                     error))
        << error;
    GameObject* fish = GameObject::Find("Fish");
    auto* skinned = fish->GetComponent<SkinnedMeshRenderer>();
    auto* mesh = fish->GetComponent<MeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(skinned->GetPrimitive(), PrimitiveType::Capsule);
    // The declared count of 2 stands although only one weight is given.
    EXPECT_EQ(skinned->GetBlendShapeCount(), 2);
    EXPECT_EQ(skinned->GetBlendShapeWeight(0), 10.0f);
    // Both components name the same path and must end up with the same object, not equal copies.
    EXPECT_EQ(skinned->GetSharedMaterial(), mesh->GetSharedMaterial()) << "one material asset, shared";
    EXPECT_FALSE(mesh->IsVisible());
    // Asking for the base type finds derived components, and a disabled one is still found by
    // GetComponent.
    EXPECT_EQ(fish->GetComponent<Renderer>(), skinned) << "the first renderer, of either kind";
    auto* particles = fish->GetComponent<ParticleSystem>();
    EXPECT_FALSE(particles->IsPlaying());
    EXPECT_EQ(particles->startColor, Color::Red());
}

TEST_F(RenderSceneTest, BadRendererDataNamesTheField) {
    Engine engine(settings);
    std::string error;
    EXPECT_FALSE(Load(R"({"type": "MeshRenderer", "primitive": "Teapot"})", error));
    EXPECT_NE(error.find("component MeshRenderer, field primitive"), std::string::npos) << error;
    // The primitive is left out here, so the missing material file is the one thing wrong.
    EXPECT_FALSE(Load(R"({"type": "MeshRenderer", "material": "materials/Glass"})", error));
    EXPECT_NE(error.find("Glass.json"), std::string::npos) << error;
    EXPECT_FALSE(Load(R"({"type": "Renderer"})", error)) << "only its kinds can be added";
}

} // namespace
} // namespace engine
