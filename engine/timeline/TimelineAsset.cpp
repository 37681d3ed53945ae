/*
 * Builds a timeline asset from JSON and refuses the whole file at the first error. Parse and the
 * registered asset loader both end in FromFile, which reads the root fields and then hands each
 * track to the reader. The duration has to be read before the tracks, because it is the upper
 * limit for their times. Reader methods record an error in the DataFile and return false, which
 * stops the && chains, and FromFile copies the message out. Playback relies on the order set up
 * here: transform keys are required to be in time order, while cues and signals are sorted.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>

#include "engine/audio/AudioClip.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Assets.h"
#include "engine/core/Value.h"
#include "engine/core/ValueReader.h"
#include "engine/core/DataFile.h"

namespace engine {

namespace {

// Reads one timeline file, keeping the first error with the place it was found.
class TimelineReader {
public:
    // Both arguments are held by reference and must outlive the reader.
    TimelineReader(DataFile& data_, const TimelineAsset::ClipLoader& loadClip_)
        : data(data_), loadClip(loadClip_) {}

    // Callers return this result directly as their own failure, so it has to be false. The place
    // is empty for the root; deeper errors start like "tracks[2].ranges[0].end: ".
    bool Fail(const Value& at, const std::string& place, const std::string& message) {
        return data.Fail(at, (place.empty() ? "" : place + ": ") + message);
    }

    // `keys` includes optional ones; whether a required key is present is checked by Array, Time
    // and Read.
    bool Object(const Value& v, const std::string& place, std::initializer_list<std::string_view> keys) {
        return data.CheckKeys(v, keys, place.empty() ? "a timeline" : place);
    }

    // A missing key is reported at the enclosing object, since there is no value to point at; a
    // wrong type is reported at the value itself.
    const Value* Array(const Value& obj, const std::string& place, const char* key) {
        const Value* v = obj.Find(key);
        if (v == nullptr) {
            Fail(obj, Join(place, key), "missing");
            return nullptr;
        }
        if (!v->IsArray()) {
            Fail(*v, Join(place, key), "expected an array, found " + v->Dump(-1));
            return nullptr;
        }
        return v;
    }

    // A number from 0 to `limit`.
    bool Time(const Value& obj, const std::string& place, const char* key, float& out, float limit,
              bool required) {
        const Value* v = obj.Find(key);
        if (v == nullptr) {
            // A missing optional key leaves `out` as it was, so the caller's default stands.
            return required ? Fail(obj, Join(place, key), "missing") : true;
        }
        // Compared in the precision of `limit` (the file's duration, read as a float), so that a time
        // written as the duration itself is at the end, not past it.
        const double n = v->IsNumber() ? v->AsNumber() : -1.0;
        // Anything that is not a number became -1 and fails here too. The comparison in double
        // comes before the cast, so a huge value such as 1e300 is refused without being converted
        // to float. A duration of 0.7 is stored as about 0.69999999; a time of 0.7 rounds to the
        // same float and passes.
        if (!std::isfinite(n) || n < 0.0 || n > static_cast<double>(limit) + 1.0 ||
            static_cast<float>(n) > limit) {
            char range[64];
            std::snprintf(range, sizeof range, "expected a number from 0 to %g, found ",
                          static_cast<double>(limit));
            return Fail(*v, Join(place, key), range + v->Dump(-1));
        }
        out = static_cast<float>(n);
        return true;
    }

    // A value of any kind the engine's readers know (text, vectors), its place named as the field.
    template <class T>
    bool Read(const Value& obj, const std::string& place, const char* key, T& out, bool required) {
        const Value* v = obj.Find(key);
        if (v == nullptr) {
            return !required || Fail(obj, Join(place, key), "missing");
        }
        ReadContext& ctx = data.GetContext();
        // The context is shared by all reads of the file, so the field name is set for this one
        // and cleared afterwards, also when the read fails.
        ctx.SetFieldName(Join(place, key));
        const bool ok = ReadValue(*v, out, ctx);
        ctx.SetFieldName("");
        return ok;
    }

    bool Vector(const Value& obj, const std::string& place, const char* key, std::optional<Vector3>& out) {
        Vector3 v;
        // Tells an absent key (true, `out` stays empty) from one that could not be read (false).
        // The empty value matters: playback skips keys that lack a part.
        if (obj.Find(key) == nullptr || !Read(obj, place, key, v, false)) {
            return obj.Find(key) == nullptr;
        }
        out = v;
        return true;
    }

    bool Track(const Value& t, const std::string& place, float duration, TimelineAsset::Track& track) {
        std::string type;
        if (!t.IsObject()) {
            return Fail(t, place, std::string("expected an object, found ") + t.KindName());
        }
        // Name and type are read before the key check, because the type decides which list of keys
        // applies.
        if (!Read(t, place, "name", track.name, true) || !Read(t, place, "type", type, true)) {
            return false;
        }
        if (type == "activation") {
            track.kind = TimelineAsset::TrackKind::Activation;
            return Object(t, place, {"name", "type", "ranges", "postPlayback"}) &&
                   PostPlayback(t, place, track) && Ranges(t, place, duration, track);
        }
        if (type == "transform") {
            track.kind = TimelineAsset::TrackKind::Transform;
            return Object(t, place, {"name", "type", "space", "keys"}) && Space(t, place, track) &&
                   Keys(t, place, duration, track);
        }
        if (type == "audio") {
            track.kind = TimelineAsset::TrackKind::Audio;
            return Object(t, place, {"name", "type", "cues"}) && Cues(t, place, duration, track);
        }
        if (type == "signal") {
            track.kind = TimelineAsset::TrackKind::Signal;
            return Object(t, place, {"name", "type", "signals"}) && Signals(t, place, duration, track);
        }
        // The type key is present here, since the required Read above succeeded.
        return Fail(*t.Find("type"), Join(place, "type"),
                    "unknown track type \"" + type + "\" (activation, transform, audio, signal)");
    }

    // Builds the paths shown in errors: an empty place with "tracks" gives "tracks", and Index
    // adds the position, so nested calls give "tracks[2].keys[0].time".
    static std::string Join(const std::string& place, const std::string& key) {
        return place.empty() ? key : place + "." + key;
    }
    static std::string Index(const std::string& place, const char* key, std::size_t i) {
        return Join(place, key) + "[" + std::to_string(i) + "]";
    }

private:
    bool PostPlayback(const Value& t, const std::string& place, TimelineAsset::Track& track) {
        std::string text;
        if (!Read(t, place, "postPlayback", text, false)) {
            return false;
        }
        static const std::pair<const char*, TimelineAsset::PostPlayback> kModes[] = {
            {"leaveAsIs", TimelineAsset::PostPlayback::LeaveAsIs},
            {"active", TimelineAsset::PostPlayback::Active},
            {"inactive", TimelineAsset::PostPlayback::Inactive},
            {"revert", TimelineAsset::PostPlayback::Revert}};
        // An empty string counts like a missing key and keeps the track's default, LeaveAsIs.
        if (text.empty()) {
            return true;
        }
        for (const auto& [n, mode] : kModes) {
            if (text == n) {
                track.postPlayback = mode;
                return true;
            }
        }
        return Fail(*t.Find("postPlayback"), Join(place, "postPlayback"),
                    "unknown value \"" + text + "\" (leaveAsIs, active, inactive, revert)");
    }

    bool Space(const Value& t, const std::string& place, TimelineAsset::Track& track) {
        // The preset value stands when the key is absent and passes the check below, so the Find
        // in the error branch runs only when the key exists.
        std::string space = "world";
        if (!Read(t, place, "space", space, false)) {
            return false;
        }
        if (space != "world" && space != "local") {
            return Fail(*t.Find("space"), Join(place, "space"),
                        "expected \"world\" or \"local\", found \"" + space + "\"");
        }
        track.local = space == "local";
        return true;
    }

    // Ranges may overlap and come in any order, because playback asks whether any of them holds
    // the time. An empty array is accepted and keeps the object inactive during playback.
    bool Ranges(const Value& t, const std::string& place, float duration, TimelineAsset::Track& track) {
        const Value* ranges = Array(t, place, "ranges");
        if (ranges == nullptr) {
            return false;
        }
        for (std::size_t i = 0; i < ranges->Size(); ++i) {
            const std::string where = Index(place, "ranges", i);
            TimelineAsset::ActiveRange r;
            if (!Object((*ranges)[i], where, {"start", "end"}) ||
                !Time((*ranges)[i], where, "start", r.start, duration, true) ||
                !Time((*ranges)[i], where, "end", r.end, duration, true)) {
                return false;
            }
            // The end is exclusive, so a range from 2 to 2 would have no length.
            if (r.end <= r.start) {
                return Fail((*ranges)[i], where, "end must come after start");
            }
            track.ranges.push_back(r);
        }
        return true;
    }

    bool Keys(const Value& t, const std::string& place, float duration, TimelineAsset::Track& track) {
        const Value* keys = Array(t, place, "keys");
        if (keys == nullptr) {
            return false;
        }
        // Without a key there would be no pose to sample.
        if (keys->Size() == 0) {
            return Fail(*keys, Join(place, "keys"), "a transform track needs at least one key");
        }
        for (std::size_t i = 0; i < keys->Size(); ++i) {
            const Value& k = (*keys)[i];
            const std::string where = Index(place, "keys", i);
            TimelineAsset::TransformKey key;
            std::optional<Vector3> euler;
            if (!Object(k, where, {"time", "position", "rotation", "scale"}) ||
                !Time(k, where, "time", key.time, duration, true) ||
                !Vector(k, where, "position", key.position) || !Vector(k, where, "rotation", euler) ||
                !Vector(k, where, "scale", key.scale)) {
                return false;
            }
            // Converted once at load, so playback can interpolate quaternions directly.
            if (euler) {
                key.rotation = Quaternion::Euler(*euler);
            }
            // Keys out of order are an error instead of being sorted. Equal times are allowed: 1,
            // 2, 2 passes and makes a jump at 2, while 2, 1 fails.
            if (!track.keys.empty() && key.time < track.keys.back().time) {
                return Fail(*k.Find("time"), Join(where, "time"), "keys must be in time order");
            }
            track.keys.push_back(key);
        }
        return true;
    }

    bool Cues(const Value& t, const std::string& place, float duration, TimelineAsset::Track& track) {
        const Value* cues = Array(t, place, "cues");
        if (cues == nullptr) {
            return false;
        }
        for (std::size_t i = 0; i < cues->Size(); ++i) {
            const Value& c = (*cues)[i];
            const std::string where = Index(place, "cues", i);
            TimelineAsset::AudioCue cue;
            // Volume goes through Time for its range check, with 1 as the limit; left out, it
            // stays at 1.
            if (!Object(c, where, {"time", "clip", "volume"}) ||
                !Time(c, where, "time", cue.time, duration, true) ||
                !Read(c, where, "clip", cue.clipName, true) ||
                !Time(c, where, "volume", cue.volume, 1.0f, false)) {
                return false;
            }
            std::string why;
            // Clips are loaded together with the timeline, so playback does not have to look them
            // up. An empty loader counts as a failed load without a reason, and one failed clip
            // refuses the whole file.
            cue.clip = loadClip ? loadClip(cue.clipName, why) : nullptr;
            if (cue.clip == nullptr) {
                return Fail(*c.Find("clip"), Join(where, "clip"),
                            "cannot load \"" + cue.clipName + "\"" + (why.empty() ? "" : ": " + why));
            }
            track.cues.push_back(std::move(cue));
        }
        // Stable, so cues at the same time keep their file order.
        std::stable_sort(track.cues.begin(), track.cues.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
        return true;
    }

    bool Signals(const Value& t, const std::string& place, float duration, TimelineAsset::Track& track) {
        const Value* signals = Array(t, place, "signals");
        if (signals == nullptr) {
            return false;
        }
        for (std::size_t i = 0; i < signals->Size(); ++i) {
            const Value& s = (*signals)[i];
            const std::string where = Index(place, "signals", i);
            TimelineAsset::Signal signal;
            if (!Object(s, where, {"time", "method", "argument"}) ||
                !Time(s, where, "time", signal.time, duration, true) ||
                !Read(s, where, "method", signal.method, true)) {
                return false;
            }
            // The required Read accepts an empty string, so that case is caught here.
            if (signal.method.empty()) {
                return Fail(*s.Find("method"), Join(where, "method"), "a signal needs a method name");
            }
            // The kind of JSON value decides the argument's type, and integers are tested before
            // other numbers: 5 becomes an int, 2.5 a float. An integer too large for the int
            // branch, such as 3000000000, becomes a float. A missing key leaves the argument at
            // its default, but an explicit null is an error.
            if (const Value* arg = s.Find("argument")) {
                if (arg->IsBool()) {
                    signal.argument = arg->AsBool();
                } else if (arg->IsInteger() && std::abs(arg->AsNumber()) < 2147483647.0) {
                    signal.argument = static_cast<int>(arg->AsNumber());
                } else if (arg->IsNumber() && std::isfinite(arg->AsNumber())) {
                    signal.argument = static_cast<float>(arg->AsNumber());
                } else if (arg->IsString()) {
                    signal.argument = arg->AsString();
                } else {
                    return Fail(*arg, Join(where, "argument"),
                                "expected a bool, number or string, found " + arg->Dump(-1));
                }
            }
            track.signals.push_back(std::move(signal));
        }
        // Playback goes through the list from front to back, so when one long frame crosses
        // signals at 1.0 and 1.01, this order makes the earlier one run first. Signals at equal
        // times keep their file order.
        std::stable_sort(track.signals.begin(), track.signals.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
        return true;
    }

    DataFile& data;
    const TimelineAsset::ClipLoader& loadClip;
};

std::shared_ptr<TimelineAsset> LoadTimelineFile(const std::string& name, const std::string& assetsDir,
                                                std::string& error) {
    DataFile data;
    // The folder is added only when the name does not already start with it, so "intro" and
    // "timelines/intro" open the same file. A failed load is not tested here; FromFile finds it
    // through HasError.
    data.Load(assetsDir + "/" + (name.rfind("timelines/", 0) == 0 ? name : "timelines/" + name) + ".json");
    const auto loadClip = [](const std::string& clipName, std::string& why) {
        return Assets::Load<AudioClip>(clipName, &why);
    };
    return TimelineAsset::FromFile(data, loadClip, error);
}

} // namespace

CATGAME_REGISTER_SETUP() {
    Assets::RegisterLoader<TimelineAsset>("timelines", &LoadTimelineFile);
}

// The pointer leads into the asset's own vector, so it is valid only while the asset lives and its
// tracks do not change.
const TimelineAsset::Track* TimelineAsset::FindTrack(const std::string& trackName) const {
    for (const Track& t : tracks) {
        if (t.name == trackName) {
            return &t;
        }
    }
    return nullptr;
}

// Syntax errors stay in `data` and are reported by FromFile.
std::shared_ptr<TimelineAsset> TimelineAsset::Parse(const std::string& text, const std::string& file,
                                                    const ClipLoader& loadClip, std::string& error) {
    DataFile data;
    data.Parse(text, file);
    return FromFile(data, loadClip, error);
}

std::shared_ptr<TimelineAsset> TimelineAsset::FromFile(DataFile& data, const ClipLoader& loadClip,
                                                       std::string& error) {
    // Cleared first, so `error` is empty after a success.
    error.clear();
    if (data.HasError()) {
        error = data.GetError();
        return nullptr;
    }
    const Value& root = data.GetRoot();
    TimelineReader reader(data, loadClip);
    auto asset = std::make_shared<TimelineAsset>();
    const Value* tracks = nullptr;
    // The order matters: the duration is limited to 3600 and checked to be above 0 before any
    // track uses it, and `tracks` is set last, so it is not null whenever `ok` is true. The loop
    // below tests `ok` first for that reason.
    bool ok =
        reader.Object(root, "", {"name", "duration", "tracks"}) &&
        reader.Read(root, "", "name", asset->name, false) &&
        reader.Time(root, "", "duration", asset->duration, 3600.0f, true) &&
        (asset->duration > 0.0f || reader.Fail(*root.Find("duration"), "duration", "must be above 0")) &&
        (tracks = reader.Array(root, "", "tracks")) != nullptr;
    for (std::size_t i = 0; ok && i < tracks->Size(); ++i) {
        Track track;
        const std::string where = TimelineReader::Index("", "tracks", i);
        // Names must be unique because scene bindings find tracks by name. The search runs before
        // the new track is added, so it cannot match itself.
        ok = reader.Track((*tracks)[i], where, asset->duration, track) &&
             (asset->FindTrack(track.name) == nullptr ||
              reader.Fail(*(*tracks)[i].Find("name"), TimelineReader::Join(where, "name"),
                          "another track is already named \"" + track.name + "\""));
        // Also reached after a failure, but then the whole asset is dropped below.
        asset->tracks.push_back(std::move(track));
    }
    if (!ok) {
        error = data.GetError();
        return nullptr;
    }
    // Falls back to the file name without folder and extension: "timelines/intro.json" gives
    // "intro".
    if (asset->name.empty()) {
        asset->name = std::filesystem::path(data.GetPath()).stem().string();
    }
    return asset;
}

} // namespace engine
