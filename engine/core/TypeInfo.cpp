/*
 * Answers questions about a registered type by walking from it through GetBase until there is no
 * base, and runs its fields and methods on a component. Read and Invoke first cast the component
 * to the entry's owner, because the stored functions take an untyped pointer to exactly that type.
 * Base links are looked up in TypeRegistry on first need, so a derived type may be registered
 * before its base.
 */
#include "engine/core/TypeInfo.h"

#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// The case numbers are the positions of the alternatives in MethodArg, with 0 (monostate) falling
// to the default. Reordering the variant means changing this switch too.
ArgKind ArgKindOf(const MethodArg& arg) {
    switch (arg.index()) {
    case 1:
        return ArgKind::Bool;
    case 2:
        return ArgKind::Int;
    case 3:
        return ArgKind::Float;
    case 4:
        return ArgKind::String;
    case 5:
        return ArgKind::Vector2;
    default:
        return ArgKind::None;
    }
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::None:
        return "none";
    case ArgKind::Bool:
        return "bool";
    case ArgKind::Int:
        return "int";
    case ArgKind::Float:
        return "float";
    case ArgKind::String:
        return "string";
    case ArgKind::Vector2:
        return "Vector2";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

// The owner may be a base of the component's own type. A struct's TypeInfo has no caster, so its
// fields cannot be set this way.
bool FieldInfo::Read(Component& component, const Value& value, ReadContext& ctx) const {
    void* self = owner->Cast(component);
    assert(self != nullptr && "the component is not of the field's type");
    // With NDEBUG the assert vanishes, and this check keeps a null self from reaching the stored
    // function.
    if (self == nullptr)
        return false;
    return read(self, value, ctx);
}

void MethodInfo::Invoke(Component& component, const MethodArg& value) const {
    void* self = owner->Cast(component);
    assert(self != nullptr && "the component is not of the method's type");
    if (self != nullptr)
        call(self, value);
}

// A base of void marks the type as a root, which stops GetBase from searching the registry for a
// parent.
TypeInfo::TypeInfo(std::string typeName, std::type_index t, std::type_index b)
    : name(std::move(typeName)), type(t), baseType(b), root(b == std::type_index(typeid(void))) {}

// A hit is cached in the mutable member. A miss leaves it null, so the next GetBase searches again
// and finds a base registered in the meantime.
const TypeInfo* TypeInfo::LookUpBase() const {
    base = TypeRegistry::Find(baseType);
    return base;
}

bool TypeInfo::IsA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->GetBase()) {
        if (t->name == typeName)
            return true;
    }
    return false;
}

// Compares C++ types, not names. The walk also ends at a base that is not registered, and the
// answer is then false.
bool TypeInfo::IsComponent() const {
    for (const TypeInfo* t = this; t != nullptr; t = t->GetBase()) {
        if (t->type == std::type_index(typeid(Component)))
            return true;
    }
    return false;
}

std::unique_ptr<Component> TypeInfo::Create() const {
    return factory ? factory() : nullptr;
}

// The const_cast is needed because casters take a mutable component; those set by
// TypeRegistry::Register only do a dynamic_cast.
bool TypeInfo::IsInstance(const Component& component) const {
    return caster && caster(const_cast<Component&>(component)) != nullptr;
}

void* TypeInfo::Cast(Component& component) const {
    return caster ? caster(component) : nullptr;
}

// A field of a derived type hides one of the same name in a base.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->GetBase()) {
        for (const auto& f : t->fields) {
            if (f->name == fieldName)
                return f.get();
        }
    }
    return nullptr;
}

// The chain is gathered from derived to base and then read backwards. A name used at two levels
// appears twice, whereas FindField gives only the derived one.
std::vector<const FieldInfo*> TypeInfo::GetFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t != nullptr; t = t->GetBase())
        chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const auto& f : (*it)->fields)
            out.push_back(f.get());
    }
    return out;
}

// The kind must match exactly; the int to float fallback belongs to the caller. An overload of
// another kind in a derived type does not hide a base's match.
const MethodInfo* TypeInfo::FindMethod(std::string_view methodName, ArgKind arg) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->GetBase()) {
        for (const auto& m : t->methods) {
            if (m->name == methodName && m->arg == arg)
                return m.get();
        }
    }
    return nullptr;
}

bool TypeInfo::HasMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->GetBase()) {
        for (const auto& m : t->methods) {
            if (m->name == methodName)
                return true;
        }
    }
    return false;
}

// Registering a name again overwrites the entry in place, so pointers already handed out stay
// valid and the field keeps its position in the order.
void TypeInfo::AddField(FieldInfo field) {
    field.owner = this;
    for (auto& f : fields) {
        if (f->name == field.name) {
            *f = std::move(field);
            return;
        }
    }
    // Each entry is allocated separately, so its address survives growth of the vector.
    fields.push_back(std::make_unique<FieldInfo>(std::move(field)));
}

// Name and kind together form the key, so an int and a float overload of one name live side by
// side.
void TypeInfo::AddMethod(MethodInfo method) {
    method.owner = this;
    for (auto& m : methods) {
        if (m->name == method.name && m->arg == method.arg) {
            *m = std::move(method);
            return;
        }
    }
    methods.push_back(std::make_unique<MethodInfo>(std::move(method)));
}

} // namespace engine
