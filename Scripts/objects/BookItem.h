#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

/// A book: a random book sound whenever it touches something.
class BookItem : public engine::Behaviour {
public:
    // Scene data.
    /// At least one.
    std::vector<std::shared_ptr<engine::AudioClip>> bookSound;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Ref<engine::AudioSource> audioSource;
};
