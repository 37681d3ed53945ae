/*
 * Supplies interface tests with a scene built in code. Constructing UiScene creates the canvas and
 * event system, the add helpers hang elements below that canvas, and Step advances the engine in
 * fixed frames. ParseValue and PathContext turn JSON text and object paths into values and
 * objects, and the registration lets Receiver's methods be found by name.
 */
#include "UiTestScene.h"

#include "engine/core/TypeRegistry.h"

namespace engine::testing {

CATGAME_REGISTER_TYPE(Receiver, Behaviour) {
    type.Method("Hit", &Receiver::Hit);
    type.Method("SetFlag", &Receiver::SetFlag);
    type.Method("Count", &Receiver::Count);
    type.Method("Scale", &Receiver::Scale);
    type.Method("Say", &Receiver::Say);
    type.Method("Move", &Receiver::Move);
}

GameObject* PathContext::ResolveObject(std::string_view path) {
    const std::size_t slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    // A path without a slash ends here. Going on would wrap npos + 1 to 0 and look for the root's
    // own name below it.
    if (root == nullptr || slash == std::string_view::npos) {
        return root;
    }
    Transform* found = root->GetTransform().Find(path.substr(slash + 1));
    return found != nullptr ? &found->GetGameObject() : nullptr;
}

Value ParseValue(const std::string& json) {
    std::string error;
    std::optional<Value> v = Value::Parse(json, &error);
    // A failed parse hands back the error text as the value, so the message shows up in the
    // comparison that fails.
    return v ? *v : Value(error);
}

UiScene::UiScene() {
    canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    raycaster = canvasObject->AddComponent<GraphicRaycaster>();
    eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

RectTransform* UiScene::AddRect(const std::string& name, Vector2 anchoredPosition, Vector2 size,
                                RectTransform* parent, Vector2 anchor) {
    Transform* under = parent != nullptr ? static_cast<Transform*>(parent) : &canvasObject->GetTransform();
    GameObject* o = GameObject::Create(name, under);
    auto* rect = o->AddComponent<RectTransform>();
    // Both anchors get the same point, so the element keeps its size instead of stretching with
    // its parent.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(anchoredPosition);
    return rect;
}

Image* UiScene::AddImage(const std::string& name, Vector2 anchoredPosition, Vector2 size,
                         RectTransform* parent) {
    return AddRect(name, anchoredPosition, size, parent)->GetGameObject().AddComponent<Image>();
}

void UiScene::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine.Step(1.0f / 60);
    }
}

} // namespace engine::testing
