#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A small smooth shake on the virtual camera of the same object. Gains scale the profile: the
/// amplitudes (at gain 1) and the base frequency. Deterministic: the shake is a fixed sum of sine
/// waves of the noise's own clock, which runs at frequency x frequencyGain.
class CameraNoise : public Behaviour {
public:
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;
    /// Metres along the camera's own right, up and forward at amplitude gain 1.
    Vector3 positionAmplitude{0.0f, 0.0f, 0.0f};
    /// Degrees of pitch, yaw and roll at amplitude gain 1.
    Vector3 rotationAmplitude{0.4f, 0.4f, 0.2f};
    /// Cycles per second of the slowest wave at frequency gain 1.
    float frequency = 1.5f;

    /// Moves the noise clock on by dt (the camera rig does this once per frame).
    void Advance(float dt);
    float GetPhase() const { return phase; }
    Vector3 GetPositionOffset() const;
    /// Euler degrees.
    Vector3 GetRotationOffset() const;

private:
    float phase = 0.0f;
};

} // namespace engine
