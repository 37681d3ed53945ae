#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Scene;
class Transform;

namespace detail {
const TypeInfo* RegisteredType(const std::type_info& type, std::uint64_t& generation);

// T's registered type, looked up once (again only after more types registered).
template <class T> const TypeInfo* RegisteredTypeOf() {
    static const TypeInfo* found = nullptr;
    static std::uint64_t generation = 0;
    return found != nullptr ? found : (found = RegisteredType(typeid(T), generation));
}
} // namespace detail

/// `component` as a T, or nullptr. When both T and the component's class are registered the
/// registry answers, comparing its own entries: a C++ cast across shared libraries compares type
/// names, which costs far more.
template <class T> T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<Component, T>) {
        const TypeInfo* target = detail::RegisteredTypeOf<T>();
        const TypeInfo* own = target != nullptr ? component->GetOwnType() : nullptr;
        if (own != nullptr) {
            T* cast = own->IsA(*target) ? static_cast<T*>(component) : nullptr;
            assert(cast == dynamic_cast<T*>(component) && "a type was registered with the wrong base");
            return cast;
        }
    }
    return dynamic_cast<T*>(component);
}

namespace detail {
using ComponentCaster = void* (*)(Component*);
using TypedComponents = std::vector<std::pair<Component*, void*>>;
// Every live component that `cast` accepts, with what it gives, in hierarchy order. One list per
// key, kept by the engine until the hierarchy changes.
const TypedComponents& ComponentsOfType(const void* key, ComponentCaster cast);
} // namespace detail

/// A named object in a scene with a tag, a layer, its own active flag, one Transform (always its
/// first component) and further components in the order they were added.
class GameObject final : public Object {
public:
    /// Creates an active object at the root of the active scene (or of the scene being built
    /// during a load), or under `parent` (local pose zero/identity/one).
    static GameObject* Create(std::string name = "GameObject");
    static GameObject* Create(std::string name, Transform* parent);
    ~GameObject() override;

    Transform& GetTransform() const { return *transform; }
    Scene* GetScene() const { return scene; }

    const std::string& GetTag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int GetLayer() const { return layer; }
    void SetLayer(int value); ///< 0..31

    void SetActive(bool value);
    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    /// Persistent objects are kept across scene loads (see Object::DontDestroyOnLoad).
    bool IsPersistent() const;

    /// Attaches a new T; Awake and OnEnable run at once when the object is active (not during a
    /// scene build). A T deriving from Transform replaces the object's Transform, keeping its pose,
    /// parent and children.
    template <class T> T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
        return static_cast<T*>(AttachComponent(std::make_unique<T>()));
    }
    /// Attaches an already created component (the scene loader's way); returns it.
    Component* AttachComponent(std::unique_ptr<Component> component);
    /// Creates a component of a registered type and attaches it; nullptr when the type cannot be
    /// created (not a component, or abstract).
    Component* AddComponent(const TypeInfo& type);

    /// First live component of type T (polymorphic), in the order added.
    template <class T> T* GetComponent() const {
        for (Component* c : components) {
            if (auto* t = ComponentCast<T>(c))
                return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (Component* c : components) {
            if (auto* t = ComponentCast<T>(c))
                out.push_back(t);
        }
        return out;
    }
    /// Own object, then each ancestor; only objects active in the hierarchy unless asked.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o != nullptr; o = o->GetParentObject()) {
            if (!includeInactive && !o->IsActiveInHierarchy())
                continue;
            if (T* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }
    /// Own object first, then children in sibling order, depth-first pre-order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        std::vector<Component*> all;
        CollectComponentsInChildren(all, includeInactive);
        for (Component* c : all) {
            if (auto* t = ComponentCast<T>(c))
                return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Component*> all;
        CollectComponentsInChildren(all, includeInactive);
        std::vector<T*> out;
        for (Component* c : all) {
            if (auto* t = ComponentCast<T>(c))
                out.push_back(t);
        }
        return out;
    }
    /// Every live component in the order added (the Transform first). A copy: safe to iterate while
    /// handlers add or destroy components.
    std::vector<Component*> GetAllComponents() const { return components; }

    /// First object active in the hierarchy with that name / tag, in hierarchy order.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    /// Own components, then those of the descendants in depth-first pre-order (sibling order).
    void CollectComponentsInChildren(std::vector<Component*>& out, bool includeInactive) const;
    GameObject* GetParentObject() const;

protected:
    void OnDestroyRequested() override;

private:
    friend class Lifecycle;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class EngineState;
    GameObject(std::string name, Scene* scene);

    Scene* scene = nullptr;
    Transform* transform = nullptr;
    std::vector<Component*> components;            // live, in order added
    std::vector<std::unique_ptr<Component>> owned; // live and destroyed-not-yet-freed
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false; // set when the engine has activated it
    std::size_t poolIndex = 0;
};

/// Every live T whose object is active in the hierarchy (unless asked), in hierarchy order: the
/// active scene, then the persistent objects.
std::vector<Component*> AllComponentsInHierarchyOrder(bool includeInactive);

template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (auto [c, typed] :
         detail::ComponentsOfType(&typeid(T), [](Component* c) -> void* { return ComponentCast<T>(c); })) {
        if (includeInactive || c->GetGameObject().IsActiveInHierarchy())
            out.push_back(static_cast<T*>(typed));
    }
    return out;
}

template <class T> T* FindObjectOfType(bool includeInactive = false) {
    for (auto [c, typed] :
         detail::ComponentsOfType(&typeid(T), [](Component* c) -> void* { return ComponentCast<T>(c); })) {
        if (includeInactive || c->GetGameObject().IsActiveInHierarchy())
            return static_cast<T*>(typed);
    }
    return nullptr;
}

template <class T> T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return gameObject->GetComponents<T>();
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject->GetComponentsInChildren<T>(includeInactive);
}

} // namespace engine

#include "engine/core/Transform.h"
