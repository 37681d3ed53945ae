/*
 * Swings the chair by a sine about its starting rotation. RockThatChair raises the amplitude that
 * Update uses, and catRocked blocks further bumps until Update finds the cat far enough away.
 */
#include "Scripts/objects/RockingChair.h"

#include <algorithm>
#include <cmath>

#include "Scripts/player/CatPlayer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

void RockingChair::Start() {
    initialRotation = GetTransform().GetLocalRotation();
}

void RockingChair::Update() {
    angle += swingSpeed * Time::GetDeltaTime();
    // Built from the saved rotation rather than the current one, so the swing never accumulates
    // drift.
    GetTransform().SetLocalRotation(initialRotation *
                                    Quaternion::AngleAxis(std::sin(angle) * swingAngle, Vector3::Right()));
    // Clamped after the rotation is set, so a bump from 4 to 14 degrees shows for one frame and is
    // then held to 10 (with damping 1).
    swingAngle = std::clamp(swingAngle * damping, 0.0f, kMaxSwingAngle);
    if (!catRocked)
        return;
    const CatPlayer* cat = CatPlayer::Instance.Get();
    if (cat != nullptr &&
        Vector3::Distance(cat->GetTransform().GetPosition(), GetTransform().GetPosition()) > kRearmDistance) {
        catRocked = false;
    }
}

void RockingChair::RockThatChair() {
    if (catRocked)
        return;
    catRocked = true;
    swingAngle += kBumpAngle;
}

CATGAME_REGISTER_TYPE(RockingChair, engine::Behaviour) {
    type.Field("swingAngle", &RockingChair::swingAngle);
    type.Field("swingSpeed", &RockingChair::swingSpeed);
    type.Field("damping", &RockingChair::damping);
    type.Method("RockThatChair", &RockingChair::RockThatChair);
}
