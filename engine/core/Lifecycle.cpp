/*
 * Decides when component handlers run as objects are attached, switched on or off, moved and
 * destroyed. Operations on a subtree first collect it into a list, then update flags, and only
 * then call handlers, because a handler may change the hierarchy or come back into this code.
 * Destroyed objects and components are not deleted here but queued in EngineState. Changes to the
 * structure are reported through HierarchyChanged.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Lists a parent before its children; RefreshActivation depends on this order.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    Transform& t = object.GetTransform();
    for (int i = 0; i < t.GetChildCount(); ++i)
        CollectSubtree(t.GetChild(i)->GetGameObject(), out);
}

// Whether the object should be active in the hierarchy, from its own flag, its parent's state
// and whether its scene is still being built.
bool ShouldBeActive(const GameObject& object) {
    if (!object.IsActiveSelf() || object.IsDestroyed())
        return false;
    // Reads only the parent's stored flag, so the parent must have been brought up to date first.
    if (GameObject* parent = object.GetParentObject())
        return parent->IsActiveInHierarchy();
    return object.GetScene() != nullptr && !object.GetScene()->IsBuilding();
}

void Disable(Behaviour& b, bool& enableCalled) {
    if (!enableCalled)
        return;
    // Cleared before the call, so that a handler leading back here cannot run OnDisable twice for
    // one OnEnable.
    enableCalled = false;
    b.OnDisable();
}

} // namespace

// `component` must not be null; GameObject::AttachComponent checks that before calling.
Component* Lifecycle::Attach(GameObject& object, std::unique_ptr<Component> component) {
    EngineState& state = CurrentState();
    Component* raw = component.get();
    raw->gameObject = &object;
    if (auto* replacement = dynamic_cast<Transform*>(raw)) {
        // A specialised transform (an interface rectangle) takes the place of the plain one.
        Transform* old = object.transform;
        // Pose and links are taken over while the old transform is still intact, before it is
        // marked dead.
        replacement->CopyHierarchyFrom(*old);
        object.transform = replacement;
        object.components[0] = replacement;
        old->MarkDead();
        old->OnDetached();
        // The old transform stays in `owned`, so pointers to it do not dangle yet; this entry
        // records it as dead.
        state.deadComponents.emplace_back(&object, old);
        object.owned.push_back(std::move(component));
        state.HierarchyChanged();
        replacement->OnAttached();
        return replacement;
    }
    object.components.push_back(raw);
    object.owned.push_back(std::move(component));
    state.HierarchyChanged();
    raw->OnAttached();
    // OnAttached may already have destroyed the component or switched the object off.
    if (raw->IsDestroyed() || !object.IsActiveInHierarchy())
        return raw;
    raw->OnHierarchyActivated();
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        if (!b->awoken && !b->IsDestroyed()) {
            // Set before Awake, so that a refresh started from inside Awake does not run it a
            // second time.
            b->awoken = true;
            b->Awake();
        }
        // Everything is tested again because Awake may have destroyed or disabled the component,
        // or an activation inside it may already have called OnEnable.
        if (!b->IsDestroyed() && b->enabled && !b->enableCalled && object.IsActiveInHierarchy()) {
            b->enableCalled = true;
            b->OnEnable();
        }
    }
    return raw;
}

void Lifecycle::RefreshActivation(GameObject& object) {
    if (object.IsDestroyed())
        return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Flags first, so that handlers see the whole change; then the handlers, in hierarchy order,
    // each checked against what earlier handlers did.
    std::vector<GameObject*> activated;
    std::vector<GameObject*> deactivated;
    for (GameObject* o : subtree) {
        // Switching off A with an active child B: A gets false, B then reads A's new false, and
        // both land in `deactivated`. A child whose own flag was already off does not change and
        // gets no handlers.
        bool should = ShouldBeActive(*o);
        if (should == o->activeInHierarchy)
            continue;
        o->activeInHierarchy = should;
        (should ? activated : deactivated).push_back(o);
    }
    EngineState& state = CurrentState();
    for (GameObject* o : deactivated) {
        // Walks a copy, since handlers may add or remove components.
        for (Component* c : o->GetAllComponents()) {
            if (c->IsDestroyed() || o->activeInHierarchy)
                continue;
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                Disable(*b, b->enableCalled);
                // Stands outside the enableCalled test, so routines stop even for a behaviour that
                // was never enabled.
                state.routines.StopOwner(*b);
            }
            if (!c->IsDestroyed() && !o->activeInHierarchy)
                c->OnHierarchyDeactivated();
        }
    }
    for (GameObject* o : activated) {
        for (Component* c : o->GetAllComponents()) {
            // An earlier handler switched the object off or destroyed it, so its remaining
            // components are left asleep.
            if (!o->activeInHierarchy || o->IsDestroyed())
                break;
            if (c->IsDestroyed())
                continue;
            c->OnHierarchyActivated();
            auto* b = dynamic_cast<Behaviour*>(c);
            if (b == nullptr)
                continue;
            if (!b->awoken && !b->IsDestroyed() && o->activeInHierarchy) {
                b->awoken = true;
                b->Awake();
            }
            if (!b->IsDestroyed() && b->enabled && !b->enableCalled && o->activeInHierarchy) {
                b->enableCalled = true;
                b->OnEnable();
            }
        }
    }
}

void Lifecycle::DestroyObject(GameObject& object) {
    if (object.IsDestroyed())
        return;
    EngineState& state = CurrentState();
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Marking the whole subtree first makes a repeated destroy from a handler return at once. It
    // also keeps the component lists fixed during the loops below, as AttachComponent and
    // DestroyComponent refuse dead targets.
    for (GameObject* o : subtree) {
        o->MarkDead();
        for (Component* c : o->components)
            c->MarkDead();
    }
    for (GameObject* o : subtree) {
        // Remembered because the flag is cleared before the handlers run, yet
        // OnHierarchyDeactivated is owed only to objects that were active.
        bool wasActive = o->activeInHierarchy;
        o->activeInHierarchy = false;
        for (Component* c : o->components) {
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                Disable(*b, b->enableCalled);
                state.routines.StopOwner(*b);
            }
            if (wasActive)
                c->OnHierarchyDeactivated();
        }
    }
    // A separate pass, so every OnDisable in the subtree comes before the first OnDestroy. A
    // behaviour that never had Awake gets no OnDestroy, only OnDetached.
    for (GameObject* o : subtree) {
        for (Component* c : o->components) {
            auto* b = dynamic_cast<Behaviour*>(c);
            if (b != nullptr && b->awoken)
                b->OnDestroy();
            c->OnDetached();
        }
    }
    // Out of the hierarchy now; the children stay under it and go with it.
    Transform& t = object.GetTransform();
    std::vector<Transform*>& siblings = t.SiblingList();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
    t.parent = nullptr;
    // Nothing is deleted here, so a handler that destroys its own object can still return into it.
    state.deadObjects.insert(state.deadObjects.end(), subtree.begin(), subtree.end());
    state.HierarchyChanged();
}

void Lifecycle::DestroyComponent(Component& component) {
    if (component.IsDestroyed())
        return;
    GameObject& object = component.GetGameObject();
    // An object must keep a Transform as its first component, so this request is logged and
    // refused.
    if (&component == &object.GetTransform()) {
        Log::Error("The Transform of \"" + object.GetName() +
                   "\" cannot be destroyed; destroy the object instead");
        return;
    }
    EngineState& state = CurrentState();
    component.MarkDead();
    // Leaves the live list before any handler runs, so GetComponent no longer finds it; `owned`
    // still keeps the memory.
    object.components.erase(std::remove(object.components.begin(), object.components.end(), &component),
                            object.components.end());
    state.HierarchyChanged();
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        Disable(*b, b->enableCalled);
        state.routines.StopOwner(*b);
        if (object.activeInHierarchy)
            component.OnHierarchyDeactivated();
        if (b->awoken)
            b->OnDestroy();
    } else if (object.activeInHierarchy) {
        component.OnHierarchyDeactivated();
    }
    component.OnDetached();
    state.deadComponents.emplace_back(&object, &component);
}

void Lifecycle::WakeScene(Scene& scene) {
    // Must come first: while the flag is set, ShouldBeActive answers false for every root.
    scene.building = false;
    // A copy, because handlers may add, move or destroy roots.
    std::vector<Transform*> roots = scene.roots;
    for (Transform* root : roots) {
        if (!root->IsDestroyed())
            RefreshActivation(root->GetGameObject());
    }
}

void Lifecycle::DiscardScene(Scene& scene) {
    EngineState& state = CurrentState();
    std::vector<GameObject*> all;
    for (Transform* root : scene.roots)
        CollectSubtree(root->GetGameObject(), all);
    // Everything is marked dead before the first OnDetached, so that handler sees the whole scene
    // as gone.
    for (GameObject* o : all) {
        o->MarkDead();
        for (Component* c : o->components)
            c->MarkDead();
    }
    for (GameObject* o : all) {
        for (Component* c : o->components)
            c->OnDetached();
    }
    scene.roots.clear();
    state.deadObjects.insert(state.deadObjects.end(), all.begin(), all.end());
    state.HierarchyChanged();
}

void Lifecycle::MoveToScene(GameObject& root, Scene& scene) {
    // Only a root can move; its descendants follow through the subtree loop.
    assert(root.GetTransform().GetParent() == nullptr);
    Transform& t = root.GetTransform();
    // The list is fetched while the object still points to its old scene.
    std::vector<Transform*>& siblings = t.SiblingList();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* o : subtree)
        o->scene = &scene;
    scene.roots.push_back(&t);
    // Activation flags are left as they were, so a caller that needs them updated calls
    // RefreshActivation afterwards, as DontDestroyOnLoad does.
    CurrentState().HierarchyChanged();
}

} // namespace engine
