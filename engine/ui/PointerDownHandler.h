#pragma once

namespace engine {

class PointerEventData;

/// For a component of an interface element. The pointer went down on this element (or a child without a
/// handler of its own).
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

} // namespace engine
