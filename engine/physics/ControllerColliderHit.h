#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/HitTarget.h"

namespace engine {

class CharacterController;

/// What OnControllerColliderHit receives: a collider the controller touched during one Move.
struct ControllerColliderHit : HitTarget {
    Ref<CharacterController> controller;
    Vector3 point;           ///< on the touched surface
    Vector3 normal;          ///< of the touched surface, towards the controller
    Vector3 moveDirection;   ///< unit direction of the Move
    float moveLength = 0.0f; ///< distance the Move covered
};

} // namespace engine
