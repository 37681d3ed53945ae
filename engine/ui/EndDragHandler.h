#pragma once

namespace engine {

class PointerEventData;

/// For a component of an interface element. The pointer that dragged this element lifted.
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
