#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

/// The player's current input, written by the on-screen controls and the touch look and read by
/// the movement controller. Nothing here acts by itself.
class CharacterInputs : public engine::Behaviour {
public:
    /// Stick direction: x to the right, y forward.
    engine::Vector2 move;
    /// This frame's view turn in degrees before the controller's rotation speed: x yaw, y pitch.
    engine::Vector2 look;
    bool jump = false;
    bool sprint = false;
    /// The stick's length scales the speed; otherwise any non-zero stick gives the full speed.
    bool analogMovement = false;

    void MoveInput(engine::Vector2 newMoveDirection) { move = newMoveDirection; }
    void LookInput(engine::Vector2 newLookDirection) { look = newLookDirection; }
    void JumpInput(bool newJumpState) { jump = newJumpState; }
    void SprintInput(bool newSprintState) { sprint = newSprintState; }
};
