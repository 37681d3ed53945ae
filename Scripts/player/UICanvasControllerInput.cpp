/*
 * Turns one finger's movement into look input: Offer adopts a touch, Follow turns its step since
 * the last frame into look, and CameraRotation hands look to the input holder after every frame.
 * lookInput holds the index of the followed touch, or -1 for none. Since a finger's index changes
 * when another lifts, prevTouch remembers whether the last followed frame had two fingers, and
 * Rebase drops the step where the tracking changes over. The Virtual setters bypass all this and
 * pass their values straight on.
 */
#include "Scripts/player/UICanvasControllerInput.h"

#include "Scripts/player/CharacterInputs.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"

using namespace engine;

namespace {

// A finger that jumps further than this between two frames is not taken as a look.
constexpr float kMaxLookStep = 100.0f;

// A cancelled finger (the window lost focus, the system took the touch) is gone as surely as a
// lifted one; following it on would leave the view stuck turning.
bool Left(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
}

} // namespace

void UICanvasControllerInput::VirtualMoveInput(Vector2 virtualMoveDirection) {
    if (CharacterInputs* inputs = characterInputs.Get())
        inputs->MoveInput(virtualMoveDirection);
}

void UICanvasControllerInput::VirtualLookInput(Vector2 virtualLookDirection) {
    if (CharacterInputs* inputs = characterInputs.Get())
        inputs->LookInput(virtualLookDirection);
}

void UICanvasControllerInput::VirtualJumpInput(bool virtualJumpState) {
    if (CharacterInputs* inputs = characterInputs.Get())
        inputs->JumpInput(virtualJumpState);
}

void UICanvasControllerInput::VirtualSprintInput(bool virtualSprintState) {
    if (CharacterInputs* inputs = characterInputs.Get())
        inputs->SprintInput(virtualSprintState);
}

void UICanvasControllerInput::LateUpdate() {
    CameraRotation();
}

void UICanvasControllerInput::Offer(int touch) {
    const Vector2 position = Input::GetTouch(touch).position;
    m_PointerEventData = std::make_unique<PointerEventData>(m_EventSystem.Get());
    m_PointerEventData->position = position;
    // Emptied first so that no earlier hit counts; without a raycaster the list stays empty and
    // the spot passes as free.
    results = {};
    if (const GraphicRaycaster* raycaster = m_Raycaster.Get())
        raycaster->Raycast(*m_PointerEventData, results);
    // Whole-number division: a width of 1081 gives 540, and a touch must lie beyond it, so x = 540
    // is refused.
    const float halfway = static_cast<float>(Screen::GetWidth() / 2);
    if (results.empty() && position.x > halfway) {
        lookInput = touch;
        // Starting from the touch's own position makes the first step zero instead of a jump from
        // the previous finger's place.
        prevMousePos = position;
    }
}

void UICanvasControllerInput::Follow(int touch) {
    const Vector2 position = Input::GetTouch(touch).position;
    Vector2 delta = position - prevMousePos;
    if (delta.Magnitude() > kMaxLookStep)
        delta = Vector2::Zero();
    // Moved on even when the step was dropped: after a jump of 150 pixels gives no look, a further
    // 5 pixels count as 5.
    prevMousePos = position;
    // The vertical axis is flipped: a step of (4, 10) at sensitivity 0.5 gives (2, -5).
    look = Vector2(delta.x * sensitivity, -delta.y * sensitivity);
}

// Called just before Follow, it makes that frame's step zero.
void UICanvasControllerInput::Rebase(int touch) {
    prevMousePos = Input::GetTouch(touch).position;
}

void UICanvasControllerInput::Reset() {
    // look has to be cleared too, because CameraRotation writes it every frame and the last step
    // would otherwise keep turning the view.
    look = Vector2::Zero();
    lookInput = -1;
}

void UICanvasControllerInput::CameraRotation() {
    const int count = Input::GetTouchCount();
    if (count == 1) {
        const TouchPhase phase = Input::GetTouch(0).phase;
        if (phase == TouchPhase::Began)
            Offer(0);
        // Index 1 is accepted as well, since the only touch left may still be recorded under its
        // old index.
        if (Left(phase) && (lookInput == 0 || lookInput == 1)) {
            Reset();
        } else if (lookInput == 1) {
            // The followed finger was the second; the first lifted, so it is touch 0 now.
            if (prevTouch == 1)
                Rebase(0);
            Follow(0);
            prevTouch = 0;
            // It is the first touch from now on: a finger that comes down next is listed after it
            // and must not take over the look.
            lookInput = 0;
        } else if (lookInput == 0) {
            Follow(0);
        }
    } else if (count >= 2) {
        // Only one touch is offered per frame; if both begin together, it is touch 1.
        if (Input::GetTouch(1).phase == TouchPhase::Began) {
            Offer(1);
        } else if (Input::GetTouch(0).phase == TouchPhase::Began) {
            Offer(0);
        }
        // Only the followed finger's own end stops the look. If touch 0 lifts while touch 1 is
        // followed, the one-finger branch takes over under index 0.
        if (Left(Input::GetTouch(1).phase) && lookInput == 1) {
            Reset();
        } else if (Left(Input::GetTouch(0).phase) && lookInput == 0) {
            Reset();
        } else if (lookInput == 1) {
            if (prevTouch != 1)
                Rebase(1);
            Follow(1);
            prevTouch = 1;
        } else if (lookInput == 0) {
            // The first frame with two fingers contributes no step; later ones find prevTouch at 1
            // and measure normally.
            if (prevTouch != 1)
                Rebase(0);
            Follow(0);
            prevTouch = 1;
        }
    }
    // Written also when no finger is followed, so the holder then receives zero.
    if (CharacterInputs* inputs = characterInputs.Get())
        inputs->look = look;
}

CATGAME_REGISTER_TYPE(UICanvasControllerInput, engine::Behaviour) {
    type.Field("characterInputs", &UICanvasControllerInput::characterInputs);
    type.Field("sensitivity", &UICanvasControllerInput::sensitivity);
    type.Field("m_Raycaster", &UICanvasControllerInput::m_Raycaster);
    type.Field("m_EventSystem", &UICanvasControllerInput::m_EventSystem);
    type.Method("VirtualMoveInput", &UICanvasControllerInput::VirtualMoveInput);
    type.Method("VirtualLookInput", &UICanvasControllerInput::VirtualLookInput);
    type.Method("VirtualJumpInput", &UICanvasControllerInput::VirtualJumpInput);
    type.Method("VirtualSprintInput", &UICanvasControllerInput::VirtualSprintInput);
}
