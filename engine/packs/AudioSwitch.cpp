/*
 * Keeps an on/off state in a preference and mirrors it in a label and an icon. Start only reads
 * and shows the state; Toggle flips it, saves it, sets a volume to 1 or 0 and then shows it.
 */
#include "engine/packs/AudioSwitch.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

bool AudioSwitch::IsOn() const {
    // Any stored value other than 0 counts as on.
    return Prefs::GetInt(GetKey(), 1) != 0;
}

void AudioSwitch::Start() {
    Show(IsOn());
}

void AudioSwitch::Toggle() {
    const bool on = !IsOn();
    Prefs::SetInt(GetKey(), on ? 1 : 0);
    Prefs::Save();
    const float volume = on ? 1.0f : 0.0f;
    // Sound acts on the global volume, music on a single source. With no source set, the
    // preference and the display still change.
    if (kind == AudioSwitchKind::Sound) {
        AudioListener::SetVolume(volume);
    } else if (AudioSource* source = music.Get()) {
        source->SetVolume(volume);
    }
    Show(on);
}

void AudioSwitch::Show(bool on) {
    // Label and icon are each optional.
    if (Text* text = label.Get())
        text->SetText(on ? onText : offText);
    if (Graphic* graphic = icon.Get())
        graphic->color = on ? onColor : offColor;
}

CATGAME_REGISTER_ENUM(AudioSwitchKind,
                      {{"Music", AudioSwitchKind::Music}, {"Sound", AudioSwitchKind::Sound}});

CATGAME_REGISTER_TYPE(AudioSwitch, Behaviour) {
    type.Field("kind", &AudioSwitch::kind);
    type.Field("music", &AudioSwitch::music);
    type.Field("label", &AudioSwitch::label);
    type.Field("onText", &AudioSwitch::onText);
    type.Field("offText", &AudioSwitch::offText);
    type.Field("icon", &AudioSwitch::icon);
    type.Field("onColor", &AudioSwitch::onColor);
    type.Field("offColor", &AudioSwitch::offColor);
    type.Method("Toggle", &AudioSwitch::Toggle);
}

} // namespace engine
