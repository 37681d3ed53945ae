#pragma once

#include <string>

#include "Scripts/player/CarriableItem.h"
#include "Scripts/player/CatPlayer.h"
#include "Scripts/player/CharacterInputs.h"
#include "Scripts/player/FirstPersonController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "tests/fixtures/GameTest.h"
#include "tests/fixtures/props/TestHouseObject.h"

namespace engine {
class Camera;
class Rigidbody;
} // namespace engine

/// The player cat and the play interface (the real prefabs) standing on a floor, facing +z, with
/// house objects and carriables added in code where a test needs them.
class PlayerTest : public GameTest {
protected:
    /// Where the cat stands.
    static constexpr engine::Vector3 kCatStart{0.0f, 0.0f, -2.0f};

    void SetUp() override;
    /// The scene file text: a floor, then the prefabs. Tests may give another.
    virtual std::string SceneText() const;

    CatPlayer& Cat() const;
    FirstPersonController& Controller() const;
    CharacterInputs& Inputs() const;
    engine::Camera& MainCamera() const;
    engine::Vector3 CameraPosition() const;
    engine::Vector3 CameraForward() const;

    /// An interface element of the play interface ("PawButton", "TakeThrow/TakeButton").
    engine::GameObject& Ui(const std::string& path) const;
    /// Whether an element's image is drawn.
    bool ImageShown(const std::string& path) const;

    /// A small house object at `position`, with a static 0.2 m box collider unless told not to.
    TestHouseObject& AddHouseObject(const std::string& name, engine::Vector3 position,
                                    bool withCollider = true);
    /// The point `distance` metres from the main camera, `yawDegrees` to the right of its view
    /// direction and `pitchDegrees` below it.
    engine::Vector3 InView(float distance, float yawDegrees, float pitchDegrees = 0.0f) const;
    /// A 0.2 m dynamic box that the cat can carry.
    CarriableItem& AddCarriable(const std::string& name, engine::Vector3 position, float mass = 0.5f);
    static engine::Rigidbody& BodyOf(engine::Component& component);

    /// Lets a rescan of the context buttons run (more than 0.3 s of frames).
    void WaitForRescan();
};
