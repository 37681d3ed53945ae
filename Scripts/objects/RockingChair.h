#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"

/// The rocking chair: swings by itself about its x axis, harder for a moment when the cat bumps it.
class RockingChair : public engine::Behaviour {
public:
    /// Degrees the swing is held to after each frame.
    static constexpr float kMaxSwingAngle = 10.0f;
    /// Degrees a bump adds.
    static constexpr float kBumpAngle = 10.0f;
    /// The cat must go further than this (m) before its next bump counts.
    static constexpr float kRearmDistance = 2.5f;

    // Scene data.
    /// Amplitude, degrees.
    float swingAngle = 15.0f;
    /// Phase speed, radians per second.
    float swingSpeed = 2.0f;
    /// Factor on the amplitude once per frame.
    float damping = 1.0f;

    void Start() override;
    void Update() override;
    /// The player cat bumped the chair.
    void RockThatChair();

    float GetSwingAngle() const { return swingAngle; }
    bool IsCatRocked() const { return catRocked; }

private:
    float angle = 0.0f;
    engine::Quaternion initialRotation;
    bool catRocked = false;
};
