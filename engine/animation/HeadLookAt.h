#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

/// Turns a head (and half as much its neck) towards a point. Applied after an animator's IK pass
/// and undone before its next evaluation, so the turn never accumulates; a bone that code wrote in
/// between keeps what code wrote.
class HeadLookAt {
public:
    /// Puts back the rotations the last Apply replaced, on bones nobody has written since.
    void Undo();
    /// `weight` and `headWeight` scale the turn (0 to 1); `clampWeight` limits it (0: up to a half
    /// turn, 0.5: up to 90 degrees, 1: none). A missing neck leaves the whole turn to the head.
    void Apply(Transform* head, Transform* neck, Vector3 target, float weight, float headWeight,
               float clampWeight);

private:
    struct Written {
        Ref<Transform> bone;
        Quaternion before;
        Quaternion after;
    };
    static void Write(Written& record, Transform& bone, Quaternion worldRotation);

    Written head;
    Written neck;
};

} // namespace engine
