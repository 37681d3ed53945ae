/*
 * Turns engine values into the data-file form that WriteValue returns, for the kinds that need a
 * registry or asset lookup or a walk of the object tree. A null std::optional means the value has
 * no such form, while a null reference is written as an ordinary null Value. WriteStruct calls
 * back through the write function of each field, so nested values pass through here again.
 */
#include "engine/core/ValueWriter.h"

#include <charconv>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine::detail {

namespace {

// Walks up the parents and puts each name in front, so the root's name comes first and the
// object's own name last.
std::string PathOf(const GameObject& object) {
    std::string path = object.GetName();
    for (const Transform* t = object.GetTransform().GetParent(); t != nullptr; t = t->GetParent())
        path = t->GetGameObject().GetName() + "/" + path;
    return path;
}

} // namespace

double ShortestDouble(float f) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, f);
    // Set beforehand because std::from_chars leaves its target untouched on failure.
    double d = static_cast<double>(f);
    std::from_chars(text, result.ptr, d);
    return d;
}

Value FloatArray(std::initializer_list<float> values) {
    Value v = Value::Array();
    for (float f : values)
        v.Append(ShortestDouble(f));
    return v;
}

std::optional<Value> WriteEnum(std::type_index type, std::int64_t value) {
    const EnumInfo* info = TypeRegistry::FindEnum(type);
    if (info == nullptr)
        return Value(static_cast<double>(value));
    // A registered enum whose value has no name gives nothing, while an unregistered enum is
    // written as its number.
    std::string name = info->NameOf(value);
    if (name.empty())
        return std::nullopt;
    return Value(std::move(name));
}

Value WriteReference(const Object* target, RefTarget kind) {
    if (target == nullptr)
        return Value(nullptr);
    if (const auto* object = dynamic_cast<const GameObject*>(target))
        return Value(PathOf(*object));
    const auto* component = dynamic_cast<const Component*>(target);
    if (component == nullptr)
        return Value(nullptr);
    std::string path = PathOf(component->GetGameObject());
    const TypeInfo* type = TypeRegistry::FindFor(*component);
    // Only a component of a registered type carries its type name; without it, ReadValue falls
    // back to the object's first component of the field's type.
    if (kind != RefTarget::Component || type == nullptr)
        return Value(std::move(path));
    Value v = Value::Object();
    v.Set("path", std::move(path));
    v.Set("type", type->GetName());
    return v;
}

std::optional<Value> WriteAsset(std::type_index type, const void* asset) {
    std::string name = Assets::NameOf(type, asset);
    if (name.empty())
        return std::nullopt;
    return Value(std::move(name));
}

std::optional<Value> WriteStruct(std::type_index type, const void* in) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (info == nullptr || info->IsComponent())
        return std::nullopt;
    Value v = Value::Object();
    for (const FieldInfo* field : info->GetFields()) {
        // A member without a data-file form is left out and the rest are still written, whereas
        // one such element makes WriteValue drop a whole vector.
        if (std::optional<Value> member = field->write(in))
            v.Set(field->name, std::move(*member));
    }
    return v;
}

bool HasValueKind(std::type_index type) {
    return TypeRegistry::FindValueKind(type) != nullptr;
}

const void* FindValueWriterErased(std::type_index type) {
    return TypeRegistry::FindValueWriter(type);
}

// The writer must come from FindValueWriterErased for the type that `in` points to, since the cast
// checks nothing.
std::optional<Value> CallValueWriter(const void* writer, const void* in) {
    return (*static_cast<const TypeRegistry::ErasedWriter*>(writer))(in);
}

} // namespace engine::detail
