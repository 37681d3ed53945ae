#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

class ActionObject;

/// The paw button: offers the house object nearest the centre of the view and follows it on
/// screen; a press starts the cat's paw action on it.
class ActionButton : public engine::Behaviour {
public:
    /// Frame clock of the last rescan.
    float lastCheckTime = 0.0f;
    /// The offered object; empty when nothing is offered.
    engine::Ref<ActionObject> foundedActionObject;
    /// Degrees between the view direction and the direction to an object.
    float maxAngle = 30.0f;
    /// Metres between the main camera and an object.
    float maxDistance = 3.0f;

    void Start() override;
    void Update() override;

    /// Bound to the button's press.
    void Act();
    void CheckForObject();
    void PlaceTheButton(engine::Vector3 position);

private:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::RectTransform> _rectTransform;
};
