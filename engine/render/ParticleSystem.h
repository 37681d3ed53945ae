#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Emits short-lived particles from its object, up a cone around the object's up axis: a burst at
/// each start of its duration plus a steady rate. The state is kept here; the windowed back-end
/// draws the particles. Simulated after Update (LateUpdate), only while active and enabled.
class ParticleSystem : public Behaviour {
public:
    struct Particle {
        Vector3 position; ///< world
        Vector3 velocity; ///< world, m/s
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color;
    };

    /// Starts emitting from the beginning of its duration, also when already playing (the burst
    /// comes again); particles already out live on.
    void Play();
    /// Stops emitting; particles already out finish their lives.
    void Stop();
    /// Removes every particle.
    void Clear();
    /// Emitting now.
    bool IsPlaying() const { return playing; }
    /// Emitting, or particles still alive.
    bool IsAlive() const { return playing || !particles.empty(); }
    int GetParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& GetParticles() const { return particles; }
    /// Emits `count` particles at once (within maxParticles).
    void Emit(int count);
    /// Moves the system on by dt seconds.
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Scene data.
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5.0f;      ///< seconds of one emission cycle
    float startLifetime = 1.0f; ///< seconds
    float startSpeed = 5.0f;    ///< m/s
    float startSize = 0.1f;     ///< m
    Color startColor = Color::White();
    float emissionRate = 10.0f; ///< particles per second
    int burstCount = 0;         ///< particles at each start of the duration
    int maxParticles = 1000;
    float gravityModifier = 0.0f; ///< times standard gravity
    float coneAngle = 25.0f;      ///< degrees from the up axis

private:
    float NextRandom(); // [0, 1), the system's own cosmetic generator

    std::vector<Particle> particles;
    bool playing = false;
    float cycleTime = 0.0f;
    float emitDebt = 0.0f;
    bool burstDue = false;
    std::uint32_t randomState = 0x9E3779B9u;
};

} // namespace engine
