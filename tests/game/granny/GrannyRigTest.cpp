/*
 * Checks that the grandmother's prefab, as loaded into the test room, has the bones, meshes,
 * colliders, bodies and animator states that her scripts and the other tests rely on. It looks at
 * the set-up of the rig after at most one frame, not at her behaviour over time.
 */
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/game/granny/GrannyTest.h"

using namespace engine;

namespace {

// What the code expects of her rig prefab.
class GrannyRigTest : public GrannyTest {};

TEST_F(GrannyRigTest, RigHasTheBonesMeshesAndAgentSheUses) {
    Step();
    Animator& animator = GrannyAnimator();
    for (const HumanBone bone : {HumanBone::Head, HumanBone::RightFoot, HumanBone::RightHand,
                                 HumanBone::LeftEye, HumanBone::RightEye}) {
        EXPECT_NE(animator.GetBoneTransform(bone), nullptr) << HumanBoneName(bone);
    }
    // The eyes her script turns must be the very bones of the rig, not merely transforms near
    // them.
    EXPECT_EQ(animator.GetBoneTransform(HumanBone::LeftEye), Granny().leftEye.Get());
    EXPECT_EQ(animator.GetBoneTransform(HumanBone::RightEye), Granny().rightEye.Get());
    // The head looks out of her face, as her root does.
    EXPECT_LT(Vector3::Angle(animator.GetBoneTransform(HumanBone::Head)->GetForward(),
                             GrannyTransform().GetForward()),
              1e-3f);
    // The mood drives face shapes 0 and 1 and brow shape 0, so a mesh with fewer shapes would lack
    // an index in use.
    EXPECT_GE(Granny().faceMesh->GetBlendShapeCount(), 2);
    EXPECT_GE(Granny().browsMesh->GetBlendShapeCount(), 1);
    EXPECT_FALSE(Granny().footstepSounds.empty());
    EXPECT_NE(Granny().hmm, nullptr);
    EXPECT_NE(Granny().catCatchedPos.Get(), nullptr);
    EXPECT_LT(Agent().stoppingDistance, 0.35f);
}

TEST_F(GrannyRigTest, HerCollidersIgnoreRaysAndHerBodiesFollowTheRig) {
    Step();
    const int ignoreRaycast = LayerMask::NameToLayer("Ignore Raycast");
    int heads = 0;
    for (Collider* collider : Granny().GetGameObject().GetComponentsInChildren<Collider>(true)) {
        GameObject& object = collider->GetGameObject();
        EXPECT_EQ(object.GetLayer(), ignoreRaycast) << object.GetName();
        if (object.CompareTag("GrannyHead")) {
            ++heads;
            // Being under the head bone is what makes the tagged collider move with the animated
            // head.
            EXPECT_TRUE(object.GetTransform().IsChildOf(*GrannyAnimator().GetBoneTransform(HumanBone::Head)));
            ASSERT_NE(collider->GetAttachedRigidbody(), nullptr);
        }
    }
    // Exactly one, so a missing tag fails as well as a doubled one; the checks in the loop alone
    // would pass with no head at all.
    EXPECT_EQ(heads, 1);
    for (Rigidbody* body : Granny().GetGameObject().GetComponentsInChildren<Rigidbody>(true)) {
        // Kinematic bodies are not moved by forces or gravity, so the animation alone places them.
        EXPECT_TRUE(body->IsKinematic()) << body->GetGameObject().GetName();
    }
}

TEST_F(GrannyRigTest, StartsStandingAndWalksOnlyOnTheFirstWalk) {
    // Read before any frame has run: this is the controller's starting state, and the first frame
    // then takes her to Walk.
    EXPECT_TRUE(InState("Stand"));
    Step();
    EXPECT_TRUE(InState("Walk"));
    // Her head is turned in the IK pass, which runs only for layers that have it switched on.
    EXPECT_TRUE(GrannyAnimator().GetController()->layers[0].ikPass);
}

} // namespace
