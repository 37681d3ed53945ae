/*
 * Forwards static input queries to the state held by the current engine's InputSystem. The queries
 * go through State, which substitutes an empty state when there is no engine, while GetSystem
 * itself asks for the current engine directly.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

const InputState& State() {
    // Static because GetTouches hands out a reference into it.
    static const InputState kNothing;
    if (!Engine::HasCurrent()) {
        return kNothing;
    }
    return Input::GetSystem().GetState();
}

} // namespace

InputSystem& Input::GetSystem() {
    return Engine::Current().GetSubsystem<InputSystem>();
}

int Input::GetTouchCount() {
    return static_cast<int>(State().GetTouches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = State().GetTouches();
    // An index outside the list, negative ones included, gives a default Touch.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        return {};
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::GetTouches() {
    return State().GetTouches();
}
bool Input::GetPointerDown() {
    return State().GetPointerDown();
}
bool Input::GetPointerUp() {
    return State().GetPointerUp();
}
bool Input::GetPointer() {
    return State().GetPointer();
}
Vector2 Input::GetPointerPosition() {
    return State().GetPointerPosition();
}
bool Input::GetKeyDown(KeyCode key) {
    return State().GetKeyDown(key);
}
bool Input::GetKey(KeyCode key) {
    return State().GetKey(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return State().GetKeyUp(key);
}

} // namespace engine
