#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

/// Moves its fish about inside a box volume: towards a random point of the volume, turning to face
/// where it goes, then towards the next. A fish whose swimmer is gone stays where it is.
class FishSwimmer : public Behaviour {
public:
    // Scene data.
    /// The box the fish keeps inside: its world position is the centre, its scale the size. None:
    /// the fish's parent.
    Ref<Transform> volume;
    /// Metres per second.
    float speed = 0.25f;
    /// Degrees per second.
    float turnSpeed = 180.0f;
    /// Metres kept free from the volume's faces.
    float margin = 0.05f;

    /// Multiplies the speed (1: calm); the interaction behaviour raises it while something is near.
    void SetHurry(float factor) { hurry = factor; }
    float GetHurry() const { return hurry; }
    Vector3 GetGoal() const { return goal; }

    void Start() override;
    void Update() override;

private:
    Transform* Volume() const;
    void PickGoal();

    Vector3 goal;
    float hurry = 1.0f;
};

} // namespace engine
