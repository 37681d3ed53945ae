#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Scripts/granny/GrannyStory.h"
#include "Scripts/player/CatPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "tests/fixtures/GameTest.h"

namespace engine {
class Animator;
class NavMeshAgent;
class SkinnedMeshRenderer;
class Transform;
} // namespace engine

/// A walled 16 x 16 m room on a navigation mesh with the grandmother (the real prefab) in its middle
/// facing +z, her three stops (a chair in the north-west, a window in the north-east, a couch in the
/// south), and the player cat (the real prefab) standing in the south-east corner.
class GrannyTest : public GameTest {
public:
    /// The room's scene text with `grannyObject` (a scene object) for the grandmother and
    /// `extraObjects` spliced into its object list.
    static std::string RoomText(std::string_view grannyObject, std::string_view extraObjects = "");
    /// A radio with its calm and chase tracks, for SceneText's extra objects.
    static constexpr std::string_view kRadio = R"({ "name": "Radio", "components": [
          { "type": "Radio", "casual": { "path": "Radio/Calm", "type": "AudioSource" },
            "suspense": { "path": "Radio/Chase", "type": "AudioSource" } } ],
        "children": [
          { "name": "Calm", "components": [ { "type": "AudioSource", "clip": "sounds/radioCalm", "loop": true, "playOnAwake": false } ] },
          { "name": "Chase", "components": [ { "type": "AudioSource", "clip": "sounds/radioChase", "loop": true, "playOnAwake": false } ] } ] })";

protected:
    static constexpr engine::Vector3 kGrannyStart{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 kChair{-4.0f, 0.0f, 4.0f};
    static constexpr engine::Vector3 kWindow{4.0f, 0.0f, 4.0f};
    static constexpr engine::Vector3 kCouch{0.0f, 0.0f, -4.0f};
    static constexpr engine::Vector3 kCatStart{6.0f, 0.0f, -6.0f};

    void SetUp() override;
    /// Whether the preference "TutorialComplete" is set before the scene loads.
    virtual bool TutorialComplete() const { return true; }
    /// The scene file text; `extraObjects` is spliced into its object list.
    static std::string SceneText(std::string_view grannyFields = "", std::string_view extraObjects = "");
    /// The default scene; tests override it to change her settings or add objects.
    virtual std::string TestSceneText() const { return SceneText(); }
    /// Loads the scene the test plays in: by default TestSceneText().
    virtual bool LoadTestScene() { return LoadSceneText(TestSceneText()); }

    GrannyStory& Granny() const;
    engine::Animator& GrannyAnimator() const;
    engine::NavMeshAgent& Agent() const;
    engine::Transform& GrannyTransform() const;
    engine::Vector3 GrannyPosition() const;
    CatPlayer& Cat() const;
    /// Places the player cat (its controller moves with its transform).
    void PutCat(engine::Vector3 position) const;
    /// Stops the cat's own movement (gravity, stick) and places it, so that distances stay exact.
    void HoldCat(engine::Vector3 position) const;
    /// One frame of exactly `dt` seconds (powers of two keep the frame clock exact).
    void StepExactly(float dt);
    /// A point about `distance` from `origin`, at its height, whose direction from it makes exactly
    /// `degrees` with `forward` as Vector3::Angle computes it (or, where float arithmetic cannot land
    /// on it, the nearest angle above).
    static engine::Vector3 AtExactAngle(engine::Vector3 origin, engine::Vector3 forward, float degrees,
                                        float distance);
    bool InState(std::string_view state) const;

    int CountLogged(engine::LogLevel level, std::string_view text) const;

    /// One stop of her routine as she went through it.
    struct Visit {
        int stop = -1;
        bool sat = false;   ///< seated ("Sitting") once she was there
        bool stood = false; ///< standing ("Stand") once she was there
    };
    /// Steps until she has begun `count` stops (or `maxFrames` have passed): the stops in order.
    std::vector<Visit> FollowTheRoutine(std::size_t count, int maxFrames);
};
