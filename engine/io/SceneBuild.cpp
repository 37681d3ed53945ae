/*
 * Builds a scene from JSON in two passes. The first creates the objects with their components,
 * tags, layers and transforms, and queues the components' field values in `pending`; the second
 * reads those values, when the objects their paths name exist. CreateObject is the common entry
 * for plain objects and prefab instances and recurses through children and prefab files. Each
 * queued entry carries the Scope in which its paths are looked up: the scene's own or one prefab
 * instance's. For errors, Locate records the place, Fail adds the message, and false or nullptr
 * travels back up to BuildFile.
 */
#include "engine/io/internal/SceneBuild.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/ValueReader.h"

namespace engine {

namespace {

// '/' separates the names in an object path, so an object with one in its name, or with no name,
// could not be reached by path.
bool BadName(std::string_view name) {
    return name.empty() || name.find('/') != std::string_view::npos;
}

// A prefab name is a path below assets/prefabs/ without its extension.
bool BadAssetName(std::string_view name) {
    // Subfolders are allowed, as in "props/Chair". The test for ".." looks at the whole text, so
    // "a..b" is refused as well as "../a".
    return name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos ||
           name.find('\\') != std::string_view::npos;
}

// Text for the unknown field message: a type Door with the fields speed and angle gives "Door has:
// speed, angle".
std::string FieldList(const TypeInfo& type) {
    std::string list;
    for (const FieldInfo* field : type.GetFields())
        list += (list.empty() ? "" : ", ") + field->name;
    return list.empty() ? type.GetName() + " has no fields" : type.GetName() + " has: " + list;
}

} // namespace

SceneBuild::SceneBuild(Scene& into, std::string assets, const Settings& projectSettings)
    : scene(into), assetsDir(std::move(assets)), settings(projectSettings) {
    scopes.push_back(Scope{}); // the scene's own: paths start at its roots
}

// An empty `expectedName` skips the name check. Both keys are optional, and a file without
// "objects" adds nothing to the scene. When this returns false, objects created before the error
// are still in the scene.
bool SceneBuild::BuildFile(const std::string& path, std::string_view expectedName) {
    if (!sceneFile.Load(path)) {
        // The DataFile's own message is taken over as it is. As Fail is not called, `failed` has
        // to be set by hand.
        error = sceneFile.GetError();
        failed = true;
        return false;
    }
    const Value& root = sceneFile.GetRoot();
    if (!root.IsObject()) {
        return FailAt(sceneFile, "", "", "", root,
                      std::string("expected a scene (an object), found ") + root.KindName());
    }
    std::string message;
    if (const Value* at = DataFile::FindUnknownKey(root, {"name", "objects"}, "a scene", message)) {
        return FailAt(sceneFile, "", "", "", *at, message);
    }
    if (const Value* name = root.Find("name")) {
        if (!name->IsString()) {
            return FailAt(sceneFile, "", "", "name", *name,
                          std::string("expected a string, found ") + name->KindName());
        }
        if (!expectedName.empty() && name->AsString() != expectedName) {
            return FailAt(sceneFile, "", "", "name", *name,
                          "the file names its scene \"" + name->AsString() + "\" but is loaded as \"" +
                              std::string(expectedName) + "\"");
        }
    }
    if (const Value* objects = root.Find("objects")) {
        if (!objects->IsArray()) {
            return FailAt(sceneFile, "", "", "objects", *objects,
                          std::string("expected an array of objects, found ") + objects->KindName());
        }
        for (const Value& spec : objects->Items()) {
            if (CreateObject(spec, nullptr, sceneFile, scopes.front()) == nullptr)
                return false;
        }
    }
    // Starts after the last object is made, so a field may refer to an object further down the
    // file. The entries are read in the order they were queued, and where two set the same field
    // the later one wins.
    for (const PendingFields& fields : pending) {
        if (!ReadFields(fields))
            return false;
    }
    return true;
}

// The presence of "prefab" alone decides the kind; its value is checked in CreatePrefabInstance.
// Prefab roots come through here as well, so the root of a prefab may itself be an instance of
// another.
GameObject* SceneBuild::CreateObject(const Value& spec, Transform* parent, const DataFile& data,
                                     const Scope& scope) {
    if (!spec.IsObject()) {
        FailAt(data, parent != nullptr ? PathOf(*parent) : "", "", "", spec,
               std::string("expected an object, found ") + spec.KindName());
        return nullptr;
    }
    return spec.Find("prefab") != nullptr ? CreatePrefabInstance(spec, parent, data, scope)
                                          : CreatePlainObject(spec, parent, data, scope);
}

GameObject* SceneBuild::CreatePlainObject(const Value& spec, Transform* parent, const DataFile& data,
                                          const Scope& scope) {
    const Value* nameValue = spec.Find("name");
    // A lenient first read, just to have a path for error messages; "?" stands for a name that is
    // absent, empty or not a string. The real check comes further down.
    const std::string name = nameValue != nullptr && nameValue->IsString() ? nameValue->AsString() : "";
    const std::string where = ChildPath(parent, name.empty() ? "?" : name);
    std::string message;
    // Tested before the missing name, so that a mistyped "nmae" is reported as an unknown key and
    // not as an object without a name.
    if (const Value* at = DataFile::FindUnknownKey(
            spec, {"name", "tag", "layer", "active", "transform", "components", "children"}, "an object",
            message)) {
        FailAt(data, where, "", "", *at, message);
        return nullptr;
    }
    if (nameValue == nullptr) {
        FailAt(data, where, "", "name", spec, "an object needs a \"name\"");
        return nullptr;
    }
    if (!nameValue->IsString() || BadName(name)) {
        FailAt(data, where, "", "name", *nameValue,
               nameValue->IsString() ? "a name cannot be empty or contain '/'"
                                     : std::string("expected a string, found ") + nameValue->KindName());
        return nullptr;
    }

    GameObject* object = scene.CreateObject(name);
    // Linked to its parent before anything is applied, because PathOf climbs the parents to build
    // the paths used in messages.
    if (parent != nullptr)
        object->GetTransform().SetParent(parent, false);
    if (!ApplyCommon(spec, *object, data))
        return nullptr;
    if (const Value* components = spec.Find("components")) {
        if (!AddComponents(*components, *object, data, scope))
            return nullptr;
    }
    if (!ApplyTransform(spec, object->GetTransform(), data))
        return nullptr;
    // Children get the same file and scope, so paths in their fields start at the same place as
    // their parent's.
    if (const Value* children = spec.Find("children")) {
        if (!children->IsArray()) {
            FailAt(data, where, "", "children", *children,
                   std::string("expected an array of objects, found ") + children->KindName());
            return nullptr;
        }
        for (const Value& child : children->Items()) {
            if (CreateObject(child, &object->GetTransform(), data, scope) == nullptr)
                return nullptr;
        }
    }
    return object;
}

// Builds the prefab's root from the prefab's own file, then lays the instance's values over it. An
// instance takes no "components" or "children" of its own; objects and fields inside it are
// changed through "overrides".
GameObject* SceneBuild::CreatePrefabInstance(const Value& spec, Transform* parent, const DataFile& data,
                                             const Scope& scope) {
    const Value& prefabValue = *spec.Find("prefab");
    const Value* nameValue = spec.Find("name");
    const std::string prefabName = prefabValue.IsString() ? prefabValue.AsString() : "";
    // The root does not exist yet, so the path is made from the instance's name or, without one,
    // the prefab's.
    const std::string where =
        ChildPath(parent, nameValue != nullptr && nameValue->IsString() ? nameValue->AsString() : prefabName);
    std::string message;
    if (const Value* at = DataFile::FindUnknownKey(
            spec, {"prefab", "name", "tag", "layer", "active", "transform", "overrides"}, "a prefab instance",
            message)) {
        FailAt(data, where, "", "", *at, message);
        return nullptr;
    }
    if (!prefabValue.IsString() || BadAssetName(prefabName)) {
        FailAt(data, where, "", "prefab", prefabValue,
               prefabValue.IsString()
                   ? "\"" + prefabName + "\" is not a prefab name (a path below prefabs/)"
                   : std::string("expected a prefab name, found ") + prefabValue.KindName());
        return nullptr;
    }
    // prefabStack holds the prefabs under construction, outermost first. Meeting a name again
    // would recurse without end: if A contains B and B contains A, the message reads "A -> B ->
    // A". Two instances of A side by side are fine, as the name is popped after each.
    if (std::find(prefabStack.begin(), prefabStack.end(), prefabName) != prefabStack.end()) {
        std::string cycle;
        for (const std::string& p : prefabStack)
            cycle += p + " -> ";
        FailAt(data, where, "", "prefab", prefabValue, "prefab cycle: " + cycle + prefabName);
        return nullptr;
    }
    // LoadPrefab reports through Fail, which uses the place set here.
    Locate(data, where, "", "prefab");
    const DataFile* prefab = LoadPrefab(prefabValue, prefabName);
    if (prefab == nullptr)
        return nullptr;

    // The root is filled in only after CreateObject returns. That is early enough, because the
    // fields queued meanwhile keep just a pointer to the scope and are read at the end of
    // BuildFile. For the same reason the elements of `scopes` must stay in place while nested
    // prefabs add more, and must outlive `pending`.
    scopes.push_back(Scope{nullptr, true});
    Scope& inner = scopes.back();
    prefabStack.push_back(prefabName);
    GameObject* root = CreateObject(prefab->GetRoot(), parent, *prefab, inner);
    prefabStack.pop_back();
    if (root == nullptr)
        return nullptr;
    inner.root = &root->GetTransform();

    // The instance's own values override the prefab's, in the instantiating file's terms.
    if (nameValue != nullptr) {
        if (!nameValue->IsString() || BadName(nameValue->AsString())) {
            FailAt(data, where, "", "name", *nameValue,
                   nameValue->IsString() ? "a name cannot be empty or contain '/'"
                                         : std::string("expected a string, found ") + nameValue->KindName());
            return nullptr;
        }
        // Renaming the root does not disturb paths inside the prefab: they start from the scope's
        // root pointer, not from its name.
        root->SetName(nameValue->AsString());
    }
    if (!ApplyCommon(spec, *root, data) || !ApplyTransform(spec, root->GetTransform(), data))
        return nullptr;
    if (const Value* overrides = spec.Find("overrides")) {
        if (!overrides->IsArray()) {
            FailAt(data, where, "", "overrides", *overrides,
                   std::string("expected an array of overrides, found ") + overrides->KindName());
            return nullptr;
        }
        // Passes on `scope`, not `inner`: object paths in an override's field values are looked up
        // from the file that holds the instance, while the override's own "path" starts at the
        // prefab's root.
        for (const Value& entry : overrides->Items()) {
            if (!ApplyOverride(entry, *root, prefabName, data, scope))
                return nullptr;
        }
    }
    return root;
}

// Parses a prefab once per build and keeps it, because `pending` points at values inside the file
// until the fields are read. The map holds the files through unique_ptr, so the returned pointer
// stays good as the map grows. A failed load is not kept.
const DataFile* SceneBuild::LoadPrefab(const Value& nameValue, const std::string& name) {
    if (auto found = prefabFiles.find(name); found != prefabFiles.end())
        return found->second.get();
    const std::filesystem::path path = std::filesystem::path(assetsDir) / "prefabs" / (name + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Fail(nameValue, "no prefab \"" + name + "\" (there is no file " + path.string() + ")");
        return nullptr;
    }
    auto prefab = std::make_unique<DataFile>();
    if (!prefab->Load(path.string())) {
        error = prefab->GetError();
        failed = true;
        return nullptr;
    }
    const DataFile* loaded = prefab.get();
    prefabFiles.emplace(name, std::move(prefab));
    return loaded;
}

// Changes one object inside a prefab instance. Name, tag, layer, active flag and transform are set
// at once, while field values are queued like those of any component.
bool SceneBuild::ApplyOverride(const Value& spec, GameObject& instance, const std::string& prefabName,
                               const DataFile& data, const Scope& scope) {
    const std::string instancePath = PathOf(instance.GetTransform());
    if (!spec.IsObject()) {
        return FailAt(data, instancePath, "", "overrides", spec,
                      std::string("expected an override (an object with \"path\"), found ") +
                          spec.KindName());
    }
    std::string message;
    if (const Value* at = DataFile::FindUnknownKey(
            spec, {"path", "name", "tag", "layer", "active", "transform", "type", "fields"},
            "a prefab override", message)) {
        return FailAt(data, instancePath, "", "overrides", *at, message);
    }
    const Value* pathValue = spec.Find("path");
    if (pathValue == nullptr || !pathValue->IsString()) {
        return FailAt(data, instancePath, "", "path", pathValue != nullptr ? *pathValue : spec,
                      "an override needs a \"path\" inside the prefab (\"\" for its root)");
    }
    const std::string& path = pathValue->AsString();
    GameObject* target = &instance;
    if (!path.empty() && path != ".") {
        Transform* found = instance.GetTransform().Find(path);
        if (found == nullptr) {
            return FailAt(data, instancePath, "", "path", *pathValue,
                          "prefab \"" + prefabName + "\" has no object \"" + path + "\"");
        }
        target = &found->GetGameObject();
    }
    const std::string targetPath = PathOf(target->GetTransform());
    if (const Value* nameValue = spec.Find("name")) {
        if (!nameValue->IsString() || BadName(nameValue->AsString())) {
            return FailAt(data, targetPath, "", "name", *nameValue, "expected a name (a string without '/')");
        }
        // Takes effect straight away, so a later override in the same list must use the new name
        // in its "path".
        target->SetName(nameValue->AsString());
    }
    if (!ApplyCommon(spec, *target, data) || !ApplyTransform(spec, target->GetTransform(), data))
        return false;

    const Value* typeValue = spec.Find("type");
    const Value* fields = spec.Find("fields");
    // "type" and "fields" go together: an override may have neither, but one without the other is
    // an error.
    if (typeValue == nullptr && fields == nullptr)
        return true;
    if (typeValue == nullptr || !typeValue->IsString()) {
        return FailAt(data, targetPath, "", "type", typeValue != nullptr ? *typeValue : *fields,
                      "field overrides need the component's \"type\"");
    }
    const std::string& typeName = typeValue->AsString();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (type == nullptr || !type->IsComponent()) {
        return FailAt(data, targetPath, typeName, "", *typeValue,
                      "unknown component type \"" + typeName + "\"");
    }
    if (fields == nullptr || !fields->IsObject()) {
        return FailAt(data, targetPath, typeName, "fields", fields != nullptr ? *fields : spec,
                      "expected \"fields\": an object of field values");
    }
    Component* component = nullptr;
    // Stops at the first match, so where an object has two components of the type, only the first
    // can be overridden.
    for (Component* c : target->GetAllComponents()) {
        if (type->IsInstance(*c)) {
            component = c;
            break;
        }
    }
    if (component == nullptr) {
        return FailAt(data, targetPath, typeName, "", *typeValue,
                      "the object has no " + typeName + " component");
    }
    // Comes behind the entry queued while the prefab was built, so it is read later and wins: with
    // speed 2 in the prefab and 5 here, the component ends with 5. Keys the override leaves out
    // keep the prefab's values. skipType is false because `fields` holds nothing but field values.
    pending.push_back(PendingFields{component, type, fields, &data, &scope, false});
    return true;
}

// Adds the components in list order without reading their fields. A bad entry stops the list, but
// the components before it are already on the object.
bool SceneBuild::AddComponents(const Value& list, GameObject& object, const DataFile& data,
                               const Scope& scope) {
    const std::string where = PathOf(object.GetTransform());
    if (!list.IsArray()) {
        return FailAt(data, where, "", "components", list,
                      std::string("expected an array of components, found ") + list.KindName());
    }
    for (const Value& entry : list.Items()) {
        const Value* typeValue = entry.IsObject() ? entry.Find("type") : nullptr;
        if (typeValue == nullptr || !typeValue->IsString()) {
            return FailAt(data, where, "", "components", typeValue != nullptr ? *typeValue : entry,
                          "expected a component: an object with its \"type\" and field values");
        }
        const std::string& typeName = typeValue->AsString();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (type == nullptr) {
            return FailAt(data, where, typeName, "", *typeValue,
                          "unknown component type \"" + typeName + "\"");
        }
        if (!type->IsComponent()) {
            return FailAt(data, where, typeName, "", *typeValue,
                          "\"" + typeName + "\" is not a component type");
        }
        if (typeName == "Transform") {
            return FailAt(data, where, typeName, "", *typeValue,
                          "every object has its Transform already: set it with \"transform\"");
        }
        // CanCreate is asked first, so AddComponent is not called for a type that cannot be made.
        Component* component = type->CanCreate() ? object.AddComponent(*type) : nullptr;
        if (component == nullptr) {
            return FailAt(data, where, typeName, "", *typeValue,
                          typeName + " cannot be added to an object (abstract)");
        }
        // The whole entry is queued, with "type" sitting among the field values; the final true
        // makes ReadFields skip that key.
        pending.push_back(PendingFields{component, type, &entry, &data, &scope, true});
    }
    return true;
}

// Touches only what the spec mentions, so an instance or override without a "layer" keeps the
// prefab's. Locate goes before each ReadValue because the reader reports through this object, at
// the place set last.
bool SceneBuild::ApplyCommon(const Value& spec, GameObject& object, const DataFile& data) {
    const std::string where = PathOf(object.GetTransform());
    if (const Value* tagValue = spec.Find("tag")) {
        std::string tag;
        Locate(data, where, "", "tag");
        if (!ReadValue(*tagValue, tag, *this))
            return false;
        const auto& tags = settings.tags;
        // An empty tag list turns the check off, and "Untagged" passes whatever the list holds.
        if (!tags.empty() && tag != "Untagged" && std::find(tags.begin(), tags.end(), tag) == tags.end()) {
            return Fail(*tagValue, "unknown tag \"" + tag + "\" (the tags are listed in project.json)");
        }
        object.SetTag(tag);
    }
    if (const Value* layerValue = spec.Find("layer")) {
        std::string layer;
        Locate(data, where, "", "layer");
        if (!ReadValue(*layerValue, layer, *this))
            return false;
        // Layers are written by name in the file and stored on the object by number; a negative
        // number means no such layer.
        const int index = settings.NameToLayer(layer);
        if (index < 0)
            return Fail(*layerValue,
                        "unknown layer \"" + layer + "\" (the layers are listed in project.json)");
        object.SetLayer(index);
    }
    if (const Value* activeValue = spec.Find("active")) {
        bool active = true;
        Locate(data, where, "", "active");
        if (!ReadValue(*activeValue, active, *this))
            return false;
        object.SetActive(active);
    }
    return true;
}

bool SceneBuild::ApplyTransform(const Value& spec, Transform& transform, const DataFile& data) {
    const Value* pose = spec.Find("transform");
    if (pose == nullptr)
        return true;
    const std::string where = PathOf(transform);
    if (!pose->IsObject()) {
        return FailAt(data, where, "Transform", "", *pose,
                      std::string("expected {\"position\", \"rotation\", \"scale\"}, found ") +
                          pose->KindName());
    }
    std::string message;
    if (const Value* at =
            DataFile::FindUnknownKey(*pose, {"position", "rotation", "scale"}, "the transform", message)) {
        // FindUnknownKey returns the value and not its key, so the key is found by comparing
        // addresses. This works only on the original members; a copy of them would have other
        // addresses.
        const auto& members = pose->Members();
        const auto member =
            std::find_if(members.begin(), members.end(), [at](const auto& m) { return &m.second == at; });
        return FailAt(data, where, "Transform", member->first, *at,
                      "unknown field (Transform has: position, rotation, scale)");
    }
    // Starts from the current local pose, so a spec with only "position" keeps the rotation and
    // scale, the prefab's own in the case of an instance. The transform is set after all the
    // values were read, so a bad one leaves it unchanged.
    Vector3 position = transform.GetLocalPosition();
    Quaternion rotation = transform.GetLocalRotation();
    Vector3 scale = transform.GetLocalScale();
    if (const Value* v = pose->Find("position")) {
        Locate(data, where, "Transform", "position");
        if (!ReadValue(*v, position, *this))
            return false;
    }
    if (const Value* v = pose->Find("rotation")) {
        Locate(data, where, "Transform", "rotation");
        if (!ReadValue(*v, rotation, *this))
            return false;
    }
    if (const Value* v = pose->Find("scale")) {
        Locate(data, where, "Transform", "scale");
        if (!ReadValue(*v, scale, *this))
            return false;
    }
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
    return true;
}

bool SceneBuild::ReadFields(const PendingFields& fields) {
    const std::string where = PathOf(fields.component->GetTransform());
    const std::string& typeName = fields.type->GetName();
    // Set while the values are read, so that ResolveObject and ResolveComponent, reached through
    // *this, look paths up in the scope of the file that wrote them.
    readingScope = fields.scope;
    for (const auto& [key, value] : fields.fields->Members()) {
        if (fields.skipType && key == "type")
            continue;
        Locate(*fields.data, where, typeName, key);
        const FieldInfo* field = fields.type->FindField(key);
        if (field == nullptr)
            return Fail(value, "unknown field (" + FieldList(*fields.type) + ")");
        if (!field->Read(*fields.component, value, *this)) {
            // A reader that has already reported keeps its more exact message; the general one is
            // for a reader that just returned false.
            return HasFailed() ? false : Fail(value, "cannot read this value");
        }
    }
    readingScope = nullptr;
    return true;
}

// Outside ReadFields there is no current scope, and paths then start at the scene's roots.
GameObject* SceneBuild::ResolveObject(std::string_view path) {
    return Resolve(path, readingScope != nullptr ? *readingScope : scopes.front());
}

// An unknown type, a missing object and a missing component all give nullptr; nothing is reported
// here. Of several matching components the first is returned.
Component* SceneBuild::ResolveComponent(std::string_view path, std::string_view typeName) {
    GameObject* object = ResolveObject(path);
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (object == nullptr || type == nullptr)
        return nullptr;
    for (Component* c : object->GetAllComponents()) {
        if (type->IsInstance(*c))
            return c;
    }
    return nullptr;
}

// In a prefab's scope "Arm/Hand" is searched below the prefab's root, while "/Door/Handle" takes
// the scene root Door and then Handle below it. In the scene's own scope the leading '/' makes no
// difference.
GameObject* SceneBuild::Resolve(std::string_view path, const Scope& scope) const {
    // Inside a prefab paths start at the prefab's root ("" or "." is the root itself); a leading
    // '/' reaches the scene's roots from anywhere.
    const bool fromScene = !path.empty() && path.front() == '/';
    if (fromScene)
        path.remove_prefix(1);
    if (!fromScene && scope.prefab) {
        // The root is null while the prefab is still being built, so nothing inside it can be
        // found yet.
        if (scope.root == nullptr)
            return nullptr;
        if (path.empty() || path == ".")
            return &scope.root->GetGameObject();
        Transform* found = scope.root->Find(path);
        return found != nullptr ? &found->GetGameObject() : nullptr;
    }
    // The scene has no single root object, so an empty path, or a lone "/", finds nothing.
    if (path.empty())
        return nullptr;
    const auto slash = path.find('/');
    // Without a slash the length is npos, and substr then takes the whole path as the first name.
    const std::string_view first = path.substr(0, slash);
    // Scene roots have no common parent to search from, so the first name is matched by hand. The
    // first root with that name decides: a second root of the same name is not tried, even if the
    // rest of the path exists only there.
    for (GameObject* root : scene.GetRootObjects()) {
        if (root->GetName() != first)
            continue;
        if (slash == std::string_view::npos)
            return root;
        Transform* found = root->GetTransform().Find(path.substr(slash + 1));
        return found != nullptr ? &found->GetGameObject() : nullptr;
    }
    return nullptr;
}

// Sets all four parts of the place each time, so nothing is left over from an earlier one. An
// empty part means it does not apply, as with the component in an object's tag error.
void SceneBuild::Locate(const DataFile& data, const std::string& where, std::string_view component,
                        std::string_view field) {
    SetFile(data.GetPath());
    SetObjectPath(where);
    SetComponentName(std::string(component));
    SetFieldName(std::string(field));
}

// Passes on Fail's result, so functions returning bool can return this call directly; those
// returning an object call it and then return nullptr.
bool SceneBuild::FailAt(const DataFile& data, const std::string& where, std::string_view component,
                        std::string_view field, const Value& at, std::string message) {
    Locate(data, where, component, field);
    return Fail(at, std::move(message));
}

// Climbs from the object to its root, putting each parent's name in front: Hand under Arm under
// Player gives "Player/Arm/Hand". Names need not be unique, so two objects can share a path.
std::string SceneBuild::PathOf(const Transform& transform) {
    std::string path = transform.GetGameObject().GetName();
    for (const Transform* t = transform.GetParent(); t != nullptr; t = t->GetParent()) {
        path = t->GetGameObject().GetName() + "/" + path;
    }
    return path;
}

// The path an object will have under `parent`, for messages written before the object exists.
std::string SceneBuild::ChildPath(const Transform* parent, std::string_view name) {
    return parent != nullptr ? PathOf(*parent) + "/" + std::string(name) : std::string(name);
}

} // namespace engine
