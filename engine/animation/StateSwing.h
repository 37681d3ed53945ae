#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Animator;

/// Swings its object out and back while one state of an animator plays: from the pose it has when
/// the scene starts to that pose moved by `offset` and turned by `turn`, and back again, along half
/// a sine wave over the state's length. Clips carry no motion of their own, so a state that must be
/// seen moving (a paw striking) names one of these. With `hideAtRest` the object's renderers show
/// only while the state plays.
class StateSwing : public Behaviour {
public:
    // Scene data.
    Ref<Animator> animator;
    std::string state;
    int layer = 0;
    Vector3 offset;
    Vector3 turn; ///< Euler angles in degrees at the height of the swing
    bool hideAtRest = false;

    void Start() override;
    void LateUpdate() override;
    /// How far out the swing is now: 0 at rest, 1 at its height.
    float GetAmount() const { return amount; }

private:
    void ShowRenderers(bool shown);

    Vector3 restPosition;
    Quaternion restRotation;
    float amount = 0.0f;
};

} // namespace engine
