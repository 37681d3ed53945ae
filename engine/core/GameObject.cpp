/*
 * Builds scene objects and answers questions about them. A new object gets its Transform in the
 * constructor, and EngineState makes and places it. Changes of activation, attachment and
 * destruction are passed on to Lifecycle, which runs the handlers. Searches by name or tag walk
 * the engine's ordered component list, while the helpers at the end serve the typed lookups in the
 * header.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/EngineState.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// The Transform is wired by hand, not through Lifecycle::Attach, so no handler runs here. It must
// be the first entry: Attach overwrites components[0] when a specialised transform replaces it.
GameObject::GameObject(std::string objectName, Scene* owner) : scene(owner) {
    SetName(std::move(objectName));
    auto t = std::make_unique<Transform>();
    t->gameObject = this;
    transform = t.get();
    components.push_back(t.get());
    owned.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    EngineState& state = CurrentState();
    GameObject* object = state.NewObject(std::move(name), state.CreationScene());
    // The object starts with activeInHierarchy false, and this call turns it on. In a scene still
    // being built it stays off until Lifecycle::WakeScene.
    Lifecycle::RefreshActivation(*object);
    return object;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    // A null or destroyed parent is no error: the object is then created at the root.
    if (parent == nullptr || parent->IsDestroyed())
        return Create(std::move(name));
    GameObject* object = CurrentState().NewObject(std::move(name), *parent->GetGameObject().GetScene());
    object->GetTransform().SetParent(parent, false); // wakes it once it is in place
    return object;
}

void GameObject::SetLayer(int value) {
    assert(value >= 0 && value < 32);
    // With assert compiled out the value is clamped instead: -3 becomes 0 and 40 becomes 31.
    layer = value < 0 ? 0 : (value > 31 ? 31 : value);
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value || IsDestroyed())
        return;
    // Under an inactive parent only the own flag changes, as the refresh then finds the hierarchy
    // flag already right and calls no handler.
    activeSelf = value;
    Lifecycle::RefreshActivation(*this);
}

bool GameObject::IsPersistent() const {
    EngineState* state = CurrentStateOrNull();
    return state != nullptr && scene == state->persistentScene.get();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    // On refusal the component is freed with the parameter, so the caller must not keep a raw
    // pointer to it.
    if (component == nullptr || IsDestroyed())
        return nullptr;
    return Lifecycle::Attach(*this, std::move(component));
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.IsComponent() || !type.CanCreate())
        return nullptr;
    return AttachComponent(type.Create());
}

GameObject* GameObject::GetParentObject() const {
    Transform* parent = transform->GetParent();
    return parent != nullptr ? &parent->GetGameObject() : nullptr;
}

void GameObject::CollectComponentsInChildren(std::vector<Component*>& out, bool includeInactive) const {
    if (IsDestroyed())
        return;
    // An inactive object leaves out only its own components; the walk still enters its children,
    // which are tested by their own flags.
    if (includeInactive || activeInHierarchy) {
        out.insert(out.end(), components.begin(), components.end());
    }
    for (int i = 0; i < transform->GetChildCount(); ++i) {
        transform->GetChild(i)->GetGameObject().CollectComponentsInChildren(out, includeInactive);
    }
}

namespace {
// `match` returns true to go on and false to stop the walk.
template <class Match> void ForEachActiveObject(Match&& match) {
    for (Component* c : CurrentState().OrderedComponents()) {
        // The list holds components, so an object with three of them appears three times.
        // Accepting only its Transform visits it once.
        if (c != &c->GetGameObject().GetTransform())
            continue;
        GameObject& object = c->GetGameObject();
        if (object.IsActiveInHierarchy() && !object.IsDestroyed()) {
            if (!match(object))
                return;
        }
    }
}
} // namespace

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    ForEachActiveObject([&](GameObject& o) {
        if (o.GetName() != name)
            return true;
        found = &o;
        return false;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachActiveObject([&](GameObject& o) {
        if (!o.CompareTag(tag))
            return true;
        found = &o;
        return false;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    ForEachActiveObject([&](GameObject& o) {
        if (o.CompareTag(tag))
            found.push_back(&o);
        return true;
    });
    return found;
}

void GameObject::OnDestroyRequested() {
    Lifecycle::DestroyObject(*this);
}

namespace detail {

const TypeInfo* RegisteredType(const std::type_info& type, std::uint64_t& generation) {
    const std::uint64_t now = TypeRegistry::Generation();
    // Remembers a failed lookup. If T is not found at generation 5, later calls return at once
    // until the count changes, and only then is the registry searched again.
    if (generation == now)
        return nullptr;
    generation = now;
    return TypeRegistry::Find(std::type_index(type));
}

const TypedComponents& ComponentsOfType(const void* key, ComponentCaster cast) {
    // Gives the returned reference something lasting to point to when no engine state exists.
    static const TypedComponents none;
    EngineState* state = CurrentStateOrNull();
    return state != nullptr ? state->ComponentsOfType(key, cast) : none;
}

} // namespace detail

std::vector<Component*> AllComponentsInHierarchyOrder(bool includeInactive) {
    EngineState* state = CurrentStateOrNull();
    if (state == nullptr)
        return {};
    const std::vector<Component*>& all = state->OrderedComponents();
    if (includeInactive)
        return all;
    std::vector<Component*> out;
    out.reserve(all.size());
    for (Component* c : all) {
        if (c->GetGameObject().IsActiveInHierarchy())
            out.push_back(c);
    }
    return out;
}

} // namespace engine
