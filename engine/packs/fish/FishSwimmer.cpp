/*
 * Moves an object between random goals inside a box: Start picks the first goal, Update moves and
 * turns towards it and picks another on arrival. The hurry factor set from outside scales both
 * movement and turning.
 */
#include "engine/packs/fish/FishSwimmer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

constexpr float kGoalReached = 0.02f;

// A coordinate in the box's local space, where the faces lie at -0.5 and 0.5; the margin is in
// metres, hence the division. Size 2 and margin 0.05 give -0.475 to 0.475, and an axis thinner
// than two margins gives the centre.
float RandomIn(float size, float margin) {
    const float half = std::max(0.0f, 0.5f - margin / std::max(size, 1e-3f));
    return Random::Range(-half, half);
}

} // namespace

Transform* FishSwimmer::Volume() const {
    if (Transform* box = volume.Get())
        return box;
    return GetTransform().GetParent();
}

void FishSwimmer::Start() {
    PickGoal();
}

void FishSwimmer::PickGoal() {
    Transform* box = Volume();
    // With neither volume nor parent, the goal is where the fish already is.
    if (box == nullptr) {
        goal = GetTransform().GetPosition();
        return;
    }
    const Vector3 size = box->GetLossyScale();
    goal =
        box->TransformPoint({RandomIn(size.x, margin), RandomIn(size.y, margin), RandomIn(size.z, margin)});
}

void FishSwimmer::Update() {
    Transform& transform = GetTransform();
    const Vector3 position = transform.GetPosition();
    if (Vector3::Distance(position, goal) <= kGoalReached) {
        PickGoal();
        return;
    }
    const float dt = Time::GetDeltaTime();
    transform.SetPosition(Vector3::MoveTowards(position, goal, speed * hurry * dt));
    const Vector3 heading = (goal - position).Normalized();
    if (heading != Vector3::Zero()) {
        transform.SetRotation(Quaternion::RotateTowards(
            transform.GetRotation(), Quaternion::LookRotation(heading), turnSpeed * hurry * dt));
    }
}

CATGAME_REGISTER_TYPE(FishSwimmer, Behaviour) {
    type.Field("volume", &FishSwimmer::volume);
    type.Field("speed", &FishSwimmer::speed);
    type.Field("turnSpeed", &FishSwimmer::turnSpeed);
    type.Field("margin", &FishSwimmer::margin);
}

} // namespace engine
