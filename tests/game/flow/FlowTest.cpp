/*
 * Opens real scenes and scenes given as text through the same scene manager. SetUp wraps the
 * installed builder: a name in the map is written to a scratch file and built from there, and
 * other names go on to the wrapped builder. The map is read at load time, so AddScene must come
 * before the load it is meant for.
 */
#include "tests/game/flow/FlowTest.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/SceneLoader.h"
#include "engine/services/AnalyticsRecorder.h"
#include "tests/fixtures/ScratchPath.h"

using namespace engine;

void FlowTest::SetUp() {
    GameTest::SetUp();
    SceneManager::SceneBuilder files = SceneManager::GetSceneBuilder();
    SceneManager::SetSceneBuilder([this, files](const std::string& name, Scene& into, std::string& error) {
        const auto given = scenes.find(name);
        if (given == scenes.end())
            return files(name, into, error);
        // Tests run side by side: each writes its scenes under its own name.
        const std::filesystem::path path = ScratchPath("flow-", "-" + name + ".json");
        // The temporary stream closes at the end of this statement, so BuildFile reads a complete
        // file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << given->second;
        written.push_back(path.string());
        return engine::SceneLoader::BuildFile(path.string(), into, error);
    });
}

void FlowTest::TearDown() {
    GameTest::TearDown();
    for (const std::string& path : written) {
        std::error_code ec;
        // A scene loaded twice is listed twice; the error code keeps the second removal from
        // throwing.
        std::filesystem::remove(path, ec);
    }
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
