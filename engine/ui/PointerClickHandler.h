#pragma once

namespace engine {

class PointerEventData;

/// For a component of an interface element. The pointer that went down on this element lifted over it.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

} // namespace engine
