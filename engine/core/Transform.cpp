/*
 * Stores each object's pose relative to its parent and works out the world pose only when asked.
 * Pose setters write local values and call MarkMoved, which marks the whole subtree dirty; world
 * getters go through UpdateWorld, which refreshes dirty ancestors first. SetParent,
 * SetSiblingIndex and CopyHierarchyFrom edit the sibling lists, which are a parent's children or a
 * scene's roots. A transform's parent pointer and its entry in the matching list must change
 * together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// A flattened axis (scale 0) has no inverse; answering 0 keeps infinities and NaN out of local
// values. Dividing (4, 3, 5) by (2, 0, 1) gives (2, 0, 5).
float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

Vector3 Divide(Vector3 a, Vector3 b) {
    return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}

void NotifyChanged() {
    if (EngineState* state = CurrentStateOrNull())
        state->HierarchyChanged();
}

} // namespace

Transform::Transform() = default;
Transform::~Transform() = default;

// World values are composed without skew: position through the parent's rotation and lossy scale,
// rotations by product, scales component-wise. Exact for the identity, for uniform scales and for
// unscaled chains, which is what scenes use.
void Transform::UpdateWorld() const {
    if (!worldDirty)
        return;
    if (parent != nullptr) {
        // The parent's cached values are read directly below, so they must be fresh first; the
        // recursion stops at the first clean ancestor.
        parent->UpdateWorld();
        // Scale, then rotate, then offset: under an unrotated parent at (10, 0, 0) with scale 2,
        // local (1, 0, 0) lands at world (12, 0, 0).
        Vector3 p = parent->worldRotation * Vector3::Scale(parent->lossyScale, localPosition);
        worldPosition = parent->worldPosition + p;
        worldRotation = parent->worldRotation * localRotation;
        lossyScale = Vector3::Scale(parent->lossyScale, localScale);
    } else {
        worldPosition = localPosition;
        worldRotation = localRotation;
        lossyScale = localScale;
    }
    worldDirty = false;
}

namespace {
// Shared by all engines of the process and not reset by a scene load, so compare with a remembered
// value. Moving a parent with two childless children adds 3.
std::uint64_t moveCount = 0;
std::uint64_t parentChangeCount = 0;
} // namespace

std::uint64_t Transform::GetMoveCount() {
    return moveCount;
}

std::uint64_t Transform::GetParentChangeCount() {
    return parentChangeCount;
}

// Visits the whole subtree even if it is already dirty, because worldVersion has to rise on every
// write. No clean transform may sit below a dirty one: UpdateWorld would return its stale values.
void Transform::MarkMoved() {
    ++moveCount;
    worldDirty = true;
    ++worldVersion;
    for (Transform* child : children)
        child->MarkMoved();
}

Vector3 Transform::GetPosition() const {
    UpdateWorld();
    return worldPosition;
}

void Transform::SetPosition(Vector3 worldPos) {
    localPosition = parent != nullptr ? parent->InverseTransformPoint(worldPos) : worldPos;
    MarkMoved();
}

Quaternion Transform::GetRotation() const {
    UpdateWorld();
    return worldRotation;
}

void Transform::SetRotation(Quaternion worldRot) {
    // World rotation is parent * local, so the parent's inverse goes on the left; quaternion
    // products do not commute.
    localRotation = parent != nullptr ? Quaternion::Inverse(parent->GetRotation()) * worldRot : worldRot;
    MarkMoved();
}

// A single MarkMoved raises the version once and walks the subtree once, where two setter calls
// would do both twice.
void Transform::SetPositionAndRotation(Vector3 worldPos, Quaternion worldRot) {
    if (parent != nullptr) {
        localPosition = parent->InverseTransformPoint(worldPos);
        localRotation = Quaternion::Inverse(parent->GetRotation()) * worldRot;
    } else {
        localPosition = worldPos;
        localRotation = worldRot;
    }
    MarkMoved();
}

void Transform::SetLocalPosition(Vector3 value) {
    localPosition = value;
    MarkMoved();
}

void Transform::SetLocalRotation(Quaternion value) {
    localRotation = value;
    MarkMoved();
}

void Transform::SetLocalScale(Vector3 value) {
    localScale = value;
    MarkMoved();
}

Vector3 Transform::GetLossyScale() const {
    UpdateWorld();
    return lossyScale;
}

Vector3 Transform::GetEulerAngles() const {
    return GetRotation().EulerAngles();
}
void Transform::SetEulerAngles(Vector3 deg) {
    SetRotation(Quaternion::Euler(deg));
}
Vector3 Transform::GetLocalEulerAngles() const {
    return localRotation.EulerAngles();
}
void Transform::SetLocalEulerAngles(Vector3 deg) {
    SetLocalRotation(Quaternion::Euler(deg));
}

Vector3 Transform::GetRight() const {
    return GetRotation() * Vector3::Right();
}
Vector3 Transform::GetUp() const {
    return GetRotation() * Vector3::Up();
}
Vector3 Transform::GetForward() const {
    return GetRotation() * Vector3::Forward();
}

void Transform::SetRight(Vector3 v) {
    SetRotation(Quaternion::FromToRotation(Vector3::Right(), v));
}
void Transform::SetUp(Vector3 v) {
    SetRotation(Quaternion::FromToRotation(Vector3::Up(), v));
}
void Transform::SetForward(Vector3 v) {
    SetRotation(Quaternion::LookRotation(v, Vector3::Up()));
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
    SetRotation(Quaternion::LookRotation(worldPoint - GetPosition(), up));
}

void Transform::LookAt(const Transform& target, Vector3 up) {
    LookAt(target.GetPosition(), up);
}

void Transform::Rotate(Vector3 eulerDeg) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    SetLocalRotation(localRotation * Quaternion::Euler(eulerDeg));
}

void Transform::Rotate(Vector3 axis, float angleDeg) {
    SetLocalRotation(localRotation * Quaternion::AngleAxis(angleDeg, axis));
}

void Transform::Translate(Vector3 delta) {
    SetPosition(GetPosition() + delta);
}

// Follows the current `parent`, so a caller that relinks must fetch the old list before changing
// that pointer.
std::vector<Transform*>& Transform::SiblingList() {
    if (parent != nullptr)
        return parent->children;
    return GetGameObject().GetScene()->roots;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (IsDestroyed())
        return;
    // A destroyed parent counts as none: the object goes to its scene's root.
    if (newParent != nullptr && newParent->IsDestroyed())
        newParent = nullptr;
    // Setting the same parent again changes nothing, not even the sibling order.
    if (newParent == parent)
        return;
    // IsChildOf is true for the transform itself, so this one test stops both self-parenting and
    // longer cycles, which would make the walks up and down the tree endless.
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        Log::Error("\"" + GetGameObject().GetName() +
                   "\" cannot become a child of itself or of one of its children");
        return;
    }
    // Read before relinking, while the world pose still comes from the old parent.
    Vector3 worldPos = GetPosition();
    Quaternion worldRot = GetRotation();
    Vector3 worldScale = GetLossyScale();

    std::vector<Transform*>& oldSiblings = SiblingList();
    oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), this), oldSiblings.end());
    parent = newParent;
    ++parentChangeCount;
    // Without a new parent the object stays in the scene it is in now: one detached from a
    // persistent parent remains in the persistent scene.
    Scene* targetScene =
        newParent != nullptr ? newParent->GetGameObject().GetScene() : GetGameObject().GetScene();
    if (newParent != nullptr) {
        newParent->children.push_back(this);
        if (targetScene != GetGameObject().GetScene()) {
            // Joining another scene's object: the whole subtree belongs to that scene now.
            std::vector<Transform*> stack{this};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                t->GetGameObject().scene = targetScene;
                stack.insert(stack.end(), t->children.begin(), t->children.end());
            }
        }
    } else {
        targetScene->roots.push_back(this);
    }
    if (worldPositionStays) {
        // Turns the saved world pose into local values under the new parent. With an unrotated
        // parent at (1, 0, 0) and scale 2, world x 5 becomes local x 2, and world scale 3 becomes
        // 1.5.
        if (newParent != nullptr) {
            localPosition = newParent->InverseTransformPoint(worldPos);
            localRotation = Quaternion::Inverse(newParent->GetRotation()) * worldRot;
            localScale = Divide(worldScale, newParent->GetLossyScale());
        } else {
            localPosition = worldPos;
            localRotation = worldRot;
            localScale = worldScale;
        }
    }
    // Needed even when the local values were kept, since the world pose now follows another
    // parent.
    MarkMoved();
    NotifyChanged();
    // Comes last, so it sees the finished hierarchy under the new ancestors.
    Lifecycle::RefreshActivation(GetGameObject());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= GetChildCount())
        return nullptr;
    return children[static_cast<std::size_t>(index)];
}

// Takes one name per round: "Gun/Tip" looks for Gun, then for Tip below it. Empty parts are
// skipped, so "A//B" equals "A/B" and "" returns this transform. It does not backtrack: if the
// first A has no B, the result is nullptr even if a second A has one.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at != nullptr) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty())
            continue;
        const Transform* next = nullptr;
        for (Transform* child : at->children) {
            if (child->GetGameObject().GetName() == part) {
                next = child;
                break;
            }
        }
        at = next;
    }
    return const_cast<Transform*>(at);
}

Transform& Transform::GetRoot() {
    Transform* t = this;
    while (t->parent != nullptr)
        t = t->parent;
    return *t;
}

int Transform::GetSiblingIndex() const {
    auto& siblings = const_cast<Transform*>(this)->SiblingList();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    // A transform missing from its list reports 0, the same as the first sibling.
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (IsDestroyed())
        return;
    std::vector<Transform*>& siblings = SiblingList();
    // Removed before clamping, so `index` is the final position: moving A to 2 in [A, B, C, D]
    // gives [B, C, A, D]. SetAsLastSibling passes 4 there, which is clamped to 3.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
    NotifyChanged();
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

void Transform::DetachChildren() {
    // SetParent erases from `children`, so the loop has to walk a copy. The children join the end
    // of the scene's roots in their old order.
    std::vector<Transform*> copy = children;
    for (Transform* child : copy)
        child->SetParent(nullptr, true);
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    UpdateWorld();
    return worldPosition + worldRotation * Vector3::Scale(lossyScale, localPoint);
}

// Undoes TransformPoint in reverse order: offset, rotation, then scale. On an axis with world
// scale 0 the result is 0, as the original coordinate cannot be recovered.
Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    UpdateWorld();
    return Divide(Quaternion::Inverse(worldRotation) * (worldPoint - worldPosition), lossyScale);
}

Vector3 Transform::TransformDirection(Vector3 localDirection) const {
    return GetRotation() * localDirection;
}

Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const {
    return Quaternion::Inverse(GetRotation()) * worldDirection;
}

Vector3 Transform::TransformVector(Vector3 localVector) const {
    UpdateWorld();
    return worldRotation * Vector3::Scale(lossyScale, localVector);
}

Vector3 Transform::InverseTransformVector(Vector3 worldVector) const {
    UpdateWorld();
    return Divide(Quaternion::Inverse(worldRotation) * worldVector, lossyScale);
}

Matrix4x4 Transform::GetLocalToWorldMatrix() const {
    UpdateWorld();
    return Matrix4x4::TRS(worldPosition, worldRotation, lossyScale);
}

Matrix4x4 Transform::GetWorldToLocalMatrix() const {
    return GetLocalToWorldMatrix().Inverse();
}

// Puts this transform in the place of `old`, with its local pose, parent, children and sibling
// position.
void Transform::CopyHierarchyFrom(Transform& old) {
    localPosition = old.localPosition;
    localRotation = old.localRotation;
    localScale = old.localScale;
    parent = old.parent;
    children = std::move(old.children);
    old.children.clear();
    // The moved children still point at `old` and must be redirected.
    for (Transform* child : children)
        child->parent = this;
    std::vector<Transform*>& siblings = old.SiblingList();
    // Replacing the entry in place keeps the sibling index. SiblingList reads old.parent, so that
    // pointer may be cleared only afterwards.
    std::replace(siblings.begin(), siblings.end(), &old, this);
    old.parent = nullptr;
    ++parentChangeCount;
    MarkMoved();
}

void Transform::OnDestroyRequested() {
    Lifecycle::DestroyComponent(*this);
}

CATGAME_REGISTER_TYPE(Transform, Component) {}

} // namespace engine
