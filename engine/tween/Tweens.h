#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class AudioSource;
class Graphic;
class Material;
class Object;
class Transform;

/// Creates timed value changes. Each starts from the value its property has when it first runs (in
/// the Phase::Tween of the frame it was created in), eases towards the end value fixed here (out-quad
/// unless told otherwise), and lands exactly on it at the end, before its completion runs.
class Tweens {
public:
    static Tween MoveTo(Transform& transform, Vector3 worldPosition, float duration);
    static Tween MoveLocalTo(Transform& transform, Vector3 localPosition, float duration);
    /// Turns the shorter way.
    static Tween RotateTo(Transform& transform, Quaternion worldRotation, float duration);
    static Tween RotateTo(Transform& transform, Vector3 worldEulerDegrees, float duration);
    static Tween RotateLocalTo(Transform& transform, Quaternion localRotation, float duration);
    static Tween RotateLocalTo(Transform& transform, Vector3 localEulerDegrees, float duration);
    static Tween ScaleTo(Transform& transform, Vector3 localScale, float duration);
    /// The material's main colour / a named colour property ("_EmissionColor"). The change ends
    /// when the material is released.
    static Tween ColorTo(Material& material, Color color, float duration);
    static Tween ColorTo(Material& material, std::string property, Color color, float duration);
    /// Any colour through a getter and a setter (an interface image's colour).
    static Tween ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color color,
                         float duration);
    /// Only the alpha of a colour through a getter and a setter.
    static Tween FadeTo(std::function<Color()> get, std::function<void(Color)> set, float alpha,
                        float duration);
    /// An interface graphic's colour (an image, a text) / only its alpha. The change ends when the
    /// graphic is destroyed.
    static Tween ColorTo(Graphic& graphic, Color color, float duration);
    static Tween FadeTo(Graphic& graphic, float alpha, float duration);
    static Tween VolumeTo(AudioSource& source, float volume, float duration);
    /// Any float through a getter and a setter (a blend-shape weight).
    static Tween FloatTo(std::function<float()> get, std::function<void(float)> set, float value,
                         float duration);
    /// An empty sequence to Append steps to.
    static Sequence CreateSequence();

    /// Ends every change that targets `object` (or, for a GameObject, one of its components):
    /// silently, or with `complete` at its final value with its completion. Returns how many.
    static int KillTweensOf(Object& object, bool complete = false);
    /// Changes running now in the current engine.
    static int GetActiveCount();
};

} // namespace engine
