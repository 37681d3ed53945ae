#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;
class DataFile;

/// A cut scene's script: a duration and named tracks. Tracks say what happens when; the scene's
/// Timeline component binds each track name to an object. Loaded from assets/timelines/<name>.json.
class TimelineAsset {
public:
    enum class TrackKind { Activation, Transform, Audio, Signal };
    /// What an activation track leaves behind when the timeline stops or ends.
    enum class PostPlayback { LeaveAsIs, Active, Inactive, Revert };

    /// The bound object is active from `start` (inclusive) to `end` (exclusive), seconds.
    struct ActiveRange {
        float start = 0.0f;
        float end = 0.0f;
    };
    /// A pose at a time; each part is optional and interpolates only between the keys that have it.
    struct TransformKey {
        float time = 0.0f;
        std::optional<Vector3> position;
        std::optional<Quaternion> rotation; // Euler degrees in files
        std::optional<Vector3> scale;
    };
    /// Plays `clip` on the bound audio source (or as a one-shot at the timeline when unbound).
    struct AudioCue {
        float time = 0.0f;
        std::shared_ptr<AudioClip> clip;
        std::string clipName;
        float volume = 1.0f;
    };
    /// Calls `method` on the bound object's components when the playhead reaches `time`.
    struct Signal {
        float time = 0.0f;
        std::string method;
        MethodArg argument; // none, bool, int, float or string
    };

    struct Track {
        std::string name;
        TrackKind kind = TrackKind::Activation;
        PostPlayback postPlayback = PostPlayback::LeaveAsIs;
        bool local = false; // transform tracks: local pose instead of world pose
        std::vector<ActiveRange> ranges;
        std::vector<TransformKey> keys; // sorted by time
        std::vector<AudioCue> cues;     // sorted by time
        std::vector<Signal> signals;    // sorted by time
    };

    const std::string& GetName() const { return name; }
    /// Seconds.
    float GetDuration() const { return duration; }
    const std::vector<Track>& GetTracks() const { return tracks; }
    const Track* FindTrack(const std::string& trackName) const;

    /// Loads the clip a cue names ("sounds/intro"); nullptr with `error` set when it cannot.
    using ClipLoader = std::function<std::shared_ptr<AudioClip>(const std::string& name, std::string& error)>;

    /// Parses a timeline file's text; `file` names it in errors. nullptr with `error` set when invalid.
    static std::shared_ptr<TimelineAsset> Parse(const std::string& text, const std::string& file,
                                                const ClipLoader& loadClip, std::string& error);
    /// The same for a file already read (its errors name it).
    static std::shared_ptr<TimelineAsset> FromFile(DataFile& data, const ClipLoader& loadClip,
                                                   std::string& error);

private:
    std::string name;
    float duration = 0.0f;
    std::vector<Track> tracks;
};

} // namespace engine
