/*
 * Puts a second animated object with its own footstep component into the scene and checks that its
 * walk cycle plays its own clip, twice a second, at its own position.
 */
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioRecorder.h"
#include "tests/game/granny/GrannyTest.h"

using namespace engine;

namespace {

// Footsteps on another walking object: its own clips, at its own position.
class FootstepsTest : public GrannyTest {
protected:
    std::string TestSceneText() const override {
        // The clip differs from the default steps on purpose of the count below: its name is what
        // ties a recorded sound to this object.
        return SceneText("", R"({ "name": "Walker", "transform": { "position": [5, 0, 5] },
            "components": [ { "type": "Animator", "controller": "animators/GrannyStory" },
                            { "type": "GrannyFootsteps", "footstepSounds": ["sounds/bookThud1"] } ] })");
    }
};

TEST_F(FootstepsTest, TheWalkEventPlaysOneOfTheComponentsOwnClipsWhereItStands) {
    Find("Walker")->GetComponent<Animator>()->SetTrigger("walk");
    StepSeconds(1.0f);
    int thuds = 0;
    for (const AudioPlayRecord& play : GetSounds().GetPlays()) {
        // The recorder holds the sounds of the whole scene, in which the grandmother walks too.
        if (play.clipName != "bookThud1")
            continue;
        ++thuds;
        // Exact equality works because the object has no agent and stays at its position in the
        // scene.
        EXPECT_EQ(play.position, Vector3(5.0f, 0.0f, 5.0f));
        EXPECT_EQ(play.objectName, "One shot audio");
    }
    EXPECT_EQ(thuds, 2); // two steps a walk cycle
}

} // namespace
