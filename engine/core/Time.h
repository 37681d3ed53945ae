#pragma once

namespace engine {

/// The current engine's frame clock.
class Time {
public:
    /// Seconds since the game started; frozen within a frame; runs on across scene loads.
    static float GetTime();
    /// The frame's dt; inside FixedUpdate and Phase::FixedStep, the fixed step.
    static float GetDeltaTime();
    static float GetFixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// Frames begun so far (1 in the first frame).
    static int GetFrameCount();
    /// Sets the frame clock; the next Step adds its dt to it.
    static void SetTimeForTests(float t);
};

} // namespace engine
