#pragma once

#include <string>
#include <vector>

#include "Scripts/granny/GrannyStory.h"
#include "Scripts/flow/BadsCount.h"
#include "Scripts/flow/CutSceneManager.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/ui/Image.h"
#include "tests/fixtures/GameTest.h"

/// Paths through the real scenes: GameTest has what they need (SceneScript for the input scripts
/// kept beside the tests, StepUntil for stepping until something has happened).
using SceneTest = GameTest;

/// The story house with the tutorial already done, and a record of the scenes the game asked for:
/// the end scenes are not built (an empty scene stands in for them), so the tests hold without
/// their files.
class StoryTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::Prefs::SetInt("TutorialComplete", 1);
        ASSERT_TRUE(LoadScene("StoryScene"));
        engine::SceneManager::SceneBuilder houses = engine::SceneManager::GetSceneBuilder();
        engine::SceneManager::SetSceneBuilder(
            [this, houses](const std::string& name, engine::Scene& into, std::string& error) {
                requestedScenes.push_back(name);
                return name.starts_with("CutScene") || houses(name, into, error);
            });
    }

    static GrannyStory& Granny() { return *dynamic_cast<GrannyStory*>(::Granny::Instance.Get()); }
    static BadsCount& Counter() { return *BadsCount::Instance; }
    static CutSceneManager& CutScenes() { return *CutSceneManager::Instance; }
    static engine::GameObject& DarkImage() { return CutScenes().darkImage->GetGameObject(); }

    /// How often `event` went to the service (a custom event for A, an event for B).
    int Sent(engine::AnalyticsService service, const char* event) {
        return GetAnalytics().Count(service,
                                    service == engine::AnalyticsService::A
                                        ? engine::AnalyticsCall::CustomEvent
                                        : engine::AnalyticsCall::Event,
                                    event);
    }

    /// The scenes loaded since the story house, in order.
    std::vector<std::string> requestedScenes;
};
