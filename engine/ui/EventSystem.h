#pragma once

#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

/// Turns the frame's touches into pointer events on interface elements (Phase::Interface, before
/// Update). Each finger is its own pointer: the element it went down on (the nearest with a
/// pointer-down handler, else with a click handler) gets its pointer-up, the element that takes
/// its drags gets every movement (no threshold), and a click goes to the pressed element when the
/// finger lifts over it again. A cancelled finger is released without a click. The mouse is one
/// finger. The first enabled event system is the current one.
class EventSystem : public Behaviour {
public:
    static EventSystem* GetCurrent();

    /// Every raycaster's hits under eventData.position, top-first: overlay canvases above the
    /// others, then higher sorting order, then later drawn, then nearer.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    /// The pointer of that finger is over an interface element (as of its last press or move).
    bool IsPointerOverGameObject(int pointerId) const;
    /// The live pointer of that finger, nullptr when it is not down.
    const PointerEventData* GetPointer(int pointerId) const;

    /// One frame of pointer input.
    void Process(const std::vector<Touch>& touches);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(PointerEventData& pointer);
    void Move(PointerEventData& pointer);
    void Release(PointerEventData& pointer, bool cancelled);
    RaycastResult TopHit(const PointerEventData& pointer) const;

    std::vector<std::pair<int, PointerEventData>> pointers;
};

} // namespace engine
