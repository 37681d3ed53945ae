#pragma once

namespace engine {
class Component;
class GameObject;
class ParticleSystem;
} // namespace engine

/// The break both pots share, the flower pot knocked over and the pot the cat threw.
class PotBreak {
public:
    /// A contact breaks a pot only above this peak speed (m/s).
    static constexpr float kBreakSpeed = 2.0f;

    /// Raises `speed` to the speed of the pot's own body when that is higher.
    static void TrackPeak(const engine::Component& pot, float& speed);
    /// Whether a contact at the peak `speed` breaks a pot that is `broke` already or not.
    static bool Breaks(float speed, bool broke) { return speed > kBreakSpeed && !broke; }
    /// Hides the intact model, plays the effect, plays the pot's own sound at a random pitch and
    /// calls the noise to the pot's position.
    static void Break(engine::Component& pot, engine::GameObject* model, engine::ParticleSystem* effect,
                      bool sandbox);
};
