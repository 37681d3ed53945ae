#pragma once

namespace engine {

class EngineState;

/// One frame, in this order:
///  1. apply a scene load requested during the previous frame;
///  2. advance the clock, then Phase::Input;
///  3. Start for enabled behaviours that have not started;
///  4. while the accumulator holds a fixed step: FixedUpdate, then Phase::FixedStep (at most
///     kMaxFixedStepsPerFrame; the time left over is dropped);
///  5. Phase::Interface;
///  6. Update, in hierarchy order;
///  7. due delayed calls (scheduling order), due routines, Phase::Tween, Phase::Navigation;
///  8. Phase::Animation;
///  9. LateUpdate, then Phase::Camera;
/// 10. Phase::Render, then free what was destroyed.
/// A paused frame (Time::SetPaused) counts the frame and runs only Phase::Input, Phase::Interface
/// and Phase::Render, then frees what was destroyed.
class FrameLoop {
public:
    static constexpr int kMaxFixedStepsPerFrame = 100;
    static void Step(EngineState& state, float dt);
};

} // namespace engine
