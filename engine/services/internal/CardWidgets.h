#pragma once

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The building blocks of the stand-in services' own cards (review card, ad card, banner strip):
// elements anchored at their parent's centre, plain images, icons and centred labels.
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

/// An image showing icons/<name>; without the icon file it stays a plain rectangle.
inline Image* AddIcon(GameObject& object, const std::string& name, Color color) {
    Image* image = AddImage(object, color, false);
    std::string ignored;
    image->icon = Assets::Load<Icon>("icons/" + name, &ignored);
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

/// A button's label beside its icon: the icon at the left, the text in the rest.
inline void AddIconAndLabel(GameObject& button, Vector2 size, const std::string& icon, std::string text,
                            int fontSize) {
    const float side = size.y * 0.6f;
    const float left = -size.x / 2.0f + size.y / 2.0f;
    AddIcon(*Child(button, "Icon", Vector2(left, 0), Vector2(side, side)), icon, Color::White());
    AddText(*Child(button, "Label", Vector2(size.y / 2.0f, 0), Vector2(size.x - size.y, size.y)),
            std::move(text), fontSize, Color::White());
}

} // namespace engine::card
