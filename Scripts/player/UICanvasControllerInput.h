#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {
class EventSystem;
class GraphicRaycaster;
} // namespace engine

class CharacterInputs;

/// The touch look and the setters the on-screen controls call. After every frame it follows one
/// finger that came down on the right half of the screen, away from any interface element, and
/// writes its movement, scaled by `sensitivity`, into the player's input holder.
class UICanvasControllerInput : public engine::Behaviour {
public:
    engine::Ref<CharacterInputs> characterInputs;
    /// Look step per pixel of finger movement.
    float sensitivity = 0.0f;
    /// Finds the interface elements under a finger of this canvas.
    engine::Ref<engine::GraphicRaycaster> m_Raycaster;
    engine::Ref<engine::EventSystem> m_EventSystem;

    void LateUpdate() override;

    void VirtualMoveInput(engine::Vector2 virtualMoveDirection);
    void VirtualLookInput(engine::Vector2 virtualLookDirection);
    void VirtualJumpInput(bool virtualJumpState);
    void VirtualSprintInput(bool virtualSprintState);

    /// The touch look (after every frame).
    void CameraRotation();

    // Read-outs for the tests.
    int GetLookInput() const { return lookInput; }
    engine::Vector2 GetLook() const { return look; }

private:
    /// The pointer event made for the last offered touch.
    std::unique_ptr<engine::PointerEventData> m_PointerEventData;
    /// The interface elements found under the last offered touch.
    std::vector<engine::RaycastResult> results;

    void Offer(int touch);
    void Follow(int touch);
    void Rebase(int touch);
    void Reset();

    engine::Vector2 look;
    engine::Vector2 prevMousePos;
    int lookInput = -1;
    int prevTouch = 0;
};
