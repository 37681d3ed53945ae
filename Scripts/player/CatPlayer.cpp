/*
 * Runs the cat's paw action, its carrying and throwing, and its catching of fish, with the first
 * two split between a starting call and a later step. ActWithObject remembers a target and
 * MakeAction lets it react; TakeItem attaches an item, StartThrowing plays the throw and ThrowItem
 * releases the item. The resting paw's renderer is hidden when an action or a take starts and
 * comes back through ActivateCatPaw. Other scripts reach the cat through the static Instance set
 * in Awake.
 */
#include "Scripts/player/CatPlayer.h"

#include "Scripts/granny/Granny.h"
#include "Scripts/objects/RockingChair.h"
#include "Scripts/player/ActionObject.h"
#include "Scripts/player/Carriable.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/packs/fish/FishInteraction.h"
#include "engine/packs/fish/FishSwimmer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float kPawReturnDelay = 0.2f;
constexpr float kGlideDuration = 0.5f;

void SetRendererEnabled(const Ref<SkinnedMeshRenderer>& renderer, bool enabled) {
    if (SkinnedMeshRenderer* r = renderer.Get())
        r->SetEnabled(enabled);
}

void SetAnimatorTrigger(Animator* animator, std::string_view trigger) {
    if (animator != nullptr)
        animator->SetTrigger(trigger);
}

} // namespace

void CatPlayer::Awake() {
    Instance = this;
}

void CatPlayer::SetInBox(bool value) {
    SetRendererEnabled(catLegsMesh, !value);
    // FirstPersonController reads this through GetInBox and stops movement and taps while it is
    // true.
    inBox = value;
}

void CatPlayer::OnControllerColliderHit(const ControllerColliderHit& hit) {
    const Collider* collider = hit.collider.Get();
    if (collider == nullptr)
        return;
    // Every hit report counts, not once per contact: pressing against her head hits again.
    if (collider->CompareTag("GrannyHead")) {
        if (Granny* granny = Granny::Instance.Get())
            granny->HitByCat();
    }
    if (collider->CompareTag("RockingChair")) {
        // The chair script may sit on a parent of the tagged collider, so the search goes up the
        // hierarchy.
        if (RockingChair* chair = collider->GetComponentInParent<RockingChair>())
            chair->RockThatChair();
    }
}

void CatPlayer::ActWithObject(ActionObject* obj) {
    SetRendererEnabled(catPaw, false);
    // A second call before the action event replaces the target, so the event then reaches the
    // later object.
    actionObject = obj;
    SetAnimatorTrigger(actionPaw.Get(), "Action");
}

void CatPlayer::MakeAction() {
    // The paw button already filtered the object; the reaction runs whatever its flags say now.
    if (ActionObject* obj = actionObject.Get())
        obj->ActWithObject();
    // Scheduled even when the target is gone, because ActWithObject has hidden the resting paw and
    // it must come back either way.
    Invoke("ActivateCatPaw", kPawReturnDelay);
}

void CatPlayer::ActivateCatPaw() {
    SetRendererEnabled(catPaw, true);
}

void CatPlayer::TakeItem(Carryable* item) {
    if (item == nullptr || item->IsDestroyed())
        return;
    GameObject& object = item->GetGameObject();
    _carryableObject = &object;
    if (Carryable* carryable = object.GetComponent<Carryable>())
        carryable->Carry();
    if (GameObject* paw = carryingPaw.Get())
        paw->SetActive(true);
    SetRendererEnabled(catPaw, false);
    SetAnimatorTrigger(actionPaw.Get(), "Carry");
    carryingObject = true;
    // Made kinematic before the glide, so that physics does not pull the item away from the
    // tweened path; ThrowItem undoes it.
    if (Rigidbody* body = object.GetComponent<Rigidbody>())
        body->SetKinematic(true);
    Transform& transform = item->GetTransform();
    // The parent is set before the tweens start: they work in local space, so their zero target
    // means the holder's own position and rotation only once the item hangs under it.
    transform.SetParent(carryablePos.Get(), true);
    glideMove = Tweens::MoveLocalTo(transform, Vector3::Zero(), kGlideDuration);
    glideRotate = Tweens::RotateLocalTo(transform, Vector3::Zero(), kGlideDuration);
}

void CatPlayer::StartThrowing() {
    GameObject* paw = carryingPaw.Get();
    if (paw == nullptr)
        return;
    // The paw is activated before its animator gets the trigger, since it may still be inactive
    // here.
    paw->SetActive(true);
    SetAnimatorTrigger(paw->GetComponent<Animator>(), "Throw");
}

void CatPlayer::ThrowItem() {
    GameObject* object = _carryableObject.Get();
    if (object == nullptr)
        return;
    // Asked while the object is still in the paw; what she sees is not used here.
    if (Granny* granny = Granny::Instance.Get())
        granny->LookForPlayerCat();
    // The glide into the paw writes paw-relative values: it must not go on moving a free object.
    glideMove.Kill();
    glideRotate.Kill();
    Rigidbody* body = object->GetComponent<Rigidbody>();
    // The body must be dynamic again before the push, because a kinematic body does not respond to
    // forces.
    if (body != nullptr)
        body->SetKinematic(false);
    carryingObject = false;
    object->GetTransform().SetParent(nullptr, true);
    if (body != nullptr) {
        // The push needs a view direction; without a main camera the item is still released, only
        // without an impulse.
        if (Camera* camera = Camera::GetMain()) {
            // An impulse changes the velocity once, by force over mass: a throwForce of 6 on a
            // mass of 2 adds 3 units of speed along the view.
            body->AddForce(camera->GetTransform().GetForward() * throwForce, ForceMode::Impulse);
        }
    }
    if (Carryable* carryable = object->GetComponent<Carryable>())
        carryable->Throw();
}

void CatPlayer::DeactivateCarryingPaw() {
    if (GameObject* paw = carryingPaw.Get())
        paw->SetActive(false);
}

void CatPlayer::CatchFish(GameObject* fish) {
    catchedFish = fish;
    withFish = true;
    // The two fields above are set even for a null fish; only the attachment needs a real object.
    if (fish == nullptr)
        return;
    // The fish stops swimming.
    Object::Destroy(fish->GetComponent<Animator>());
    Object::Destroy(fish->GetComponent<FishInteraction>());
    Object::Destroy(fish->GetComponent<FishSwimmer>());
    Transform& transform = fish->GetTransform();
    if (GameObject* holder = fishPos.Get())
        transform.SetParent(&holder->GetTransform(), true);
    // Zeroing the local pose after the parent change puts the fish exactly on the holder; done
    // before it, the values would refer to the old parent.
    transform.SetLocalPosition(Vector3::Zero());
    transform.SetLocalRotation(Quaternion::Identity());
}

CATGAME_REGISTER_TYPE(CatPlayer, engine::Behaviour) {
    type.Field("withFish", &CatPlayer::withFish);
    type.Field("catLegsMesh", &CatPlayer::catLegsMesh);
    type.Field("catchedFish", &CatPlayer::catchedFish);
    type.Field("fishPos", &CatPlayer::fishPos);
    type.Field("actionObject", &CatPlayer::actionObject);
    type.Field("actionPaw", &CatPlayer::actionPaw);
    type.Field("catPaw", &CatPlayer::catPaw);
    type.Field("carryablePos", &CatPlayer::carryablePos);
    type.Field("carryingObject", &CatPlayer::carryingObject);
    type.Field("carryingPaw", &CatPlayer::carryingPaw);
    type.Field("throwForce", &CatPlayer::throwForce);
    type.Method("MakeAction", &CatPlayer::MakeAction);
    type.Method("ActivateCatPaw", &CatPlayer::ActivateCatPaw);
    type.Method("StartThrowing", &CatPlayer::StartThrowing);
    type.Method("ThrowItem", &CatPlayer::ThrowItem);
    type.Method("DeactivateCarryingPaw", &CatPlayer::DeactivateCarryingPaw);
}
