// The monkey plays each scene of the build list and the scene must hold: no error in the log, no
// position that is not a number, the cat inside the house. Short here; scripts/soak runs it long
// (CATGAME_MONKEY_FRAMES frames per run, CATGAME_MONKEY_SEED picking the run).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "Scripts/player/CatPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/io/ProjectSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/AnalyticsRecorder.h"
#include "tests/fixtures/GameTest.h"
#include "tests/fixtures/Monkey.h"
#include "tests/fixtures/ScratchPath.h"

using namespace engine;

namespace {

long long EnvNumber(const char* name, long long otherwise) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoll(text) : otherwise;
}

std::vector<std::string> BuildScenes() {
    const char* source = std::getenv("CATGAME_SOURCE_DIR");
    const std::filesystem::path root =
        source != nullptr && *source != '\0'
            ? std::filesystem::path(source)
            : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    Settings settings;
    std::string error;
    if (!ProjectSettings::Load((root / "assets").string(), settings, error))
        return {};
    return settings.buildScenes;
}

/// The box the scene's fixed box colliders span (walls, floors, furniture), a metre wider each way.
struct HouseBox {
    Vector3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::max()};
    Vector3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                -std::numeric_limits<float>::max()};

    static HouseBox Measure() {
        HouseBox box;
        for (BoxCollider* collider : FindObjectsOfType<BoxCollider>()) {
            if (collider->GetGameObject().GetComponentInParent<Rigidbody>() != nullptr)
                continue;
            // The box's reach in every direction, whatever way it is turned.
            const Transform& t = collider->GetTransform();
            const Vector3 scale = t.GetLossyScale();
            const Vector3 half{std::abs(collider->size.x * scale.x), std::abs(collider->size.y * scale.y),
                               std::abs(collider->size.z * scale.z)};
            const float reach = std::sqrt(half.x * half.x + half.y * half.y + half.z * half.z) / 2.0f + 1.0f;
            const Vector3 p = t.GetPosition();
            box.min = {std::min(box.min.x, p.x - reach), std::min(box.min.y, p.y - reach),
                       std::min(box.min.z, p.z - reach)};
            box.max = {std::max(box.max.x, p.x + reach), std::max(box.max.y, p.y + reach),
                       std::max(box.max.z, p.z + reach)};
        }
        return box;
    }
    bool Contains(Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
};

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// The first object whose world position is not a number, "" when every one is.
std::string FirstNonFinite(const Transform& t) {
    if (!Finite(t.GetPosition()))
        return t.GetGameObject().GetName();
    for (int i = 0; i < t.GetChildCount(); ++i) {
        if (std::string bad = FirstNonFinite(*t.GetChild(i)); !bad.empty())
            return bad;
    }
    return "";
}

class MonkeyTest : public GameTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(MonkeyTest, PlaysTheSceneAndItHolds) {
    const std::string scene = GetParam();
    const int frames = static_cast<int>(EnvNumber("CATGAME_MONKEY_FRAMES", 2500));
    const auto seed = static_cast<std::uint64_t>(EnvNumber("CATGAME_MONKEY_SEED", 7));
    // Past the first-run tutorial, so Granny keeps her routine and answers the noise.
    Prefs::SetInt("TutorialComplete", 1);
    ASSERT_TRUE(LoadScene(scene));

    // The run's input is written as it goes: a failed run leaves the script that replays it.
    const std::string recording =
        ScratchPath("catgame-monkey-", "-" + std::to_string(seed) + ".json").string();
    std::string error;
    ASSERT_TRUE(Input::GetSystem().StartRecording(recording, error)) << error;
    auto source = std::make_unique<Monkey>(seed);
    const Monkey& monkey = *source;
    Input::GetSystem().SetSource(std::move(source));

    // Measured again whenever the game moves on to another scene (the menu's play, an ending).
    HouseBox house = HouseBox::Measure();
    std::string measured = SceneManager::GetActiveScene().GetName();
    int played = 0;
    bool held = true;
    for (; played < frames && held; ++played) {
        Step();
        if (SceneManager::GetActiveScene().GetName() != measured) {
            measured = SceneManager::GetActiveScene().GetName();
            house = HouseBox::Measure();
        }
        if (played % 10 != 0)
            continue;
        for (GameObject* root : SceneManager::GetActiveScene().GetRootObjects()) {
            const std::string bad = FirstNonFinite(root->GetTransform());
            EXPECT_EQ(bad, "") << "frame " << played << ": a position is not a number";
            held = held && bad.empty();
        }
        if (CatPlayer* cat = CatPlayer::Instance.Get()) {
            const Vector3 p = cat->GetTransform().GetPosition();
            EXPECT_TRUE(house.Contains(p))
                << "frame " << played << ": the cat left the house at " << p.x << ", " << p.y << ", " << p.z;
            held = held && house.Contains(p);
        }
        held = held && GetLog().Count(LogLevel::Error) == 0;
    }
    for (const auto& [level, line] : GetLog().Lines())
        EXPECT_NE(level, LogLevel::Error) << line;
    ASSERT_TRUE(Input::GetSystem().SaveRecording(error)) << error;
    std::string events;
    for (const AnalyticsEvent& call : GetAnalytics().GetCalls()) {
        if (!call.name.empty() && events.find(call.name) == std::string::npos)
            events += (events.empty() ? "" : " ") + call.name;
    }
    std::printf(
        "monkey: scene %s seed %llu: %d frames, %d presses, %zu analytics calls (%s), scene at the end %s\n",
        scene.c_str(), static_cast<unsigned long long>(seed), played, monkey.GetPresses(),
        GetAnalytics().GetCalls().size(), events.c_str(), SceneManager::GetActiveScene().GetName().c_str());
    if (!HasFailure()) {
        std::filesystem::remove(recording);
    } else {
        std::printf("monkey: replay with: catgame --headless --scene %s --frames %d --input %s\n",
                    scene.c_str(), played, recording.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(BuildScenes, MonkeyTest, ::testing::ValuesIn(BuildScenes()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

} // namespace
