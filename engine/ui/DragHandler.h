#pragma once

namespace engine {

class PointerEventData;

/// For a component of an interface element. The pointer that pressed this element moved this frame.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
