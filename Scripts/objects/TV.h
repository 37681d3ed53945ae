#pragma once

#include <memory>

#include "Scripts/player/ActionObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
} // namespace engine

/// The television on its stand: pushed off sideways; it thuds at every contact and breaks, noisily,
/// at the first.
class TV : public ActionObject {
public:
    /// Size of the sideways push, along the set's own right axis.
    static constexpr float kPushImpulse = 3.0f;

    // Scene data.
    std::shared_ptr<engine::AudioClip> tvFall;
    /// The broken set's model (inactive until the first contact).
    engine::Ref<engine::GameObject> broken;

    void ActWithObject() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    bool IsCollided() const { return isCollided; }

private:
    bool isCollided = false;
};
