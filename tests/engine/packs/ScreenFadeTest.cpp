// The screen fade: its overlay over both halves, the load at full opacity, and its end.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/packs/ScreenFade.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Scenes built in code: each holds one object named after it.
class ScreenFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The object's name tells the scenes apart: "Menu" holds "MenuRoom" and "Play" holds
        // "PlayRoom".
        SceneManager::SetSceneBuilder([](const std::string& name, Scene& into, std::string&) {
            into.CreateObject(name + "Room");
            return true;
        });
        ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
        engine.Step(kDt);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Step(kDt);
    }
    // Looks the overlay up afresh on each call, because it is destroyed when the fade ends and a
    // kept pointer would then dangle. Null means the fade is over.
    static ScreenFade* Fade() {
        GameObject* object = GameObject::Find("ScreenFade");
        return object != nullptr ? object->GetComponent<ScreenFade>() : nullptr;
    }
    static std::string Playing() { return SceneManager::GetActiveScene().GetName(); }

    Engine engine{Settings{}};
};

TEST_F(ScreenFadeTest, FadesInLoadsAtFullOpacityAndFadesOutOnTheNewScene) {
    // One second is 60 frames of kDt: 30 to cover the screen and 30 to clear it.
    ScreenFade* fade = ScreenFade::Start("Play", 1.0f, Color(0.2f, 0.1f, 0.0f, 1.0f));
    ASSERT_EQ(Fade(), fade);
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 0.0f) << "it returns before anything shows";

    // 15 of the 30 covering frames give an alpha of 0.5.
    Step(15);
    EXPECT_NEAR(fade->GetAlpha(), 0.5f, 1e-3f);
    EXPECT_EQ(Playing(), "Menu");
    Step(15);
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 1.0f);
    EXPECT_EQ(fade->GetStage(), ScreenFade::Stage::Loading);
    EXPECT_TRUE(SceneManager::HasPendingLoad()) << "half way, the load is asked";

    // The load asked for in the last frame happens in this one. Clearing has only begun, at about
    // 29/30, hence the loose bound of 0.9.
    Step(1);
    ASSERT_EQ(Playing(), "Play");
    ASSERT_EQ(Fade(), fade) << "the overlay outlives the menu";
    EXPECT_GT(fade->GetAlpha(), 0.9f);
    EXPECT_FLOAT_EQ(fade->GetOverlay()->color.r, 0.2f) << "in the colour asked for";

    Step(14);
    EXPECT_NEAR(fade->GetAlpha(), 0.5f, 1e-3f);
    // Fifteen frames finish the clearing; one more leaves room for the removal.
    Step(16);
    EXPECT_EQ(Fade(), nullptr) << "removed once clear";
    EXPECT_NE(GameObject::Find("PlayRoom"), nullptr);
}

TEST_F(ScreenFadeTest, ATranslucentColourKeepsItsOwnOpacityAtTheMiddle) {
    // Half a second is 30 frames, so full cover comes after 15. GetAlpha tells how far the fade
    // is, and the overlay's own alpha is that times the colour's: 1.0 * 0.5.
    ScreenFade* fade = ScreenFade::Start("Play", 0.5f, Color(1.0f, 1.0f, 1.0f, 0.5f));
    Step(15);
    EXPECT_FLOAT_EQ(fade->GetOverlay()->color.a, 0.5f);
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 1.0f);
}

} // namespace
} // namespace engine
