#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A perspective camera looking along its transform's forward (+z). Screen points are pixels from
/// the bottom-left of the screen (Screen's size); a screen point's z is the depth along the view
/// axis, negative behind the camera. The aspect follows the screen.
class Camera : public Behaviour {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    /// Of the enabled cameras, the one of highest depth draws the screen.
    float depth = 0.0f;

    /// The first enabled camera tagged "MainCamera" on an active object (hierarchy order), or nullptr.
    static Camera* GetMain();
    /// The camera the screen is drawn through: the enabled camera on an active object of highest
    /// depth; among equals the main camera, else the one enabled first. nullptr when there is none.
    static Camera* GetRendering();

    int GetPixelWidth() const;
    int GetPixelHeight() const;
    /// Screen width / height.
    float GetAspect() const;

    /// x, y in pixels from the bottom-left; z = depth in front of the camera (negative behind,
    /// where x and y come out mirrored through the screen centre).
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    /// The world point at screen (x, y) and depth z along the view axis.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    /// The ray through a screen point, starting on the near plane.
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    Ray ScreenPointToRay(Vector3 screenPoint) const {
        return ScreenPointToRay(Vector2(screenPoint.x, screenPoint.y));
    }
    /// (0, 0) bottom-left to (1, 1) top-right; z as in WorldToScreenPoint.
    Vector3 WorldToViewportPoint(Vector3 worldPoint) const;

    /// View-to-clip (clip depth in [-1, 1]) from the field of view, the aspect and the planes.
    Matrix4x4 GetProjectionMatrix() const;
    /// World-to-view from the transform's position and rotation (scale ignored).
    Matrix4x4 GetWorldToCameraMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float TanHalfFov() const;
};

} // namespace engine
