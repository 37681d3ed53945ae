#include "engine/camera/CameraNoise.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"

namespace engine {

CATGAME_REGISTER_TYPE(CameraNoise, Behaviour) {
    type.Field("amplitudeGain", &CameraNoise::amplitudeGain);
    type.Field("frequencyGain", &CameraNoise::frequencyGain);
    type.Field("positionAmplitude", &CameraNoise::positionAmplitude);
    type.Field("rotationAmplitude", &CameraNoise::rotationAmplitude);
    type.Field("frequency", &CameraNoise::frequency);
}

namespace {

/// A value in [-1, 1] that wanders smoothly: three waves of unrelated frequencies, each axis with
/// its own phases so the axes do not move together.
float Wave(float cycles, int axis) {
    constexpr float kFrequencies[3] = {1.0f, 2.31f, 4.17f};
    constexpr float kWeights[3] = {0.6f, 0.3f, 0.1f};
    constexpr float kPhases[6][3] = {{0.0f, 1.3f, 2.9f}, {2.1f, 0.4f, 5.2f}, {4.4f, 3.7f, 0.8f},
                                     {1.7f, 5.9f, 3.3f}, {3.9f, 2.6f, 4.7f}, {5.3f, 0.9f, 1.9f}};
    float sum = 0.0f;
    for (int k = 0; k < 3; ++k) {
        sum += kWeights[k] * std::sin(2.0f * Mathf::kPi * kFrequencies[k] * cycles + kPhases[axis][k]);
    }
    return sum;
}

} // namespace

void CameraNoise::Advance(float dt) {
    phase += dt * frequency * frequencyGain;
    // Keep the clock small so float precision does not coarsen a long-running shake.
    phase = std::fmod(phase, 1000.0f);
}

Vector3 CameraNoise::GetPositionOffset() const {
    return Vector3(positionAmplitude.x * Wave(phase, 0), positionAmplitude.y * Wave(phase, 1),
                   positionAmplitude.z * Wave(phase, 2)) *
           amplitudeGain;
}

Vector3 CameraNoise::GetRotationOffset() const {
    return Vector3(rotationAmplitude.x * Wave(phase, 3), rotationAmplitude.y * Wave(phase, 4),
                   rotationAmplitude.z * Wave(phase, 5)) *
           amplitudeGain;
}

} // namespace engine
