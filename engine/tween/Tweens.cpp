/*
 * Turns each property change into a getter, a setter and a mixing function, which Make packs into
 * a TweenState and registers with the manager. The state's `begin` reads the start value on the
 * first advance, and `apply` then writes the mixed value on each step. Overloads for scene objects
 * capture raw pointers and depend on the state checking its target before it calls either closure.
 * Material overloads use a weak reference for the same check, and callback overloads have no
 * target unless SetTarget gives them one.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/tween/internal/SequenceState.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/internal/TweenState.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// NaN, infinite, zero and negative durations become 0. Such a change reaches its end on the first
// advance, before the elapsed time would be divided by the duration.
float SafeDuration(float duration) {
    return std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
}

// A change of a value of type V: `get` reads it when the change starts, `set` writes
// `mix(start, end, fraction)` each step. `target` (may be null) ends it when destroyed.
template <class V, class Get, class Set, class Mix>
Tween Make(Object* target, float duration, V end, Get get, Set set, Mix mix) {
    auto state = std::make_shared<TweenState>();
    state->duration = SafeDuration(duration);
    // On the heap because two separate closures need it: `begin` fills it and `apply` reads it in
    // later frames.
    auto start = std::make_shared<V>();
    state->begin = [start, get = std::move(get)]() { *start = get(); };
    // With start 2, end 10 and an eased fraction of 0.25, MixFloat yields 4 and `set` receives
    // that.
    state->apply = [start, end, set = std::move(set), mix](float f) { set(mix(*start, end, f)); };
    if (target != nullptr) {
        state->target = Ref<Object>(target);
        state->hasTarget = true;
    }
    // Registered before the caller has set anything. The returned handle shares the state, so a
    // chained SetEase or Append still takes effect before the first advance.
    TweenManager::Get().Add(state);
    return Tween(std::move(state));
}

Vector3 MixVector(Vector3 a, Vector3 b, float f) {
    return Vector3::LerpUnclamped(a, b, f);
}
Quaternion MixRotation(Quaternion a, Quaternion b, float f) {
    return Quaternion::Slerp(a, b, f);
}
Color MixColor(Color a, Color b, float f) {
    return Color::Lerp(a, b, f);
}
float MixFloat(float a, float b, float f) {
    return Mathf::LerpUnclamped(a, b, f);
}

Tween OnMaterial(Material& material, Tween tween) {
    const std::weak_ptr<const Material> weak = material.weak_from_this();
    // The weak pointer is already expired when no shared_ptr owns the material. Recording it then
    // would make the change count as dead on its first advance.
    if (!weak.expired()) {
        tween.GetState()->asset = weak;
        tween.GetState()->hasAsset = true;
    }
    return tween;
}

} // namespace

// Both ends are world positions, so a parent that moves meanwhile does not shift the path, whereas
// MoveLocalTo travels along with its parent.
Tween Tweens::MoveTo(Transform& transform, Vector3 worldPosition, float duration) {
    Transform* t = &transform;
    return Make(
        t, duration, worldPosition, [t] { return t->GetPosition(); }, [t](Vector3 v) { t->SetPosition(v); },
        MixVector);
}

Tween Tweens::MoveLocalTo(Transform& transform, Vector3 localPosition, float duration) {
    Transform* t = &transform;
    return Make(
        t, duration, localPosition, [t] { return t->GetLocalPosition(); },
        [t](Vector3 v) { t->SetLocalPosition(v); }, MixVector);
}

Tween Tweens::RotateTo(Transform& transform, Quaternion worldRotation, float duration) {
    Transform* t = &transform;
    // Normalized because Slerp works on unit quaternions, while a caller may pass one of any
    // length.
    return Make(
        t, duration, worldRotation.Normalized(), [t] { return t->GetRotation(); },
        [t](Quaternion q) { t->SetRotation(q); }, MixRotation);
}

// The angles become an orientation, so full turns are lost: from no rotation, 270 degrees about
// one axis turns 90 the other way, and 360 does not turn at all.
Tween Tweens::RotateTo(Transform& transform, Vector3 worldEulerDegrees, float duration) {
    return RotateTo(transform, Quaternion::Euler(worldEulerDegrees), duration);
}

Tween Tweens::RotateLocalTo(Transform& transform, Quaternion localRotation, float duration) {
    Transform* t = &transform;
    return Make(
        t, duration, localRotation.Normalized(), [t] { return t->GetLocalRotation(); },
        [t](Quaternion q) { t->SetLocalRotation(q); }, MixRotation);
}

Tween Tweens::RotateLocalTo(Transform& transform, Vector3 localEulerDegrees, float duration) {
    return RotateLocalTo(transform, Quaternion::Euler(localEulerDegrees), duration);
}

Tween Tweens::ScaleTo(Transform& transform, Vector3 localScale, float duration) {
    Transform* t = &transform;
    return Make(
        t, duration, localScale, [t] { return t->GetLocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
        MixVector);
}

Tween Tweens::ColorTo(Material& material, Color color, float duration) {
    Material* m = &material;
    // With a null object target, KillTweensOf does not find this change and a scene unload ends
    // it, even if the material lives on.
    return OnMaterial(material, Make(
                                    nullptr, duration, color, [m] { return m->GetColor(); },
                                    [m](Color c) { m->SetColor(c); }, MixColor));
}

Tween Tweens::ColorTo(Material& material, std::string property, Color color, float duration) {
    Material* m = &material;
    // The name has to outlive this call, so getter and setter share one copy of it.
    auto name = std::make_shared<const std::string>(std::move(property));
    return OnMaterial(material, Make(
                                    nullptr, duration, color, [m, name] { return m->GetColor(*name); },
                                    [m, name](Color c) { m->SetColor(*name, c); }, MixColor));
}

// Whatever the two callbacks capture must stay valid until the change ends, since no target is
// tied to it here.
Tween Tweens::ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color color,
                      float duration) {
    return Make(nullptr, duration, color, std::move(get), std::move(set), MixColor);
}

Tween Tweens::FadeTo(std::function<Color()> get, std::function<void(Color)> set, float alpha,
                     float duration) {
    // Only the alpha moves; the other channels are read afresh each step, so a colour change made
    // meanwhile is kept.
    return Make(
        nullptr, duration, alpha, [get] { return get().a; },
        [get, set = std::move(set)](float a) {
            // If the colour turns from white to red during a fade from 1 to 0, the write at
            // fraction 0.5 is red with alpha 0.5.
            Color c = get();
            c.a = a;
            set(c);
        },
        MixFloat);
}

Tween Tweens::ColorTo(Graphic& graphic, Color color, float duration) {
    Graphic* g = &graphic;
    return Make(
        g, duration, color, [g] { return g->color; }, [g](Color c) { g->color = c; }, MixColor);
}

// Writes the alpha in place and leaves the other channels alone. A ColorTo on the same graphic
// writes alpha too, so the one created later wins each frame.
Tween Tweens::FadeTo(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Make(
        g, duration, alpha, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, MixFloat);
}

Tween Tweens::VolumeTo(AudioSource& source, float volume, float duration) {
    AudioSource* s = &source;
    return Make(
        s, duration, volume, [s] { return s->GetVolume(); }, [s](float v) { s->SetVolume(v); }, MixFloat);
}

Tween Tweens::FloatTo(std::function<float()> get, std::function<void(float)> set, float value,
                      float duration) {
    return Make(nullptr, duration, value, std::move(get), std::move(set), MixFloat);
}

// Registered while still empty. Append the steps before the next tween phase, because a sequence
// without steps finishes on its first advance.
Sequence Tweens::CreateSequence() {
    auto state = std::make_shared<SequenceState>();
    TweenManager::Get().Add(state);
    return Sequence(std::move(state));
}

// A sequence matches when any of its steps targets the object; it then ends as a whole and counts
// once.
int Tweens::KillTweensOf(Object& object, bool complete) {
    return TweenManager::Get().KillTweensOf(object, complete);
}

int Tweens::GetActiveCount() {
    return TweenManager::Get().GetActiveCount();
}

} // namespace engine
