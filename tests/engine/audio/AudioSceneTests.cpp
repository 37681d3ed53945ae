/*
 * Writes a small assets tree to a temporary directory, loads a scene from it and reads the Mixer's
 * recorder to learn which sources played. A second scene, whose clip reference matches no file,
 * must then fail to load with an error that locates the mistake. Each scene file has to be written
 * before its load, and the engine needs assetsDir set when it is constructed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

TEST(AudioScene, SourcesFromSceneDataPlayOnAwakeWhenTheSceneStarts) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    const auto dir =
        std::filesystem::temp_directory_path() / ("catgame_audio_scene_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "sounds");
    std::ofstream(dir / "sounds" / "music.json")
        << R"({"length": 4, "recipe": {"type": "notes", "notes": [{"note": "E4", "duration": 1}]}})";
    std::ofstream(dir / "scenes" / "Menu.json") << R"({"name": "Menu", "objects": [
        {"name": "Music", "transform": {"position": [0, 2, 0]},
         "components": [{"type": "AudioSource", "clip": "sounds/music", "loop": true, "volume": 0.5}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "sounds/music", "playOnAwake": false}]},
        {"name": "Camera", "components": [{"type": "AudioListener"}]}]})";
    Settings settings;
    settings.assetsDir = dir.string();
    Engine engine(settings);
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu", &error)) << error;
    const auto& plays = Mixer::Get().GetRecorder()->GetPlays();
    // Only Music counts, since Quiet turns playOnAwake off. No frame is stepped here, so the play
    // must come from the load itself.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clipName, "music");
    EXPECT_EQ(plays[0].objectName, "Music");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_EQ(plays[0].position, Vector3(0, 2, 0));
    EXPECT_NE(Mixer::Get().GetListener(), nullptr);

    std::ofstream(dir / "scenes" / "Bad.json") << R"({"name": "Bad", "objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "sounds/musik"}]}]})";
    EXPECT_FALSE(SceneManager::LoadSceneNow("Bad", &error));
    // The message has to give the component and field as well as the file that was looked for.
    EXPECT_NE(error.find("component AudioSource, field clip"), std::string::npos) << error;
    EXPECT_NE(error.find("musik.json"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace engine
