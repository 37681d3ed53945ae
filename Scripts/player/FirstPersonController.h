#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Animator;
class CharacterController;
class GameObject;
} // namespace engine

class ActionObject;
class CharacterInputs;

/// Moves the player cat: gravity and jumping, the ground test, walking and sprinting along the
/// stick through the character controller, and the tap road (a quick tap on a house object in
/// front of the cat acts on it directly). After every frame it turns the view by the look input.
class FirstPersonController : public engine::Behaviour {
public:
    static inline engine::Ref<FirstPersonController> Instance;

    /// Metres per second.
    float MoveSpeed = 4.0f;
    float SprintSpeed = 6.0f;
    /// Factor on the look input, for yaw and pitch alike.
    float RotationSpeed = 1.0f;
    /// Acceleration and deceleration factor, per second.
    float SpeedChangeRate = 10.0f;
    /// Metres.
    float JumpHeight = 1.2f;
    /// Metres per second squared; negative is down.
    float Gravity = -15.0f;
    /// Seconds on the ground before the next jump.
    float JumpTimeout = 0.1f;
    bool Grounded = true;
    /// The ground sphere's centre lies this far below the player's position.
    float GroundedOffset = -0.14f;
    float GroundedRadius = 0.5f;
    engine::LayerMask GroundLayers;
    /// Its local pitch is what the first-person virtual camera follows.
    engine::Ref<engine::GameObject> CameraPivot;
    /// Degrees.
    float TopClamp = 90.0f;
    float BottomClamp = -90.0f;
    /// The first-person paws: the trigger "Jump", the bool "Run", a state and clip named "Jump".
    engine::Ref<engine::Animator> pawsAnimator;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void JumpAndGravity();
    void GroundedCheck();
    void Move();
    void CheckForAction();
    void CameraRotation();
    /// Wraps the angle once into (-360, 360], then limits it to [min, max].
    static float ClampAngle(float angle, float min, float max);

    // Read-outs of the private state, for the interface's debugging and the tests.
    float GetSpeed() const { return _speed; }
    float GetVerticalVelocity() const { return _verticalVelocity; }
    float GetCameraPivotPitch() const { return _cameraPivotPitch; }
    float GetJumpTimeoutDelta() const { return _jumpTimeoutDelta; }
    ActionObject* GetRaycastedObject() const { return raycastedObj.Get(); }

private:
    /// The tap road's ray from the main camera through the pointer; the house object hit, if any.
    ActionObject* RaycastPointer();

    static constexpr float _threshold = 0.01f;
    static constexpr float kTapRange = 1.5f;
    static constexpr float kTapTime = 1.0f;

    float _cameraPivotPitch = 0.0f;
    float _speed = 0.0f;
    float _rotationVelocity = 0.0f;
    float _verticalVelocity = 0.0f;
    float _terminalVelocity = 53.0f;
    float _jumpTimeoutDelta = 0.0f;
    engine::Ref<engine::CharacterController> _controller;
    engine::Ref<CharacterInputs> _input;
    engine::RaycastHit hit;
    engine::Ref<ActionObject> raycastedObj;
    float tapTime = 0.0f;
    bool jumpTrigger = false;
};
