// What the rest of the game relies on in the player and interface prefabs.

#include <algorithm>

#include "Scripts/player/ActionListener.h"
#include "Scripts/player/CarryPawEventListener.h"
#include "Scripts/player/UICanvasControllerInput.h"
#include "engine/animation/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "tests/game/player/PlayerTest.h"

using namespace engine;

namespace {

// Searches only the first layer of the controller. An unknown state gives the same false as a
// state that lacks the event.
bool HasEvent(const AnimatorController& controller, std::string_view state, std::string_view method) {
    const AnimatorLayerData& layer = controller.layers.front();
    const int index = layer.FindState(state);
    if (index < 0)
        return false;
    // The index is known to be zero or more here. A negative one cast to size_t would become a
    // huge index.
    const auto& events = layer.states[static_cast<std::size_t>(index)].events;
    return std::any_of(events.begin(), events.end(),
                       [&](const AnimationEventData& e) { return e.method == method; });
}

bool HasParameter(const AnimatorController& controller, std::string_view name, AnimatorParameterType type) {
    const int index = controller.FindParameter(name);
    // The index is tested first, so a missing parameter is never used to read the array. A
    // parameter of the right name but another type also gives false.
    return index >= 0 && controller.parameters[static_cast<std::size_t>(index)].type == type;
}

class PrefabTest : public PlayerTest {};

TEST_F(PrefabTest, TheGrandmothersSightRayAtOneMetreHitsTheCatItself) {
    const auto& controller = *Cat().GetComponent<CharacterController>();
    // The ray below aims 1.0 m above the cat's origin, so the capsule has to reach past that
    // height. The bound of 1.1 m leaves 0.1 m to spare.
    EXPECT_GE(controller.center.y + controller.height / 2.0f, 1.1f);
    const Vector3 target = Cat().GetTransform().GetPosition() + Vector3(0.0f, 1.0f, 0.0f);
    // The eye is about 3.66 m from the target (the root of 9 + 0.36 + 4), well within the 10 m
    // given to the ray.
    const Vector3 eye = target + Vector3(3.0f, 0.6f, 2.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(eye, target - eye, hit, 10.0f));
    // The first thing hit must be the cat's own object, not a child of it or something else in the
    // scene.
    EXPECT_EQ(hit.GetGameObject(), &Cat().GetGameObject());
    // The cat's layer stays out of the ground mask, so a query limited to that mask cannot take
    // the cat's own collider for ground.
    EXPECT_FALSE(Controller().GroundLayers.Contains(Cat().GetGameObject().GetLayer()));
}

TEST_F(PrefabTest, TheMainCameraFollowsThePivotInsideTheCapsule) {
    EXPECT_TRUE(MainCamera().CompareTag("MainCamera"));
    EXPECT_NE(MainCamera().GetComponent<CameraBrain>(), nullptr);
    GameObject* follow = Find("PlayerCat/PlayerFollowCamera");
    ASSERT_NE(follow, nullptr);
    const auto* virtualCamera = follow->GetComponent<VirtualCamera>();
    ASSERT_NE(virtualCamera, nullptr);
    // Compares addresses: the camera must follow this very pivot, since another transform at the
    // same place would not turn with the view.
    EXPECT_EQ(virtualCamera->follow.Get(), &Controller().CameraPivot->GetTransform());
    EXPECT_LT(Vector3::Distance(CameraPosition(), Controller().CameraPivot->GetTransform().GetPosition()),
              1e-4f);
    const float eyeHeight = CameraPosition().y - Cat().GetTransform().GetPosition().y;
    const auto& capsule = *Cat().GetComponent<CharacterController>();
    // On the capsule's axis, below its top: the tap ray starts inside the cat's own collider.
    EXPECT_GT(eyeHeight, capsule.center.y - capsule.height / 2.0f);
    // The near plane's distance is added to the eye height so that the plane stays under the
    // capsule's top even when the view points straight up. The next check does the same for a
    // level view, against the capsule's radius.
    EXPECT_LT(eyeHeight + MainCamera().nearClipPlane, capsule.center.y + capsule.height / 2.0f);
    EXPECT_LT(MainCamera().nearClipPlane, capsule.radius);
}

TEST_F(PrefabTest, ThePawsCarryTheirParametersStatesAndEvents) {
    EXPECT_FALSE(Cat().carryingPaw->IsActiveSelf()) << "the carrying paw waits for a take";
    ASSERT_NE(Cat().carryingPaw->GetComponent<CarryPawEventListener>(), nullptr);
    ASSERT_NE(Cat().actionPaw->GetComponent<ActionListener>(), nullptr);

    // The acting paw gives its controller directly, while the carrying paw below is a game object
    // whose Animator has to be fetched first.
    const AnimatorController& acting = *Cat().actionPaw->GetController();
    EXPECT_TRUE(HasParameter(acting, "Action", AnimatorParameterType::Trigger));
    EXPECT_TRUE(HasParameter(acting, "Carry", AnimatorParameterType::Trigger));
    EXPECT_TRUE(HasEvent(acting, "Action", "MakeAction"));

    const AnimatorController& carrying = *Cat().carryingPaw->GetComponent<Animator>()->GetController();
    EXPECT_TRUE(HasParameter(carrying, "Throw", AnimatorParameterType::Trigger));
    EXPECT_TRUE(HasEvent(carrying, "Throw", "Throw"));
    // The throw clip needs both events, one named like the state and one for its end. Each is
    // looked up by method name, so renaming a method without the clip fails here.
    EXPECT_TRUE(HasEvent(carrying, "Throw", "ThrowEnd"));

    const AnimatorController& paws = *Controller().pawsAnimator->GetController();
    EXPECT_TRUE(HasParameter(paws, "Jump", AnimatorParameterType::Trigger));
    EXPECT_TRUE(HasParameter(paws, "Run", AnimatorParameterType::Bool));
    const AnimatorLayerData& layer = paws.layers.front();
    const int jump = layer.FindState("Jump");
    ASSERT_GE(jump, 0);
    // The state's name and its clip's name are separate data, so finding the "Jump" state does not
    // yet prove that it plays the "Jump" clip.
    EXPECT_EQ(layer.states[static_cast<std::size_t>(jump)].clip, "Jump");
}

TEST_F(PrefabTest, TheTouchLookCastsIntoItsOwnCanvas) {
    const auto& look = *GameObject::Find("PlayInterface")->GetComponent<UICanvasControllerInput>();
    EXPECT_EQ(look.characterInputs.Get(), &Inputs());
    EXPECT_EQ(look.m_Raycaster.Get(), GameObject::Find("PlayInterface")->GetComponent<GraphicRaycaster>());
    EXPECT_NE(look.m_EventSystem.Get(), nullptr);
}

} // namespace
