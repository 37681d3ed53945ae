#pragma once

#include <memory>

#include "Scripts/player/ActionObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class SkinnedMeshRenderer;
} // namespace engine

/// The dress on its stand: the cat's paw tears it (blend shape 0 goes to full over half a second).
class Dress : public ActionObject {
public:
    static constexpr float kTearDuration = 0.5f;

    // Scene data.
    /// The tearing sound.
    std::shared_ptr<engine::AudioClip> dressRipping;

    void Start() override;
    void ActWithObject() override;

private:
    engine::Ref<engine::SkinnedMeshRenderer> dress;
};
