#pragma once

namespace engine {

class PointerEventData;

/// For a component of an interface element. The pointer that went down on this element lifted, wherever it is
/// now.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

} // namespace engine
