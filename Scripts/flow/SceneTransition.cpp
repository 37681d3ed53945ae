/*
 * Starts the fade into the chosen scene and reports the matching event. The scene name alone
 * decides the route: the sandbox goes through an interstitial whose callback starts the fade, and
 * any other name fades at once and counts as a story start.
 */
#include "Scripts/flow/SceneTransition.h"

#include "Scripts/services/AdManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/packs/ScreenFade.h"
#include "engine/services/AnalyticsServiceA.h"
#include "engine/services/AnalyticsServiceB.h"
#include "engine/services/BannerView.h"

using namespace engine;

namespace {

void Report(const std::string& event) {
    AnalyticsServiceA::CustomEvent(event);
    AnalyticsServiceB::Event(event);
    AnalyticsServiceB::FlushEvents();
}

void FadeInto(const std::string& scene, float duration, Color color) {
    ScreenFade::Start(scene, duration, color);
    BannerView::Hide();
}

} // namespace

void SceneTransition::PerformTransition() {
    // The text must equal the name MainMenu assigns for the sandbox; a mismatch would skip the ad
    // and report a story start. The ad's callback gets copies of scene, duration and colour, so
    // the fade does not depend on this object.
    if (scene == kSandboxScene) {
        // The event goes out while the ad shows; the fade waits for the ad to close.
        AdManager::Interstitial(
            [scene = scene, duration = duration, color = color] { FadeInto(scene, duration, color); });
        Report("StartSandboxScene");
        return;
    }
    FadeInto(scene, duration, color);
    Report("StartStoryScene");
}

CATGAME_REGISTER_TYPE(SceneTransition, engine::Behaviour) {
    type.Field("scene", &SceneTransition::scene);
    type.Field("duration", &SceneTransition::duration);
    type.Field("color", &SceneTransition::color);
    type.Method("PerformTransition", &SceneTransition::PerformTransition);
}
