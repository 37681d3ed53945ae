#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ReadContext.h"
#include "engine/core/DataFile.h"

namespace engine {

class Component;
class GameObject;
class Scene;
struct Settings;
class Transform;
class TypeInfo;
class Value;

/// One build of a scene file into a Scene (SceneLoader's worker). First every object and component
/// is created (prefab instances included), then every component's fields are read in file order, so
/// a reference can name any object of the scene. The first mistake ends the build; GetError() then
/// names the file, the object path, the component and the field.
class SceneBuild : public ReadContext {
public:
    SceneBuild(Scene& into, std::string assetsDir, const Settings& settings);

    /// `expectedName`: the scene's name, which the file's "name" must match when it gives one.
    bool BuildFile(const std::string& path, std::string_view expectedName);

    GameObject* ResolveObject(std::string_view path) override;
    Component* ResolveComponent(std::string_view path, std::string_view typeName) override;
    std::string GetAssetsDir() const override { return assetsDir; }

private:
    // Where paths in a file are resolved: the scene's roots, or a prefab instance's root.
    struct Scope {
        Transform* root = nullptr;
        bool prefab = false;
    };
    // A component whose fields are read once every object exists.
    struct PendingFields {
        Component* component = nullptr;
        const TypeInfo* type = nullptr;
        const Value* fields = nullptr;
        const DataFile* data = nullptr;
        const Scope* scope = nullptr;
        bool skipType = false; // the component's own entry, whose "type" key is not a field
    };

    GameObject* CreateObject(const Value& spec, Transform* parent, const DataFile& data, const Scope& scope);
    GameObject* CreatePlainObject(const Value& spec, Transform* parent, const DataFile& data,
                                  const Scope& scope);
    GameObject* CreatePrefabInstance(const Value& spec, Transform* parent, const DataFile& data,
                                     const Scope& scope);
    bool AddComponents(const Value& list, GameObject& object, const DataFile& data, const Scope& scope);
    bool ApplyCommon(const Value& spec, GameObject& object, const DataFile& data);
    bool ApplyTransform(const Value& spec, Transform& transform, const DataFile& data);
    bool ApplyOverride(const Value& spec, GameObject& instance, const std::string& prefabName,
                       const DataFile& data, const Scope& scope);
    const DataFile* LoadPrefab(const Value& nameValue, const std::string& name);
    bool ReadFields(const PendingFields& pending);
    GameObject* Resolve(std::string_view path, const Scope& scope) const;

    // Sets where the next error is (for readers called with this context).
    void Locate(const DataFile& data, const std::string& where, std::string_view component,
                std::string_view field);
    // Sets where the next error is (data, object path, component, field) and fails at `at`.
    bool FailAt(const DataFile& data, const std::string& where, std::string_view component,
                std::string_view field, const Value& at, std::string message);
    static std::string PathOf(const Transform& transform);
    static std::string ChildPath(const Transform* parent, std::string_view name);

    Scene& scene;
    std::string assetsDir;
    const Settings& settings;
    DataFile sceneFile;
    std::map<std::string, std::unique_ptr<DataFile>> prefabFiles;
    std::vector<std::string> prefabStack; // prefabs being instantiated, outermost first
    std::deque<Scope> scopes;             // stable addresses for PendingFields
    std::vector<PendingFields> pending;
    const Scope* readingScope = nullptr;
};

} // namespace engine
