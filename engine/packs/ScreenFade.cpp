/*
 * Runs a scene change behind a full-screen cover: Start builds the overlay, and Update steps
 * through fade-in, load and fade-out, each fade taking half the duration. The root survives the
 * scene load, so the same component can uncover the new scene, and it destroys its own object at
 * the end.
 */
#include "engine/packs/ScreenFade.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ScreenFade* ScreenFade::Start(std::string scene, float duration, Color color) {
    GameObject* root = GameObject::Create("ScreenFade");
    Object::DontDestroyOnLoad(root);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    // Its own raycaster makes the overlay the top hit: nothing under it is pressed while it shows.
    root->AddComponent<GraphicRaycaster>();

    GameObject* cover = GameObject::Create("Overlay", &root->GetTransform());
    auto* rect = cover->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    Image* image = cover->AddComponent<Image>();

    auto* fade = root->AddComponent<ScreenFade>();
    fade->scene = std::move(scene);
    // With a duration of 0 both fades end at once, and Update never reaches its division by half.
    fade->duration = std::max(duration, 0.0f);
    fade->color = color;
    fade->overlay = image;
    fade->SetAlpha(0.0f);
    return fade;
}

float ScreenFade::GetAlpha() const {
    const Image* image = overlay.Get();
    // Undoes the scaling by color.a in SetAlpha; a fully transparent colour gives 0 instead of a
    // division by zero.
    return image != nullptr && color.a > 0.0f ? image->color.a / color.a : 0.0f;
}

void ScreenFade::Update() {
    const float half = duration * 0.5f;
    switch (stage) {
    case Stage::FadeIn:
        elapsed += Time::GetDeltaTime();
        if (elapsed < half) {
            SetAlpha(elapsed / half);
            return;
        }
        // A long frame can jump past half, so full cover is set explicitly before the load.
        SetAlpha(1.0f);
        SceneManager::LoadScene(scene);
        stage = Stage::Loading;
        return;
    case Stage::Loading:
        // A load asked for in a frame is applied at the start of the next: this is the new scene.
        if (SceneManager::HasPendingLoad())
            return;
        stage = Stage::FadeOut;
        // Both fades share this counter, so the second has to start again from zero.
        elapsed = 0.0f;
        [[fallthrough]];
    case Stage::FadeOut:
        elapsed += Time::GetDeltaTime();
        if (elapsed < half) {
            SetAlpha(1.0f - elapsed / half);
            return;
        }
        SetAlpha(0.0f);
        Object::Destroy(&GetGameObject());
        return;
    }
}

void ScreenFade::SetAlpha(float alpha) {
    if (Image* image = overlay.Get()) {
        Color c = color;
        // With color.a at 0.8, an alpha of 0.5 gives the image 0.4.
        c.a = color.a * std::clamp(alpha, 0.0f, 1.0f);
        image->color = c;
    }
}

CATGAME_REGISTER_TYPE(ScreenFade, Behaviour) {}

} // namespace engine
