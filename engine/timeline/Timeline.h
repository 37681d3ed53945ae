#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/InterfaceEvent.h"

namespace engine {

class GameObject;
class TimelineAsset;

/// Scene data: which object a track of the timeline drives.
struct TimelineBinding {
    std::string track;
    Ref<GameObject> object;
};

/// Plays a cut-scene timeline asset on the scene's objects: activation, transform, audio and signal
/// tracks, each bound by track name to an object. The playhead moves in Update; the first Update
/// after Play shows time 0. When it reaches the end, `onEnd` runs: its scene listeners, written like
/// a button's ({"target": "Loader", "method": "LoadScene"}), then those added in code.
class Timeline : public Behaviour {
public:
    /// Plays from the start, also when already playing.
    void Play();
    /// Stops where it is (activation tracks leave their post-playback state); no end calls.
    void Stop();
    bool IsPlaying() const { return playing; }
    /// Seconds since the start of the playback.
    float GetTime() const { return time; }
    float GetDuration() const;
    /// The object bound to a track, or nullptr.
    GameObject* GetBinding(const std::string& track) const;
    void SetBinding(const std::string& track, GameObject* object);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Scene data.
    std::shared_ptr<TimelineAsset> asset;
    bool playOnAwake = true;
    std::vector<TimelineBinding> bindings;
    ActionEvent onEnd;

private:
    /// Applies what lies in (from, to]; with `first`, from `to` itself, so events at 0 happen.
    void Evaluate(float from, float to, bool first);
    void ApplyPostPlayback();
    void ReportUnbound();
    bool Call(GameObject& object, const std::string& method, const MethodArg& argument,
              const std::string& what);

    bool playing = false;
    bool starting = false;
    bool reported = false;        // binding problems are logged once per set of bindings
    std::uint64_t generation = 0; // changes on every Play and Stop
    float time = 0.0f;
    std::vector<bool> activeAtPlay; // per track, for post-playback "revert"
};

} // namespace engine
