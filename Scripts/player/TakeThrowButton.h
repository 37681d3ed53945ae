#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
} // namespace engine

class Carryable;

/// The take and throw buttons: offers the carriable nearest the centre of the view with the take
/// button, and shows the throw button instead while the cat carries something.
class TakeThrowButton : public engine::Behaviour {
public:
    /// Active while a carriable is offered and the cat carries nothing.
    engine::Ref<engine::GameObject> takeBtn;
    /// Active while the cat carries an object.
    engine::Ref<engine::GameObject> throwBtn;
    /// Frame clock of the last rescan.
    float lastCheckTime = 0.0f;
    float maxDistance = 2.0f;
    float maxAngle = 30.0f;
    /// The offered carriable; empty when nothing is offered.
    engine::Ref<Carryable> foundedCarryableObject;

    void Start() override;
    void Update() override;

    /// Bound to the take button's press.
    void TakeItem();
    /// Bound to the throw button's press.
    void ThrowItem();
    void CheckForObject();
    void PlaceTheButton(engine::Vector3 position, engine::Image* imageToHide);

private:
    engine::Ref<engine::Image> takeBtnImage;
    engine::Ref<engine::RectTransform> _rectTransform;
};
