#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {

class Image;

/// The menu pack's screen fade into another scene. A full-screen overlay of the colour fades in over
/// the first half of the duration; at full opacity the scene is loaded by name, and on the new
/// scene the overlay fades out over the second half and is removed. The overlay is a persistent
/// object ("ScreenFade"), drawn over every other canvas, and takes the presses while it shows.
class ScreenFade : public Behaviour {
public:
    static constexpr int kSortingOrder = 1000;

    /// Starts a fade and returns at once; the fade runs in the frames that follow.
    static ScreenFade* Start(std::string scene, float duration, Color color);

    enum class Stage { FadeIn, Loading, FadeOut };

    Stage GetStage() const { return stage; }
    const std::string& GetScene() const { return scene; }
    /// The overlay's opacity now, 0 to 1 (of the colour's own alpha).
    float GetAlpha() const;
    Image* GetOverlay() const { return overlay.Get(); }

    void Update() override;

private:
    void SetAlpha(float alpha);

    std::string scene;
    float duration = 1.0f;
    Color color = Color::Black();
    Stage stage = Stage::FadeIn;
    float elapsed = 0.0f; // seconds into the current half
    Ref<Image> overlay;
};

} // namespace engine
