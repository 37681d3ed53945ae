#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Image;
class RectTransform;
} // namespace engine

/// The story's catch counter: how often Granny has caught each cat, shown as two cat icons that move
/// along a bar from leftXPos (no catch) to rightXPos (the catch limit), and her mood passed on to a
/// mood animator as "GoodMood".
class BadsCount : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> grannyAnimator;
    /// The counter of the current story scene.
    static inline engine::Ref<BadsCount> Instance;
    std::int32_t badCountBlackCat = 0;
    std::int32_t badCountGingerCat = 0;
    engine::Ref<engine::Image> blackCatImage;
    engine::Ref<engine::Image> gingerCatImage;
    float leftXPos = 0.0f;
    float rightXPos = 0.0f;
    /// The catch limit.
    float maxBadCount = 3.0f;
    engine::Ref<engine::RectTransform> blackCatRectTransform;
    engine::Ref<engine::RectTransform> gingerCatRectTransform;

    void Awake() override;
    /// The developer keys: G one more ginger catch, B one more black one; icons only.
    void Update() override;

    void AddBadCountGinger();
    void AddBadCountBlackCat();
    void MakeGrannyMoodGood();
    void MakeGrannyMoodBad();

    /// The anchored x of an icon at `count` catches, clamped to the bar.
    float IconX(std::int32_t count) const;

private:
    void MoveIcon(engine::RectTransform* icon, std::int32_t count);
    /// The cat caught more often is drawn on top; equal counts keep the order.
    void ReorderCatImages();
};
