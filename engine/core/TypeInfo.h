#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/Value.h"
#include "engine/math/Vector2.h"

namespace engine {

class Component;
class ReadContext;
class TypeInfo;
class Value;

/// The argument kinds a registered method may take.
enum class ArgKind { None, Bool, Int, Float, String, Vector2 };
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Vector2>;
ArgKind ArgKindOf(const MethodArg& arg);
const char* ArgKindName(ArgKind kind);

/// A field that data files may set.
struct FieldInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* owner = nullptr;
    /// `self` points at the owner type (already cast).
    std::function<bool(void* self, const Value&, ReadContext&)> read;
    /// The field's value in data-file form (`self` as for read); nothing for a kind with none.
    std::function<std::optional<Value>(const void* self)> write;

    /// Sets the field of `component` (which must be an instance of the owner type) from `value`.
    /// False after ctx.Fail(...) on a value of the wrong kind or a reference to nothing.
    bool Read(Component& component, const Value& value, ReadContext& ctx) const;
};

/// A method that data and delayed calls may call by name.
struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    const TypeInfo* owner = nullptr;
    std::function<void(void* self, const MethodArg&)> call;

    /// `arg` must be of the method's kind (an int is accepted for a float).
    void Invoke(Component& component, const MethodArg& value = {}) const;
};

/// A registered type: its name, base, fields and methods. Components and plain data structs.
class TypeInfo {
public:
    TypeInfo(std::string name, std::type_index type, std::type_index baseType);

    const std::string& GetName() const { return name; }
    std::type_index GetType() const { return type; }
    /// nullptr at the top (Component, or a struct).
    const TypeInfo* GetBase() const { return base != nullptr || root ? base : LookUpBase(); }
    /// True for its own name and the names of its bases.
    bool IsA(std::string_view typeName) const;
    bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t != nullptr; t = t->GetBase()) {
            if (t == &other)
                return true;
        }
        return false;
    }
    bool IsComponent() const;

    bool CanCreate() const { return static_cast<bool>(factory); }
    /// A new default-constructed instance; nullptr for abstract types and structs.
    std::unique_ptr<Component> Create() const;
    /// True when `component` is an instance of this type (or a type derived from it).
    bool IsInstance(const Component& component) const;
    /// Pointer to the part of `component` that is this type, nullptr when it is not one.
    void* Cast(Component& component) const;

    /// Own fields first, then the bases'.
    const FieldInfo* FindField(std::string_view fieldName) const;
    /// Bases' fields first, each type's in registration order.
    std::vector<const FieldInfo*> GetFields() const;
    /// The method of that name and argument kind, own type first, then bases.
    const MethodInfo* FindMethod(std::string_view methodName, ArgKind arg) const;
    /// Any overload of that name, own type first, then bases.
    bool HasMethod(std::string_view methodName) const;

    /// Registration.
    void AddField(FieldInfo field);
    void AddMethod(MethodInfo method);
    void SetFactory(std::function<std::unique_ptr<Component>()> make) { factory = std::move(make); }
    void SetCaster(std::function<void*(Component&)> cast) { caster = std::move(cast); }

private:
    const TypeInfo* LookUpBase() const;

    std::string name;
    std::type_index type;
    std::type_index baseType;
    bool root = false;                      // no base
    mutable const TypeInfo* base = nullptr; // baseType's entry, once registered
    std::function<std::unique_ptr<Component>()> factory;
    std::function<void*(Component&)> caster;
    std::vector<std::unique_ptr<FieldInfo>> fields;
    std::vector<std::unique_ptr<MethodInfo>> methods;
};

} // namespace engine
