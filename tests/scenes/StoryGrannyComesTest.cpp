// Every noisy object of the story house brings Granny: knocked by a tap, as a player does it, it
// calls her, and she walks until she is within her look-out distance of the call point.

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "Scripts/granny/CatOpponent.h"
#include "Scripts/granny/GrannyStory.h"
#include "Scripts/player/CatPlayer.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "tests/fixtures/GameTest.h"

using namespace engine;

namespace {

struct Noisy {
    const char* name;
    const char* path; // the object knocked
    Vector3 catAt;    // where the cat stands to tap it
};

void PrintTo(const Noisy& noisy, std::ostream* out) {
    *out << noisy.path;
}

class StoryGrannyComesTest : public GameTest, public ::testing::WithParamInterface<Noisy> {
protected:
    static GrannyStory& Granny() { return *dynamic_cast<GrannyStory*>(::Granny::Instance.Get()); }

    /// Drags the view up or down until `point` shows near the middle of the screen.
    void PitchTowards(Vector3 point) {
        auto offset = [&] { return Camera::GetMain()->WorldToScreenPoint(point).y - 360.0f; };
        Vector2 finger(900.0f, 360.0f); // the right half turns the view
        TouchDown(2, finger);
        Step();
        float step = 12.0f;
        for (int i = 0; i < 80 && std::fabs(offset()) > 60.0f; ++i) {
            const float before = std::fabs(offset());
            finger.y += offset() > 0.0f ? step : -step;
            TouchMove(2, finger);
            Step();
            if (std::fabs(offset()) > before)
                step = -step;
        }
        TouchUp(2);
        Step();
    }

    /// Stands the cat at `at` looking at `target`, then taps the screen where `target` shows.
    void TapFrom(Vector3 at, const GameObject& target) {
        Transform& cat = CatPlayer::Instance->GetTransform();
        cat.SetPosition(at);
        Vector3 flat = target.GetTransform().GetPosition() - at;
        flat.y = 0.0f;
        cat.SetRotation(Quaternion::LookRotation(flat.Normalized(), Vector3::Up()));
        Step(2);
        PitchTowards(target.GetTransform().GetPosition());
        const Vector3 screen = Camera::GetMain()->WorldToScreenPoint(target.GetTransform().GetPosition());
        ASSERT_GT(screen.z, 0.0f) << "in front of the cat";
        ASSERT_TRUE(screen.x > 0.0f && screen.x < 1280.0f && screen.y > 0.0f && screen.y < 720.0f)
            << "on the screen: " << screen.x << ", " << screen.y;
        Tap({screen.x, screen.y}, 3);
    }
};

TEST_P(StoryGrannyComesTest, KnockedSheComesToItsCallPoint) {
    Prefs::SetInt("TutorialComplete", 1);
    ASSERT_TRUE(LoadScene("StoryScene"));
    // The rival out of the way: seen on the way, it would take her off the call.
    CatOpponent::Instance->GetGameObject().SetActive(false);
    Step();
    const Noisy& noisy = GetParam();
    GameObject* target = Find(std::string("House/") + noisy.path);
    ASSERT_NE(target, nullptr);
    GrannyStory& granny = Granny();
    // She walks her routine to the kitchen chair first and sits down.
    for (int i = 0; i < 60 * 15 && !granny.sitOn; ++i)
        Step();
    ASSERT_TRUE(granny.sitOn);
    // Right after the tap the cat hides at the far end of the house, out of her sight: she looks
    // for it where the noise was.
    const Vector3 hideAt = target->GetTransform().GetPosition().x < 0.0f ? Vector3(7.0f, 0.0f, 5.0f)
                                                                         : Vector3(-7.0f, 0.0f, -5.0f);
    for (int attempt = 0; attempt < 4 && !granny.chasingCat; ++attempt) {
        CatPlayer::Instance->SetInBox(false);
        TapFrom(noisy.catAt, *target);
        CatPlayer::Instance->SetInBox(true);
        CatPlayer::Instance->GetTransform().SetPosition(hideAt);
        for (int i = 0; i < 240 && !granny.chasingCat; ++i)
            Step();
    }
    ASSERT_TRUE(granny.chasingCat) << "the noise called her";
    const Vector3 call = granny.callPoint;
    float nearest = 1e9f;
    for (int i = 0; i < 60 * 20 && nearest >= 1.5f; ++i) {
        Step();
        nearest = std::min(nearest, Vector3::Distance(granny.GetTransform().GetPosition(), granny.callPoint));
    }
    EXPECT_LT(nearest, 1.5f) << noisy.path << " nearest " << nearest << " at "
                             << granny.GetTransform().GetPosition().x << ","
                             << granny.GetTransform().GetPosition().z << " chasing " << granny.chasingCat
                             << " spotted " << granny.catSpotted << " called from " << call.x << ", "
                             << call.y << ", " << call.z;
}

INSTANTIATE_TEST_SUITE_P(
    EveryNoisyObject, StoryGrannyComesTest,
    ::testing::Values(Noisy{"FlowerPot", "LivingRoom/FlowerPot", {3.6f, 0.0f, 3.0f}},
                      Noisy{"LitterBox", "Study/LitterBox", {7.0f, 0.0f, -4.3f}},
                      Noisy{"Chandelier", "LivingRoom/Chandelier/Lamp", {4.3f, 0.0f, 2.9f}},
                      Noisy{"Dress", "Bedroom/DressStand/Dress", {-3.0f, 0.0f, -4.4f}},
                      Noisy{"Lamp", "LivingRoom/Lamp", {6.9f, 0.0f, 4.6f}},
                      Noisy{"Pillow", "Bedroom/Pillow", {-5.2f, 0.0f, -4.6f}},
                      Noisy{"Rack", "LivingRoom/Rack", {2.6f, 0.0f, 0.3f}},
                      Noisy{"TV", "LivingRoom/TV", {5.3f, 0.0f, 0.4f}}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
