#pragma once

namespace engine {

/// The points in a frame where subsystems run, in frame order.
enum class Phase {
    Input,      ///< after the clock advances: input polling
    FixedStep,  ///< once per fixed step, after every FixedUpdate (physics step and reports)
    Interface,  ///< pointer input -> presses, drags, releases
    Tween,      ///< after delayed calls and routines: timed value changes
    Navigation, ///< agents move, after tweens
    Animation,  ///< animators: state machines, events, IK
    Camera,     ///< after LateUpdate: the camera brain places the main camera
    Render,     ///< draw (windowed host only)
};

} // namespace engine
