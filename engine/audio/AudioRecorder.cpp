/*
 * Turns the device callbacks into lists that can be read afterwards: starts and stops pile up
 * until Clear, while the playing voices are a snapshot replaced by each OnFrame.
 */
#include "engine/audio/AudioRecorder.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

void AudioRecorder::OnPlay(const AudioVoice& voice, float listenerVolume) {
    AudioPlayRecord r;
    r.voiceId = voice.id;
    r.clip = voice.clip;
    // Copied at the start, so a later SetName on the clip does not change what CountPlays matches.
    // A voice without a clip is recorded under an empty name.
    r.clipName = voice.clip ? voice.clip->GetName() : std::string();
    r.objectName = voice.objectName;
    r.position = voice.position;
    r.volume = voice.volume;
    r.pitch = voice.pitch;
    r.loop = voice.loop;
    r.listenerVolume = listenerVolume;
    r.time = Time::GetTime();
    plays.push_back(std::move(r));
}

void AudioRecorder::OnStop(std::uint64_t voiceId) {
    stops.push_back(voiceId);
}

void AudioRecorder::OnFrame(const std::vector<AudioVoice>& voices, float /*listenerVolume*/,
                            Vector3 /*listenerPosition*/) {
    playing = voices;
}

int AudioRecorder::CountPlays(std::string_view clipName) const {
    return static_cast<int>(std::count_if(plays.begin(), plays.end(),
                                          [&](const AudioPlayRecord& r) { return r.clipName == clipName; }));
}

void AudioRecorder::Clear() {
    plays.clear();
    stops.clear();
    playing.clear();
}

} // namespace engine
