#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Position, rotation and scale of an object, relative to its parent (or the world at the root),
/// and its place in the hierarchy. Every GameObject has exactly one. Writes take effect at once
/// for later reads in the same frame.
class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    Vector3 GetPosition() const; ///< world
    void SetPosition(Vector3 worldPosition);
    Quaternion GetRotation() const; ///< world
    void SetRotation(Quaternion worldRotation);
    /// Both in one move.
    void SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation);
    Vector3 GetLocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 value);
    Quaternion GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value);
    Vector3 GetLocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value);
    /// World scale as the product of the scales up the chain (no skew).
    Vector3 GetLossyScale() const;
    /// World, each angle in [0, 360).
    Vector3 GetEulerAngles() const;
    void SetEulerAngles(Vector3 deg);
    Vector3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 deg);

    /// World axes.
    Vector3 GetRight() const;
    Vector3 GetUp() const;
    Vector3 GetForward() const;
    /// rotation := FromToRotation(world right, v)
    void SetRight(Vector3 v);
    /// rotation := FromToRotation(world up, v)
    void SetUp(Vector3 v);
    /// rotation := LookRotation(v, world up)
    void SetForward(Vector3 v);
    void LookAt(Vector3 worldPoint, Vector3 up = Vector3::Up());
    void LookAt(const Transform& target, Vector3 up = Vector3::Up());
    /// rotation := rotation * Euler(eulerDeg), in the object's own frame.
    void Rotate(Vector3 eulerDeg);
    /// Turns by angleDeg about `axis` given in the object's own frame.
    void Rotate(Vector3 axis, float angleDeg);
    /// Moves by a world-space delta.
    void Translate(Vector3 delta);

    Transform* GetParent() const { return parent; }
    /// nullptr puts it at its scene's root. With worldPositionStays the world pose is kept (the
    /// local values change), otherwise the local values are kept. Refuses (and logs) a parent
    /// that is itself or one of its descendants.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int GetChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    /// "A/B/C" relative to this transform; the first child of each name, active or not.
    Transform* Find(std::string_view path) const;
    Transform& GetRoot();
    /// Index among its parent's children, or among its scene's roots.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    /// True for itself too.
    bool IsChildOf(const Transform& ancestor) const;
    void DetachChildren();

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    /// Rotation only (no scale).
    Vector3 TransformDirection(Vector3 localDirection) const;
    Vector3 InverseTransformDirection(Vector3 worldDirection) const;
    /// Rotation and scale, no translation.
    Vector3 TransformVector(Vector3 localVector) const;
    Vector3 InverseTransformVector(Vector3 worldVector) const;
    Matrix4x4 GetLocalToWorldMatrix() const;
    Matrix4x4 GetWorldToLocalMatrix() const;

    /// Incremented on every write that moves this transform in the world (its own or an
    /// ancestor's, or a change of parent).
    std::uint64_t GetWorldVersion() const { return worldVersion; }
    /// Counts every such write to any transform of the process: unchanged means nothing moved.
    static std::uint64_t GetMoveCount();
    /// Counts every change of parent of any transform of the process (a transform that takes
    /// another's place included): unchanged means every object has the ancestors it had.
    static std::uint64_t GetParentChangeCount();

protected:
    void OnDestroyRequested() override;

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Scene;
    void MarkMoved();
    void UpdateWorld() const;
    std::vector<Transform*>& SiblingList();
    void CopyHierarchyFrom(Transform& old);

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    std::uint64_t worldVersion = 0;

    mutable bool worldDirty = true;
    mutable Vector3 worldPosition;
    mutable Quaternion worldRotation;
    mutable Vector3 lossyScale = Vector3::One();
};

} // namespace engine
