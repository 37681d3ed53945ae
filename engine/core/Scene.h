#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

/// A loaded scene: its root objects in sibling order (each root's children follow in its
/// Transform). The engine owns the objects; a scene only orders them.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return name; }
    /// Index in Settings::buildScenes, -1 when the scene is not in the build list.
    int GetBuildIndex() const { return buildIndex; }
    /// Live roots in sibling order.
    std::vector<GameObject*> GetRootObjects() const;
    int GetRootCount() const { return static_cast<int>(roots.size()); }
    /// True while a SceneBuilder fills it: no handler runs for its objects until it is done.
    bool IsBuilding() const { return building; }
    /// Creates an object at this scene's root (the scene loader's way during a build).
    GameObject* CreateObject(std::string name);

private:
    friend class Transform;
    friend class GameObject;
    friend class SceneManager;
    friend class EngineState;
    friend class Lifecycle;
    std::string name;
    int buildIndex;
    bool building = false;
    std::vector<Transform*> roots;
};

} // namespace engine
