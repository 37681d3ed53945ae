/*
 * Moves a playhead through a timeline asset and applies its tracks to the objects bound by track
 * name. Play resets the playhead and records which objects are active; the first Update then
 * evaluates time 0, and later ones evaluate the stretch of time passed since the one before. At
 * the end, or on Stop, activation tracks get their post-playback state. Signals run outside code
 * in the middle of an evaluation, so Play, Stop and the end change a shared generation counter,
 * and running code compares it with a saved copy to see whether its playback is still the current
 * one.
 */
#include "engine/timeline/Timeline.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

namespace {

// The value of one optional part of the keys at time t: held before the first key that has it and
// after the last, interpolated in between.
template <class V, class Mix>
std::optional<V> Sample(const std::vector<TimelineAsset::TransformKey>& keys,
                        std::optional<V> TimelineAsset::TransformKey::*part, float t, Mix mix) {
    // One pass is enough because the keys are in time order: the first key after t that has the
    // part ends the search. With positions at 1 and 3 and a rotation-only key at 2, t = 1.5 skips
    // the middle key and mixes by (1.5 - 1) / (3 - 1) = 0.25.
    const TimelineAsset::TransformKey* before = nullptr;
    for (const auto& k : keys) {
        if (!(k.*part)) {
            continue;
        }
        // Of several keys at the same time the last one wins, so two keys at one time make a jump.
        if (k.time <= t) {
            before = &k;
            continue;
        }
        if (before == nullptr) {
            return k.*part;
        }
        const float span = k.time - before->time;
        return mix(*(before->*part), *(k.*part), span > 0.0f ? (t - before->time) / span : 1.0f);
    }
    // Empty when no key has the part; the caller then leaves that part of the transform alone.
    return before ? before->*part : std::nullopt;
}

} // namespace

CATGAME_REGISTER_STRUCT(TimelineBinding) {
    type.Field("track", &TimelineBinding::track);
    type.Field("object", &TimelineBinding::object);
}

CATGAME_REGISTER_TYPE(Timeline, Behaviour) {
    type.Field("asset", &Timeline::asset);
    type.Field("playOnAwake", &Timeline::playOnAwake);
    type.Field("bindings", &Timeline::bindings);
    type.Field("onEnd", &Timeline::onEnd);
    type.Method("Play", &Timeline::Play);
    type.Method("Stop", &Timeline::Stop);
}

float Timeline::GetDuration() const {
    return asset ? asset->GetDuration() : 0.0f;
}

// The first match wins. A missing binding and one whose object is gone both give nullptr, and
// callers treat them alike.
GameObject* Timeline::GetBinding(const std::string& track) const {
    for (const TimelineBinding& b : bindings) {
        if (b.track == track) {
            return b.object.Get();
        }
    }
    return nullptr;
}

// Clearing `reported` makes the next Play check the bindings again.
void Timeline::SetBinding(const std::string& track, GameObject* object) {
    reported = false;
    for (TimelineBinding& b : bindings) {
        if (b.track == track) {
            b.object = Ref<GameObject>(object);
            return;
        }
    }
    bindings.push_back({track, Ref<GameObject>(object)});
}

void Timeline::Play() {
    if (asset == nullptr) {
        Log::Warning("Timeline on \"" + GetGameObject().GetName() + "\" has no timeline asset to play");
        return;
    }
    // Only logs; playback starts even with unbound tracks.
    ReportUnbound();
    const auto& tracks = asset->GetTracks();
    // Indexed like the asset's tracks, whatever their kind, so ApplyPostPlayback can use the same
    // index. Unbound tracks stay false.
    activeAtPlay.assign(tracks.size(), false);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const GameObject* object = GetBinding(tracks[i].name);
        activeAtPlay[i] = object != nullptr && object->IsActiveSelf();
    }
    playing = true;
    // Nothing is applied yet. The first Update shows time 0 without adding its frame time, so a
    // long frame cannot skip the opening.
    starting = true;
    time = 0.0f;
    ++generation;
}

// The early return keeps post-playback from being applied twice, for example when the component is
// disabled after reaching its end. `playing` is cleared before objects change, so a Stop that
// results from those changes returns at once.
void Timeline::Stop() {
    if (!playing) {
        return;
    }
    playing = false;
    starting = false;
    ++generation;
    ApplyPostPlayback();
}

// Runs on every enable, so with playOnAwake a timeline that is disabled and enabled again starts
// over from 0.
void Timeline::OnEnable() {
    if (playOnAwake && asset != nullptr) {
        Play();
    }
}

void Timeline::OnDisable() {
    Stop();
}

void Timeline::Update() {
    if (!playing || asset == nullptr) {
        return;
    }
    // Signals can destroy this component, so `self` must be tested before any member is read after
    // Evaluate.
    const Ref<Timeline> self(this);
    const std::uint64_t playback = generation;
    if (starting) {
        starting = false;
        Evaluate(0.0f, 0.0f, true);
        return;
    }
    const float from = time;
    // Clamping makes the last step end exactly on the duration. With duration 10, time 9.99 and a
    // frame of 0.02, the step is (9.99, 10], so events at 10 still happen.
    time = std::min(time + Time::GetDeltaTime(), asset->GetDuration());
    Evaluate(from, time, false);
    // A signal may have stopped, restarted or destroyed this timeline.
    if (!self || generation != playback || time < asset->GetDuration()) {
        return;
    }
    // The playback is closed before the listeners run, so a Play called from `onEnd` is not undone
    // here.
    playing = false;
    ++generation;
    ApplyPostPlayback();
    onEnd.Invoke();
}

// Activation and transform tracks depend on `to` alone, while cues and signals fire when the step
// crosses their time. Tracks run in asset order, so a signal sees what earlier tracks have just
// set.
void Timeline::Evaluate(float from, float to, bool first) {
    const Ref<Timeline> self(this);
    const std::uint64_t playback = generation;
    const float duration = asset->GetDuration();
    // Leaving out `from` makes an event fire once: a cue at 1.0 belongs to the step (0.9, 1.0] and
    // not to (1.0, 1.1].
    const auto crossed = [&](float t) { return first ? t <= to : (t > from && t <= to); };
    const auto tracksOf = asset; // the asset may be swapped by a signal; keep this one alive
    for (const TimelineAsset::Track& track : tracksOf->GetTracks()) {
        if (!self || generation != playback) {
            return;
        }
        GameObject* object = GetBinding(track.name);
        switch (track.kind) {
        case TimelineAsset::TrackKind::Activation: {
            if (object == nullptr) {
                break;
            }
            // A range that runs to the end keeps its object shown at the end.
            const bool active = std::any_of(track.ranges.begin(), track.ranges.end(), [&](const auto& r) {
                return r.start <= to && (to < r.end || (r.end >= duration && to >= duration));
            });
            // The wanted state is compared on every evaluation, so a change made elsewhere during
            // playback is put back.
            if (object->IsActiveSelf() != active) {
                object->SetActive(active);
            }
            break;
        }
        case TimelineAsset::TrackKind::Transform: {
            if (object == nullptr) {
                break;
            }
            Transform& t = object->GetTransform();
            const auto lerp = [](Vector3 a, Vector3 b, float f) { return Vector3::Lerp(a, b, f); };
            const auto slerp = [](Quaternion a, Quaternion b, float f) { return Quaternion::Slerp(a, b, f); };
            if (const auto p = Sample(track.keys, &TimelineAsset::TransformKey::position, to, lerp)) {
                track.local ? t.SetLocalPosition(*p) : t.SetPosition(*p);
            }
            if (const auto r = Sample(track.keys, &TimelineAsset::TransformKey::rotation, to, slerp)) {
                track.local ? t.SetLocalRotation(*r) : t.SetRotation(*r);
            }
            // Scale is set locally even on world-space tracks; `local` affects only position and
            // rotation.
            if (const auto s = Sample(track.keys, &TimelineAsset::TransformKey::scale, to, lerp)) {
                t.SetLocalScale(*s);
            }
            break;
        }
        case TimelineAsset::TrackKind::Audio:
            for (const TimelineAsset::AudioCue& cue : track.cues) {
                if (!crossed(cue.time)) {
                    continue;
                }
                // Without a bound object, or without a source on it, the cue plays at the
                // timeline's own position.
                AudioSource* source = object ? object->GetComponent<AudioSource>() : nullptr;
                if (source == nullptr) {
                    AudioSource::PlayClipAtPoint(cue.clip, GetTransform().GetPosition(), cue.volume);
                    continue;
                }
                source->SetClip(cue.clip);
                source->SetVolume(cue.volume);
                source->Play();
            }
            break;
        case TimelineAsset::TrackKind::Signal:
            for (const TimelineAsset::Signal& signal : track.signals) {
                // Checked before each signal, since the previous one may have ended this playback.
                if (!self || generation != playback) {
                    return;
                }
                // A signal whose object is inactive is dropped, not delayed: the next step starts
                // after its time.
                if (crossed(signal.time) && object != nullptr && object->IsActiveInHierarchy()) {
                    Call(*object, signal.method, signal.argument, "signal of track \"" + track.name + "\"");
                }
            }
            break;
        }
    }
}

// Only activation tracks are touched; transforms keep their last pose.
void Timeline::ApplyPostPlayback() {
    if (asset == nullptr) {
        return;
    }
    const auto& tracks = asset->GetTracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        GameObject* object = GetBinding(tracks[i].name);
        if (tracks[i].kind != TimelineAsset::TrackKind::Activation || object == nullptr) {
            continue;
        }
        switch (tracks[i].postPlayback) {
        case TimelineAsset::PostPlayback::LeaveAsIs:
            break;
        case TimelineAsset::PostPlayback::Active:
            object->SetActive(true);
            break;
        case TimelineAsset::PostPlayback::Inactive:
            object->SetActive(false);
            break;
        case TimelineAsset::PostPlayback::Revert:
            // The size is tested because `asset` can be replaced after Play recorded the flags.
            object->SetActive(i < activeAtPlay.size() && activeAtPlay[i]);
            break;
        }
    }
}

void Timeline::ReportUnbound() {
    if (reported) {
        return;
    }
    reported = true;
    const std::string where = "Timeline on \"" + GetGameObject().GetName() + "\" (" + asset->GetName() + ")";
    for (const TimelineAsset::Track& track : asset->GetTracks()) {
        // Audio tracks are left out because they also work unbound.
        if (track.kind != TimelineAsset::TrackKind::Audio && GetBinding(track.name) == nullptr) {
            Log::Error(where + ": track \"" + track.name + "\" is bound to no object");
        }
    }
    for (const TimelineBinding& b : bindings) {
        if (asset->FindTrack(b.track) == nullptr) {
            Log::Error(where + ": no track named \"" + b.track + "\" to bind");
        }
    }
}

// Calls the method on every component that has it. One successful call is enough; the error is
// logged only when there was none.
bool Timeline::Call(GameObject& object, const std::string& method, const MethodArg& argument,
                    const std::string& what) {
    bool called = false;
    for (Component* c : object.GetAllComponents()) {
        const TypeInfo* info = TypeRegistry::FindFor(*c);
        if (info == nullptr || !info->HasMethod(method) || c->IsDestroyed()) {
            continue;
        }
        // The call stands left of `||` so that an earlier success does not skip it.
        called = TypeRegistry::InvokeMethod(*c, method, argument) || called;
    }
    if (!called) {
        Log::Error("Timeline on \"" + GetGameObject().GetName() + "\": " + what + " found no method \"" +
                   method + "\" taking " + ArgKindName(ArgKindOf(argument)) + " on \"" + object.GetName() +
                   "\"");
    }
    return called;
}

} // namespace engine
