/*
 * Turns head and neck in world space and remembers each bone's local rotation before and after, so
 * the turn can be taken back. Undo has to come before the next Apply: Write overwrites the record,
 * and the rotation from before the first turn would be lost.
 */
#include "engine/animation/HeadLookAt.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

void HeadLookAt::Undo() {
    // Head first: it hangs under the neck, and each keeps its own local rotation.
    for (Written* record : {&head, &neck}) {
        if (Transform* bone = record->bone.Get();
            bone != nullptr && bone->GetLocalRotation() == record->after) {
            bone->SetLocalRotation(record->before);
        }
        record->bone.Reset();
    }
}

void HeadLookAt::Write(Written& record, Transform& bone, Quaternion worldRotation) {
    record.bone = Ref<Transform>(&bone);
    record.before = bone.GetLocalRotation();
    bone.SetRotation(worldRotation);
    // Read back rather than computed, so Undo's equality test compares with what the bone itself
    // reports.
    record.after = bone.GetLocalRotation();
}

void HeadLookAt::Apply(Transform* headBone, Transform* neckBone, Vector3 target, float weight,
                       float headWeight, float clampWeight) {
    const float amount = Mathf::Clamp01(weight) * Mathf::Clamp01(headWeight);
    if (headBone == nullptr || amount <= 0.0f) {
        return;
    }
    const Vector3 direction = target - headBone->GetPosition();
    if (direction.Magnitude() <= Mathf::kNormalizeEpsilon) {
        return;
    }
    const float maxAngle = 180.0f * (1.0f - Mathf::Clamp01(clampWeight));
    const Quaternion full = Quaternion::RotateTowards(
        Quaternion::Identity(), Quaternion::FromToRotation(headBone->GetForward(), direction), maxAngle);
    const Quaternion turn = Quaternion::Slerp(Quaternion::Identity(), full, amount);
    // Read before the neck is written, because turning the neck carries the head along; the head's
    // final rotation then holds the whole turn once, not one and a half times.
    const Quaternion headRotation = headBone->GetRotation();
    if (neckBone != nullptr && headBone->IsChildOf(*neckBone) && neckBone != headBone) {
        Write(neck, *neckBone,
              Quaternion::Slerp(Quaternion::Identity(), turn, 0.5f) * neckBone->GetRotation());
    }
    Write(head, *headBone, turn * headRotation);
}

} // namespace engine
