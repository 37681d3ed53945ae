/*
 * Moves, retires and emits particles once per frame from LateUpdate. Play and Stop only set flags
 * and counters; Simulate acts on them, ageing the living particles before it emits new ones. Emit
 * is the one place where particles are created, so the limit on their number holds for bursts, the
 * steady rate and direct calls alike.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {

CATGAME_REGISTER_TYPE(ParticleSystem, Behaviour) {
    type.Field("playOnAwake", &ParticleSystem::playOnAwake);
    type.Field("loop", &ParticleSystem::loop);
    type.Field("duration", &ParticleSystem::duration);
    type.Field("startLifetime", &ParticleSystem::startLifetime);
    type.Field("startSpeed", &ParticleSystem::startSpeed);
    type.Field("startSize", &ParticleSystem::startSize);
    type.Field("startColor", &ParticleSystem::startColor);
    type.Field("emissionRate", &ParticleSystem::emissionRate);
    type.Field("burstCount", &ParticleSystem::burstCount);
    type.Field("maxParticles", &ParticleSystem::maxParticles);
    type.Field("gravityModifier", &ParticleSystem::gravityModifier);
    type.Field("coneAngle", &ParticleSystem::coneAngle);
    type.Method("Play", &ParticleSystem::Play);
    type.Method("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Play() {
    playing = true;
    cycleTime = 0.0f;
    emitDebt = 0.0f;
    // The burst waits for the next Simulate; a Stop before then cancels it.
    burstDue = true;
}

void ParticleSystem::Stop() {
    playing = false;
    burstDue = false;
}

void ParticleSystem::Clear() {
    particles.clear();
}

float ParticleSystem::NextRandom() {
    // A xorshift step: from a non-zero seed the state never becomes zero, where it would stay
    // stuck.
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    // Dropping 8 bits leaves 24, which a float holds exactly; the largest result is 16777215 /
    // 16777216, still below 1.
    return static_cast<float>(randomState >> 8) / 16777216.0f;
}

void ParticleSystem::Emit(int count) {
    const Transform& t = GetTransform();
    const Vector3 origin = t.GetPosition();
    const Quaternion rotation = t.GetRotation();
    // Emission ends quietly at the limit, and a count of zero or less emits nothing.
    for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
        // A direction inside the cone: tilt away from up by up to coneAngle, at a random bearing.
        const float tilt = NextRandom() * coneAngle;
        const float bearing = NextRandom() * 360.0f;
        const Vector3 local =
            Quaternion::Euler(0.0f, bearing, 0.0f) * (Quaternion::Euler(0.0f, 0.0f, tilt) * Vector3::Up());
        Particle p;
        p.position = origin;
        // The velocity is fixed in world space at birth, so turning the object later does not bend
        // particles already out.
        p.velocity = (rotation * local) * startSpeed;
        p.lifetime = std::max(0.0f, startLifetime);
        p.size = startSize;
        p.color = startColor;
        particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    // A NaN or infinite step would spoil every position for good, so it is ignored.
    if (dt < 0.0f || !std::isfinite(dt)) {
        return;
    }
    const Vector3 gravity = Vector3(0.0f, -9.81f, 0.0f) * gravityModifier;
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removing the expired first frees room under maxParticles for this step's emission. It
    // happens even when stopped, so the remaining particles die out.
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing) {
        return;
    }
    if (burstDue) {
        burstDue = false;
        Emit(burstCount);
    }
    cycleTime += dt;
    // Carries fractions between steps: at 10 per second a step of 0.25 s owes 2.5, emits 2 and
    // keeps 0.5. Whole particles refused by the limit are not owed later.
    emitDebt += std::max(0.0f, emissionRate) * dt;
    const int steady = static_cast<int>(emitDebt);
    emitDebt -= static_cast<float>(steady);
    Emit(steady);
    if (cycleTime >= duration) {
        if (loop && duration > 0.0f) {
            // Keeps the overshoot so cycles do not drift: 5.5 s of a 5 s cycle becomes 0.5. The
            // new cycle's burst comes in the next step, and a step spanning several cycles brings
            // just one.
            cycleTime = std::fmod(cycleTime, duration);
            burstDue = true;
        } else {
            playing = false;
        }
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    // Disabling discards living particles too; enabling again emits only if playOnAwake is set or
    // Play is called.
    Stop();
    Clear();
}

void ParticleSystem::LateUpdate() {
    Simulate(Time::GetDeltaTime());
}

} // namespace engine
