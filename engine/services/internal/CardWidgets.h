#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The building blocks of the stand-in services' own cards (review card, ad card, banner strip):
// elements anchored at their parent's centre, plain images and centred labels.
namespace engine::card {

inline RectTransform* Place(GameObject& object, Vector2 anchoredPosition, Vector2 size) {
    auto* rect = object.AddComponent<RectTransform>();
    rect->SetAnchoredPosition(anchoredPosition);
    rect->SetSizeDelta(size);
    return rect;
}

inline GameObject* Child(GameObject& parent, std::string name, Vector2 anchoredPosition, Vector2 size) {
    GameObject* child = GameObject::Create(std::move(name), &parent.GetTransform());
    Place(*child, anchoredPosition, size);
    return child;
}

inline Image* AddImage(GameObject& object, Color color, bool raycastTarget) {
    auto* image = object.AddComponent<Image>();
    image->color = color;
    image->raycastTarget = raycastTarget;
    return image;
}

inline Text* AddText(GameObject& object, std::string text, int fontSize, Color color) {
    auto* label = object.AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

} // namespace engine::card
