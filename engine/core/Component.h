#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class TypeInfo;

/// Base of every component. A component belongs to exactly one GameObject for its whole life.
class Component : public Object {
public:
    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    const std::string& GetTag() const;
    bool CompareTag(std::string_view tag) const;

    // The GetComponent family, forwarding to the object (defined in GameObject.h).
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// The registered type of this component's own class; nullptr when that class did not
    /// register itself. Looked up once (again only after more types registered).
    const TypeInfo* GetOwnType() const { return ownType != nullptr ? ownType : LookUpOwnType(); }

protected:
    /// Right after the component is attached to its object (before Awake); pairs with OnDetached.
    virtual void OnAttached() {}
    /// When the component is destroyed (with its object or alone), after OnDestroy, whether or not
    /// it ever woke. The last call a component gets.
    virtual void OnDetached() {}
    /// Its object became active in the hierarchy (before the Awake/OnEnable of that activation).
    virtual void OnHierarchyActivated() {}
    /// Its object stopped being active in the hierarchy (after the OnDisable of that change).
    virtual void OnHierarchyDeactivated() {}

    void OnDestroyRequested() override;

private:
    friend class GameObject;
    friend class Lifecycle;
    const TypeInfo* LookUpOwnType() const;

    GameObject* gameObject = nullptr;
    mutable const TypeInfo* ownType = nullptr;
    mutable std::uint64_t ownTypeGeneration = 0; // the registry's generation when it was not found
};

} // namespace engine

#include "engine/core/GameObject.h"
