#pragma once

#include "Scripts/granny/GrannyMood.h"
#include "engine/math/Quaternion.h"

namespace engine {
class Animator;
class GameObject;
class SkinnedMeshRenderer;
class Transform;
} // namespace engine

/// What both grandmothers do alike with their face, eyes and body: the mood's blend shapes, eyes
/// that follow the player's view, the turn towards a target, and the sight test's shared chain.
class GrannyLooks {
public:
    /// One frame of the face's (0 kind, 1 angry) and brows' (0 angry) blend shapes towards `mood`.
    static void MoveFace(engine::SkinnedMeshRenderer* face, engine::SkinnedMeshRenderer* brows,
                         GrannyMood mood, float dt);
    /// One frame of the eyes towards the main camera while it is within 40 degrees of the head's
    /// facing and the player cat is not in a box; otherwise back towards their rest rotations.
    static void FollowWithEyes(const engine::Animator* animator, engine::Transform* leftEye,
                               engine::Transform* rightEye, engine::Quaternion leftRest,
                               engine::Quaternion rightRest, float dt);
    /// One frame of `self` turning about the vertical towards `target` (none: no turn).
    static void TurnTowards(engine::Transform& self, const engine::GameObject* target, float dt);
    /// The cat is less than `viewAngle` degrees from her facing (horizontally), a ray of at most
    /// 10 m from her head to a point 1 m above it hits the cat's own object first, and it is not in
    /// a box.
    static bool Sees(const engine::Transform& self, const engine::Animator* animator,
                     const engine::GameObject& catObject, bool inBox, float viewAngle);
};
