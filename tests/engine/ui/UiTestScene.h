#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Value.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

/// A component scene data can bind to: it records what it was called with.
class Receiver : public Behaviour {
public:
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void SetFlag(bool v) { calls.push_back(std::string("SetFlag ") + (v ? "true" : "false")); }
    void Count(int v) { calls.push_back("Count " + std::to_string(v)); }
    void Scale(float v) { calls.push_back("Scale " + std::to_string(v)); }
    void Say(std::string v) { calls.push_back("Say " + v); }
    void Move(Vector2 v) { calls.push_back("Move " + std::to_string(v.x) + " " + std::to_string(v.y)); }
};

/// Resolves object paths among the scene's objects, as the scene loader does.
class PathContext : public ReadContext {
public:
    GameObject* ResolveObject(std::string_view path) override;
};

Value ParseValue(const std::string& json);

/// An overlay canvas (1280 x 720) with a raycaster and an event system, and helpers to add
/// elements and to touch the screen.
class UiScene {
public:
    UiScene();

    /// A child element of `parent` (the canvas when null) with its rectangle set.
    RectTransform* AddRect(const std::string& name, Vector2 anchoredPosition, Vector2 size,
                           RectTransform* parent = nullptr, Vector2 anchor = {0.5f, 0.5f});
    Image* AddImage(const std::string& name, Vector2 anchoredPosition, Vector2 size,
                    RectTransform* parent = nullptr);

    void Down(int finger, Vector2 at) { Push(InputEvent::FingerDown(finger, at)); }
    void MoveTo(int finger, Vector2 at) { Push(InputEvent::FingerMove(finger, at)); }
    void Up(int finger, Vector2 at) { Push(InputEvent::FingerUp(finger, at)); }
    void Push(const InputEvent& e) { Input::GetSystem().Push(e); }
    void Step(int frames = 1);

    Engine engine;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    EventSystem* eventSystem = nullptr;
};

} // namespace engine::testing
