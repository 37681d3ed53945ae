#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Animator;
class Image;
} // namespace engine

/// Granny's face on the catch bar: the colour of the mood animator's state, calm or cross.
class GrannyMoodFace : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> moodAnimator;
    engine::Ref<engine::Image> face;
    /// The animator state that shows her cross.
    std::string crossState = "Cross";
    engine::Color calmColor{0.93f, 0.78f, 0.68f, 1.0f};
    engine::Color crossColor{0.9f, 0.2f, 0.15f, 1.0f};

    void LateUpdate() override;
};
