#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {

class AudioSource;
class Graphic;
class Text;

/// Which sound an audio switch turns on and off.
enum class AudioSwitchKind {
    /// The preference "music_on" and the volume of the `music` source.
    Music,
    /// The preference "sound_on" and the global volume.
    Sound,
};

/// The menu pack's music and sound switches: a press toggles the integer preference (1 on, 0 off,
/// on when absent), saves it, applies it to the sound at once and shows the new state.
class AudioSwitch : public Behaviour {
public:
    static constexpr const char* kMusicKey = "music_on";
    static constexpr const char* kSoundKey = "sound_on";

    // Scene data.
    AudioSwitchKind kind = AudioSwitchKind::Music;
    /// The music a music switch silences.
    Ref<AudioSource> music;
    /// Shows `onText` or `offText`.
    Ref<Text> label;
    std::string onText = "ON";
    std::string offText = "OFF";
    /// Tinted `onColor` or `offColor`.
    Ref<Graphic> icon;
    Color onColor = Color::White();
    Color offColor = Color(0.45f, 0.45f, 0.45f, 1.0f);

    const char* GetKey() const { return kind == AudioSwitchKind::Music ? kMusicKey : kSoundKey; }
    bool IsOn() const;

    /// Bound to the switch's button.
    void Toggle();

    void Start() override;

private:
    void Show(bool on);
};

} // namespace engine
