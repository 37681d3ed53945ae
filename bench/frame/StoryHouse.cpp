/*
 * Runs the story scene under scripted input and reads back where things ended up. The constructor
 * either sets up everything or leaves a message in error, so Ready() must hold before Frame,
 * GrannyStop or Engine is called, since these follow pointers without a check. Frame depends only
 * on the frame number and the scene's state, and StateHash reduces the resulting poses to one
 * number for comparing runs.
 */
#include "StoryHouse.h"

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>

#include "Scripts/granny/GrannyStory.h"
#include "Scripts/player/CatPlayer.h"
#include "Scripts/player/CharacterInputs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/io/ProjectSettings.h"
#include "engine/io/SceneLoader.h"
#include "engine/math/Vector2.h"

using namespace engine;

namespace bench {

std::string AssetsDir() {
    // A variable that is set but empty counts as unset.
    if (const char* source = std::getenv("CATGAME_SOURCE_DIR"); source != nullptr && *source != '\0')
        return (std::filesystem::path(source) / "assets").string();
    return CATGAME_BENCH_ASSETS_DIR;
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

StoryHouse::StoryHouse() {
    Log::SetConsole(false);
    Settings settings;
    if (!ProjectSettings::Load(AssetsDir(), settings, error))
        return;
    settings.dataDir.clear();
    auto created = std::make_unique<engine::Engine>(settings);
    Prefs::SetInt("TutorialComplete", 1);
    SceneLoader::Install();
    if (!SceneManager::LoadSceneNow("StoryScene", &error))
        return;
    inputs = CatPlayer::Instance ? CatPlayer::Instance->GetComponent<CharacterInputs>() : nullptr;
    // The cast gives null when the instance is absent or of another kind, and both end in the
    // error below.
    granny = dynamic_cast<const GrannyStory*>(Granny::Instance.Get());
    if (inputs == nullptr || granny == nullptr) {
        error = "StoryScene has no player cat or no story grandmother";
        return;
    }
    // Handed over last, so each early return above destroys the local engine and leaves Ready()
    // false.
    engine = std::move(created);
}

// Two seconds forward, then a quarter turn to the right over half a second, round and round.
void StoryHouse::Frame(int frame) {
    // 120 frames of walking plus 30 of turning by 3 make one side; four sides take 600 frames, or
    // 10 s at kDt.
    constexpr int kLeg = 150;
    if (frame % kLeg < 120) {
        inputs->MoveInput(Vector2(0.0f, 1.0f));
        inputs->LookInput(Vector2(0.0f, 0.0f));
    } else {
        inputs->MoveInput(Vector2(0.0f, 0.0f));
        inputs->LookInput(Vector2(90.0f / 30.0f, 0.0f));
    }
    engine->Step(kDt);
}

Vector3 StoryHouse::CatPosition() const {
    return CatPlayer::Instance ? CatPlayer::Instance->GetTransform().GetPosition() : Vector3::Zero();
}

int StoryHouse::GrannyStop() const {
    return granny->actionNumber;
}

std::uint64_t StoryHouse::StateHash() const {
    std::uint64_t hash = 1469598103934665603ull; // FNV-1a over the bits of every pose
    auto mix = [&hash](float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        // Shifting takes the bytes lowest first, whatever the machine's byte order.
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    // The hash depends on the visiting order as well as the poses, and 0.0 and -0.0 count as
    // different.
    for (Transform* t : FindObjectsOfType<Transform>(true)) {
        const Vector3 p = t->GetPosition();
        const Quaternion q = t->GetRotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
            mix(v);
    }
    return hash;
}

} // namespace bench
