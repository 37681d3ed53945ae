// The music and sound switches: what they show, the preference they write and the sound they set.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/packs/AudioSwitch.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// One run of the tests: the switch to build and the preference it should write. `name` also ends
// up in the test's name.
struct SwitchCase {
    const char* name;
    AudioSwitchKind kind;
    const char* key;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of SwitchCase.
// Failures then show the name instead of raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << c.name;
}

class AudioSwitchTest : public ::testing::TestWithParam<SwitchCase> {
protected:
    void SetUp() override {
        music = GameObject::Create("Music")->AddComponent<AudioSource>();
        GameObject* object = GameObject::Create("Switch");
        label = object->AddComponent<Text>();
        toggle = object->AddComponent<AudioSwitch>();
        // The fields are set before the first Step, so the switch has them when it first shows
        // itself.
        toggle->kind = GetParam().kind;
        toggle->music = music;
        toggle->label = label;
        // One Text serves as both label and icon, so the tests can read the tint from `label`.
        toggle->icon = label;
        toggle->onText = "ON";
        toggle->offText = "OFF";
    }
    // The sound the switch controls.
    float Volume() const {
        // The music switch acts on its one source, the sound switch on the listener's overall
        // volume.
        return GetParam().kind == AudioSwitchKind::Music ? music->GetVolume() : AudioListener::GetVolume();
    }

    // As a member it exists before SetUp creates objects in it.
    Engine engine{Settings{}};
    AudioSource* music = nullptr;
    Text* label = nullptr;
    AudioSwitch* toggle = nullptr;
};

TEST_P(AudioSwitchTest, OnWhenAbsentEachPressFlipsThePreferenceAndTheSound) {
    const char* key = GetParam().key;
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(label->GetText(), "ON");
    EXPECT_FALSE(Prefs::HasKey(key)) << "showing writes nothing";

    toggle->Toggle();
    // The fallback -1 is neither on nor off, so a key that was never written fails here.
    EXPECT_EQ(Prefs::GetInt(key, -1), 0);
    EXPECT_EQ(label->GetText(), "OFF");
    EXPECT_EQ(label->color, toggle->offColor);
    EXPECT_FLOAT_EQ(Volume(), 0.0f);

    toggle->Toggle();
    EXPECT_EQ(Prefs::GetInt(key, -1), 1);
    EXPECT_EQ(label->GetText(), "ON");
    EXPECT_EQ(label->color, toggle->onColor);
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
}

TEST_P(AudioSwitchTest, ASavedOffShowsOff) {
    // Written before the first frame, because the switch takes up the saved value when it first
    // shows.
    Prefs::SetInt(GetParam().key, 0);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(label->GetText(), "OFF");
    EXPECT_FALSE(toggle->IsOn());
}

INSTANTIATE_TEST_SUITE_P(Kinds, AudioSwitchTest,
                         ::testing::Values(SwitchCase{"Music", AudioSwitchKind::Music, "music_on"},
                                           SwitchCase{"Sound", AudioSwitchKind::Sound, "sound_on"}),
                         [](const ::testing::TestParamInfo<SwitchCase>& param) {
                             // gtest allows only letters, digits and underscores in these names.
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace engine
