/*
 * Turns the live object tree into one Value tree and prints it as text. Write collects the
 * persistent roots and then the active scene's into a single array; ObjectValue recurses from each
 * root through its children, and ComponentValue fills in one component's fields. Destroyed objects
 * and components are dropped on the way down, and keys with nothing to say are left out.
 */
#include "engine/io/SceneDump.h"

#include <fstream>
#include <optional>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "engine/core/ValueWriter.h"

namespace engine {

namespace {

// The entry starts with the type's name, then takes the fields in the order the type lists them,
// so the same component type gives the same key order on each run.
Value ComponentValue(Component& component, const TypeInfo& type) {
    Value v = Value::Object();
    v.Set("type", type.GetName());
    for (const FieldInfo* field : type.GetFields()) {
        // A field is written through the type that owns it, so the component is first cast to that
        // owner; a field whose cast fails or that has no writer gets no key.
        const void* self = field->owner->Cast(component);
        if (self == nullptr || !field->write)
            continue;
        // A writer may return no value. The key is then absent, and a scene built from the text
        // keeps the class's default for that field.
        if (std::optional<Value> value = field->write(self))
            v.Set(field->name, std::move(*value));
    }
    return v;
}

// Reads the layer names from the current engine's settings, so an engine must be running when this
// is called.
Value ObjectValue(GameObject& object) {
    Value v = Value::Object();
    v.Set("name", object.GetName());
    v.Set("tag", object.GetTag());
    v.Set("layer", Engine::Current().GetSettings().LayerToName(object.GetLayer()));
    v.Set("active", object.IsActiveSelf());
    const Transform& transform = object.GetTransform();
    Value pose = Value::Object();
    pose.Set("position", *WriteValue(transform.GetLocalPosition()));
    pose.Set("rotation", *WriteValue(transform.GetLocalRotation()));
    pose.Set("scale", *WriteValue(transform.GetLocalScale()));
    v.Set("transform", std::move(pose));
    Value components = Value::Array();
    for (Component* component : object.GetAllComponents()) {
        if (component == nullptr || component->IsDestroyed())
            continue;
        // The plain Transform is the "transform" above; a derived one (an interface rectangle) is
        // listed, as scene files list it.
        if (typeid(*component) == typeid(Transform))
            continue;
        // A component whose type is not registered, or cannot be created from its registration, is
        // skipped: an entry for it would name something the loader could not make.
        const TypeInfo* type = TypeRegistry::FindFor(*component);
        if (type == nullptr || !type->CanCreate())
            continue;
        components.Append(ComponentValue(*component, *type));
    }
    // An empty list is not written, so an object without listed components has no "components"
    // key; "children" below follows the same rule.
    if (components.Size() > 0)
        v.Set("components", std::move(components));
    Value children = Value::Array();
    for (int i = 0; i < transform.GetChildCount(); ++i) {
        GameObject& child = transform.GetChild(i)->GetGameObject();
        // Skipping a destroyed child skips its whole subtree, because the recursion never enters
        // it.
        if (!child.IsDestroyed())
            children.Append(ObjectValue(child));
    }
    if (children.Size() > 0)
        v.Set("children", std::move(children));
    return v;
}

void AppendRoots(Scene& scene, Value& objects) {
    for (GameObject* root : scene.GetRootObjects()) {
        if (root != nullptr && !root->IsDestroyed())
            objects.Append(ObjectValue(*root));
    }
}

} // namespace

std::string SceneDump::Write() {
    Value scene = Value::Object();
    scene.Set("name", SceneManager::GetActiveScene().GetName());
    Value objects = Value::Array();
    AppendRoots(SceneManager::GetPersistentScene(), objects);
    AppendRoots(SceneManager::GetActiveScene(), objects);
    scene.Set("objects", std::move(objects));
    return scene.Dump(2) + "\n";
}

bool SceneDump::WriteFile(const std::string& path, std::string& error) {
    const std::string text = Write();
    // Binary mode keeps "\n" as one byte on every platform, which byte-for-byte comparison of
    // dumps depends on.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffered text, so the test below also catches a write that fails only at
    // the flush, such as on a full disk.
    out.close();
    if (!out) {
        error = "--dump " + path + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace engine
