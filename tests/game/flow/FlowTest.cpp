#include "tests/game/flow/FlowTest.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/SceneLoader.h"
#include "engine/services/AnalyticsRecorder.h"

using namespace engine;

void FlowTest::SetUp() {
    GameTest::SetUp();
    SceneManager::SceneBuilder files = SceneManager::GetSceneBuilder();
    SceneManager::SetSceneBuilder([this, files](const std::string& name, Scene& into, std::string& error) {
        const auto given = scenes.find(name);
        if (given == scenes.end())
            return files(name, into, error);
        const std::filesystem::path path =
            std::filesystem::path(::testing::TempDir()) / ("flow-" + name + ".json");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << given->second;
        return engine::SceneLoader::BuildFile(path.string(), into, error);
    });
}

bool FlowTest::Open(const std::string& name) {
    std::string error;
    const bool loaded = SceneManager::LoadSceneNow(name, &error);
    EXPECT_TRUE(loaded) << error;
    return loaded;
}

void FlowTest::AddScene(const std::string& name, std::string json) {
    scenes[name] = std::move(json);
}

std::vector<std::string> FlowTest::Reports() {
    return GetAnalytics().Describe();
}
