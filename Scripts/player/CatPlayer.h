#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class GameObject;
class SkinnedMeshRenderer;
class Transform;
} // namespace engine

class ActionObject;
class Carryable;

/// The player cat: runs the paw action, takes a carriable into the carrying paw and throws it along
/// the view, holds a caught fish, and keeps the player-state flags the rest of the game reads.
class CatPlayer : public engine::Behaviour {
public:
    static inline engine::Ref<CatPlayer> Instance;

    bool withFish = false;
    /// The legs seen in the first-person view; hidden while the cat is in a box.
    engine::Ref<engine::SkinnedMeshRenderer> catLegsMesh;
    engine::Ref<engine::GameObject> catchedFish;
    /// The holder in the mouth a caught fish is attached to.
    engine::Ref<engine::GameObject> fishPos;
    /// The object remembered for the running paw action.
    engine::Ref<ActionObject> actionObject;
    /// Takes the triggers "Action" and "Carry".
    engine::Ref<engine::Animator> actionPaw;
    /// The resting paw; hidden while a paw action, a carry or a throw plays.
    engine::Ref<engine::SkinnedMeshRenderer> catPaw;
    /// The holder in the carrying paw a carried object is attached to.
    engine::Ref<engine::Transform> carryablePos;
    bool carryingObject = false;
    /// Active from the take until the throw animation ends; its animator takes "Throw".
    engine::Ref<engine::GameObject> carryingPaw;
    float throwForce = 0.0f;

    bool GetInBox() const { return inBox; }
    /// Hides the legs while the cat is in a box.
    void SetInBox(bool value);

    /// The object taken last (it stays set after the throw).
    engine::GameObject* GetCarryableObject() const { return _carryableObject.Get(); }

    void Awake() override;
    /// Bumping the grandmother's head knocks her out; bumping the rocking chair rocks it.
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    /// Starts a paw action on the object; it reacts at the paw animation's action event.
    void ActWithObject(ActionObject* obj);
    /// The paw animation's action event.
    void MakeAction();
    void ActivateCatPaw();
    void TakeItem(Carryable* item);
    void StartThrowing();
    /// The release moment of the throw animation.
    void ThrowItem();
    void DeactivateCarryingPaw();
    void CatchFish(engine::GameObject* fish);

private:
    bool inBox = false;
    engine::Ref<engine::GameObject> _carryableObject;
    // The glide of the object taken last into the paw; a throw ends it.
    engine::Tween glideMove;
    engine::Tween glideRotate;
};
