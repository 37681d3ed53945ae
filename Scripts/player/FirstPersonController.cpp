/*
 * Moves and turns the cat in first person from the CharacterInputs state, and turns short taps on
 * action objects into reactions. Update applies jump and gravity, tests the ground, moves the
 * controller and handles taps, in that order; LateUpdate then turns the view. _verticalVelocity
 * carries motion between frames, and Grounded carries the ground test into the next frame's jump
 * step. While the cat is in a box Update does none of this, yet the view still turns.
 */
#include "Scripts/player/FirstPersonController.h"

#include <cmath>

#include "Scripts/player/ActionObject.h"
#include "Scripts/player/CatPlayer.h"
#include "Scripts/player/CharacterInputs.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// The first clip playing on the layer is named `clip` (a layer playing no clip has none).
bool FirstClipIs(Animator& animator, int layer, std::string_view clip) {
    const std::vector<AnimatorClipInfo> clips = animator.GetCurrentAnimatorClipInfo(layer);
    // The empty test must come first, since front() on an empty vector is undefined.
    return !clips.empty() && clips.front().clipName == clip;
}

constexpr float kZeroMoveSqr = 1e-10f; // 0.00001 squared
constexpr float kSpeedOffset = 0.1f;
constexpr float kGroundedVerticalVelocity = -2.0f;

} // namespace

void FirstPersonController::Awake() {
    Instance = this;
}

void FirstPersonController::Start() {
    _controller = GetComponent<CharacterController>();
    _input = GetComponent<CharacterInputs>();
    // Starts full, so the first jump has to wait out the timeout on the ground.
    _jumpTimeoutDelta = JumpTimeout;
}

void FirstPersonController::Update() {
    const CatPlayer* cat = CatPlayer::Instance.Get();
    if (cat != nullptr && cat->GetInBox())
        return;
    // Runs before Move, so a jump started in this frame already lifts the cat in this frame.
    JumpAndGravity();
    GroundedCheck();
    Move();
    CheckForAction();
}

void FirstPersonController::LateUpdate() {
    CameraRotation();
}

void FirstPersonController::JumpAndGravity() {
    CharacterInputs* input = _input.Get();
    if (input == nullptr)
        return;
    const float dt = Time::GetDeltaTime();
    if (Grounded) {
        // Stops the fall speed from building up while the cat stands, and keeps a slight push into
        // the ground. Only negative values are replaced, so an upward launch speed survives while
        // the ground test still reports contact.
        if (_verticalVelocity < 0.0f)
            _verticalVelocity = kGroundedVerticalVelocity;
        if (input->jump && _jumpTimeoutDelta <= 0.0f) {
            // The launch speed that just reaches JumpHeight: a height of 1.2 under a Gravity of
            // -15 gives the square root of 36, which is 6. Gravity has to be negative for a
            // positive height, or the root is not a number.
            _verticalVelocity = std::sqrt(JumpHeight * -2.0f * Gravity);
            if (Animator* paws = pawsAnimator.Get()) {
                // A Jump-to-Jump re-entry already under way needs no second trigger.
                const bool reentering = FirstClipIs(*paws, 0, "Jump") && paws->IsInTransition(0) &&
                                        paws->GetNextAnimatorStateInfo(0).IsName("Jump");
                // jumpTrigger allows one trigger per jump; it is cleared only once the cat is off
                // the ground.
                if (!reentering && !jumpTrigger) {
                    jumpTrigger = true;
                    paws->SetTrigger("Jump");
                }
            }
        }
        if (_jumpTimeoutDelta >= 0.0f)
            _jumpTimeoutDelta -= dt;
    } else {
        // Reloaded throughout the flight, so the countdown effectively begins at landing.
        _jumpTimeoutDelta = JumpTimeout;
        jumpTrigger = false;
        // A jump request left set in the air would otherwise fire by itself after landing.
        input->jump = false;
    }
    if (_verticalVelocity < _terminalVelocity)
        _verticalVelocity += Gravity * dt;
}

void FirstPersonController::GroundedCheck() {
    const Vector3 position = GetTransform().GetPosition();
    // A positive offset lowers the sphere: with 0.1 and a height of 2 its centre lies at 1.9.
    const Vector3 spherePosition(position.x, position.y - GroundedOffset, position.z);
    Grounded =
        Physics::CheckSphere(spherePosition, GroundedRadius, GroundLayers, QueryTriggerInteraction::Ignore);
}

void FirstPersonController::Move() {
    CharacterInputs* input = _input.Get();
    CharacterController* controller = _controller.Get();
    if (input == nullptr || controller == nullptr)
        return;
    const float dt = Time::GetDeltaTime();
    const bool noMove = input->move.SqrMagnitude() < kZeroMoveSqr;
    float targetSpeed = input->sprint ? SprintSpeed : MoveSpeed;
    if (noMove)
        targetSpeed = 0.0f;

    if (Animator* paws = pawsAnimator.Get()) {
        // _speed still holds the previous frame's value here. Run is left alone during a
        // transition or the jump clip, so it does not change under a playing jump.
        if (!paws->IsInTransition(0) && !FirstClipIs(*paws, 0, "Jump"))
            paws->SetBool("Run", _speed > 1.0f);
    }

    const Vector3 velocity = controller->GetVelocity();
    // The vertical part is dropped, so falling does not count as running speed.
    const float currentHorizontalSpeed = Vector3(velocity.x, 0.0f, velocity.z).Magnitude();
    const float inputMagnitude = input->analogMovement ? input->move.Magnitude() : 1.0f;
    // Outside a band of 0.1 around the target the speed approaches it by a fraction. From 2
    // towards 4 with a SpeedChangeRate of 10, a full stick and a 0.02 s frame, the fraction is 0.2
    // and the result 2.4. The clamp to 1 keeps a long frame from overshooting; inside the band the
    // speed snaps to the target.
    if (currentHorizontalSpeed < targetSpeed - kSpeedOffset ||
        currentHorizontalSpeed > targetSpeed + kSpeedOffset) {
        const float t = Mathf::Clamp01(dt * SpeedChangeRate);
        _speed = currentHorizontalSpeed + (targetSpeed * inputMagnitude - currentHorizontalSpeed) * t;
        _speed = Mathf::RoundTo(_speed, 3);
    } else {
        _speed = targetSpeed;
    }

    Vector3 direction;
    if (!noMove) {
        const Transform& transform = GetTransform();
        // Normalized so that a diagonal is no faster than a straight move; the stick's length can
        // act only through inputMagnitude.
        direction =
            (transform.GetRight() * input->move.x + transform.GetForward() * input->move.y).Normalized();
    }
    controller->Move(direction * (_speed * dt) + Vector3(0.0f, _verticalVelocity * dt, 0.0f));
}

ActionObject* FirstPersonController::RaycastPointer() {
    const Camera* camera = Camera::GetMain();
    if (camera == nullptr)
        return nullptr;
    const Ray ray = camera->ScreenPointToRay(Input::GetPointerPosition());
    // hit is a member, so it is cleared to keep an earlier ray's result from outliving a miss.
    hit = RaycastHit();
    if (!Physics::Raycast(ray, hit, kTapRange))
        return nullptr;
    GameObject* object = nullptr;
    if (Transform* hitTransform = hit.GetTransform())
        object = &hitTransform->GetGameObject();
    // The component is looked for on the hit object itself, not on its parents.
    return object != nullptr ? object->GetComponent<ActionObject>() : nullptr;
}

void FirstPersonController::CheckForAction() {
    if (Input::GetPointerDown()) {
        if (ActionObject* pressed = RaycastPointer()) {
            raycastedObj = pressed;
            tapTime = Time::GetTime();
        }
    }
    if (Input::GetPointerUp()) {
        ActionObject* released = RaycastPointer();
        ActionObject* pending = raycastedObj.Get();
        // A tap needs press and release on the same object in less than kTapTime, so a long hold
        // or a drag from one object to another does nothing. The object then reacts directly,
        // without the cat's paw animation.
        if (released != nullptr && pending != nullptr && Time::GetTime() - tapTime < kTapTime &&
            released == pending) {
            pending->ActWithObject();
        }
        // Cleared on every release, so a later release cannot pair with an old press.
        raycastedObj.Reset();
    }
}

void FirstPersonController::CameraRotation() {
    const CharacterInputs* input = _input.Get();
    // The squared length is compared, so a _threshold of 0.01 would ignore turns shorter than 0.1.
    if (input == nullptr || input->look.SqrMagnitude() < _threshold)
        return;
    // look is already this frame's turn, so it is not multiplied by the frame time.
    _cameraPivotPitch += input->look.y * RotationSpeed;
    _rotationVelocity = input->look.x * RotationSpeed;
    // The pitch is kept and clamped in a field, not read back from the pivot: 85 plus 10 under a
    // TopClamp of 89 is stored as 89, and turning back takes effect at once.
    _cameraPivotPitch = ClampAngle(_cameraPivotPitch, BottomClamp, TopClamp);
    if (GameObject* pivot = CameraPivot.Get()) {
        pivot->GetTransform().SetLocalRotation(Quaternion::Euler(_cameraPivotPitch, 0.0f, 0.0f));
    }
    // Yaw turns the whole body while pitch turns only the pivot, so the forward direction used by
    // Move does not tilt with the view.
    GetTransform().Rotate(Vector3::Up() * _rotationVelocity);
}

float FirstPersonController::ClampAngle(float angle, float min, float max) {
    // One full turn at most is folded back before the clamp: -370 becomes -10, while -360 itself
    // stays.
    if (angle < -360.0f)
        angle += 360.0f;
    if (angle > 360.0f)
        angle -= 360.0f;
    // The lower bound wins when the bounds are crossed, as a plain clamp would do.
    if (angle < min)
        return min;
    if (angle > max)
        return max;
    return angle;
}

CATGAME_REGISTER_TYPE(FirstPersonController, engine::Behaviour) {
    type.Field("MoveSpeed", &FirstPersonController::MoveSpeed);
    type.Field("SprintSpeed", &FirstPersonController::SprintSpeed);
    type.Field("RotationSpeed", &FirstPersonController::RotationSpeed);
    type.Field("SpeedChangeRate", &FirstPersonController::SpeedChangeRate);
    type.Field("JumpHeight", &FirstPersonController::JumpHeight);
    type.Field("Gravity", &FirstPersonController::Gravity);
    type.Field("JumpTimeout", &FirstPersonController::JumpTimeout);
    type.Field("Grounded", &FirstPersonController::Grounded);
    type.Field("GroundedOffset", &FirstPersonController::GroundedOffset);
    type.Field("GroundedRadius", &FirstPersonController::GroundedRadius);
    type.Field("GroundLayers", &FirstPersonController::GroundLayers);
    type.Field("CameraPivot", &FirstPersonController::CameraPivot);
    type.Field("TopClamp", &FirstPersonController::TopClamp);
    type.Field("BottomClamp", &FirstPersonController::BottomClamp);
    type.Field("pawsAnimator", &FirstPersonController::pawsAnimator);
}
