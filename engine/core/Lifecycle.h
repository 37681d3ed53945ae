#pragma once

#include <memory>

namespace engine {

class Component;
class GameObject;
class Scene;

/// The rules for when handlers run: attach, activation, destruction (engine code).
class Lifecycle {
public:
    static Component* Attach(GameObject& object, std::unique_ptr<Component> component);
    /// Brings the active-in-hierarchy flags of `object` and its descendants up to date, with
    /// Awake/OnEnable on activation and OnDisable on deactivation.
    static void RefreshActivation(GameObject& object);
    static void DestroyObject(GameObject& object);
    static void DestroyComponent(Component& component);
    /// After a build: wakes every object of the scene in hierarchy order.
    static void WakeScene(Scene& scene);
    /// A failed build: frees everything built, with no handler but OnDetached.
    static void DiscardScene(Scene& scene);
    static void MoveToScene(GameObject& root, Scene& scene);
};

} // namespace engine
