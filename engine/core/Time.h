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
    /// A paused game stands still, as a phone game does under a full-screen ad: frames go on
    /// (input, the interface and drawing), but the clock, physics, handlers, delayed calls,
    /// routines, timed changes, agents and animators wait, and scene loads wait too.
    static void SetPaused(bool paused);
    static bool IsPaused();
    /// Sets the frame clock; the next Step adds its dt to it.
    static void SetTimeForTests(float t);
};

} // namespace engine
