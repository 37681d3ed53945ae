/*
 * Loads a small scene holding a floor, the cat prefab and the play interface, and gives the tests
 * short routes to what is in it. The accessors search again at each call, through the singletons,
 * the main camera or a path below "PlayInterface", so they work only after SetUp has loaded the
 * scene. The Add helpers build objects in code at a world position, which a test often gets from
 * InView and so from the camera's pose at that moment.
 */
#include "tests/game/player/PlayerTest.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

using namespace engine;

void PlayerTest::SetUp() {
    GameTest::SetUp();
    ASSERT_TRUE(LoadSceneText(SceneText()));
    // Let the cat settle on the floor and the camera brain place the main camera.
    Step(5);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the bodies can use Cat()
    // without a check of their own.
    ASSERT_NE(CatPlayer::Instance.Get(), nullptr);
}

std::string PlayerTest::SceneText() const {
    // The floor's centre is at y = -0.5 and it is 1 m thick, so its top face is at y = 0, the
    // height at which the cat is placed.
    return R"({
      "name": "TestScene",
      "objects": [
        { "name": "Floor", "transform": { "position": [0, -0.5, 0], "scale": [40, 1, 40] },
          "components": [ { "type": "BoxCollider" } ] },
        { "prefab": "PlayerCat", "transform": { "position": [0, 0, -2] } },
        { "prefab": "PlayInterface" }
      ]
    })";
}

CatPlayer& PlayerTest::Cat() const {
    return *CatPlayer::Instance.Get();
}

FirstPersonController& PlayerTest::Controller() const {
    return *FirstPersonController::Instance.Get();
}

CharacterInputs& PlayerTest::Inputs() const {
    return *Cat().GetComponent<CharacterInputs>();
}

Camera& PlayerTest::MainCamera() const {
    Camera* camera = Camera::GetMain();
    EXPECT_NE(camera, nullptr);
    return *camera;
}

Vector3 PlayerTest::CameraPosition() const {
    return MainCamera().GetTransform().GetPosition();
}

Vector3 PlayerTest::CameraForward() const {
    return MainCamera().GetTransform().GetForward();
}

GameObject& PlayerTest::Ui(const std::string& path) const {
    Transform* found = GameObject::Find("PlayInterface")->GetTransform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found->GetGameObject();
}

bool PlayerTest::ImageShown(const std::string& path) const {
    const GameObject& element = Ui(path);
    const Image* image = element.GetComponent<Image>();
    // An element without an Image counts as not shown, the same as one whose image is not drawn.
    return image != nullptr && image->IsDrawn();
}

TestHouseObject& PlayerTest::AddHouseObject(const std::string& name, Vector3 position, bool withCollider) {
    GameObject* object = CreateObject(name, position);
    object->GetTransform().SetLocalScale(Vector3(0.2f, 0.2f, 0.2f));
    if (withCollider)
        object->AddComponent<BoxCollider>();
    return *object->AddComponent<TestHouseObject>();
}

Vector3 PlayerTest::InView(float distance, float yawDegrees, float pitchDegrees) const {
    // The camera's rotation stands on the left, so yaw and pitch are taken in the camera's own
    // frame and the point moves with the view.
    const Quaternion turn =
        MainCamera().GetTransform().GetRotation() * Quaternion::Euler(pitchDegrees, yawDegrees, 0.0f);
    return CameraPosition() + turn * Vector3::Forward() * distance;
}

CarriableItem& PlayerTest::AddCarriable(const std::string& name, Vector3 position, float mass) {
    GameObject* object = CreateObject(name, position);
    object->GetTransform().SetLocalScale(Vector3(0.2f, 0.2f, 0.2f));
    auto* body = object->AddComponent<Rigidbody>();
    body->mass = mass;
    object->AddComponent<BoxCollider>();
    return *object->AddComponent<CarriableItem>();
}

Rigidbody& PlayerTest::BodyOf(Component& component) {
    return *component.GetComponent<Rigidbody>();
}

void PlayerTest::WaitForRescan() {
    StepSeconds(0.35f);
}
