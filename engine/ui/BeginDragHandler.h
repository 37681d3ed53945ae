#pragma once

namespace engine {

class PointerEventData;

/// For a component of an interface element. The pointer that pressed this element moved for the first time
/// (there is no threshold).
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
