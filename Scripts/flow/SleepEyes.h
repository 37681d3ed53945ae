#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

/// The eye-closing overlay: a full-screen image whose material's "_Multiplier" goes from 0 (open)
/// to 1 (closed) in a third of a second while `sleep` is set, and back while it is clear.
class SleepEyes : public engine::Behaviour {
public:
    /// The overlay of the current scene (the last one created).
    static inline engine::Ref<SleepEyes> Instance;

    bool sleep = false;
    float multiplier = 0.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Closes the eyes; for scene bindings.
    void Sleep();

private:
    void Write(float value);
};
