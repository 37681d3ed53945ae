/*
 * Holds the process-wide tables of types, enumerations and value readers and writers, and calls
 * component methods by name. Registration fills the tables through AddType and its siblings;
 * lookups then go by unqualified name, by C++ type or by a component's dynamic type. InvokeMethod
 * ties these together: it finds the component's type, picks an overload by argument kind and runs
 * it. Returned pointers refer to entries that stay at the same address as the tables grow.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Registry {
    // Owns the entries. std::less<> lets Find search with a string_view without building a string.
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    // Does not own its entries; it also reaches types whose name was already taken.
    std::map<std::type_index, TypeInfo*> byType;
    std::map<std::type_index, const TypeInfo*> nearest; // unregistered dynamic types -> registered base
    std::map<std::type_index, EnumInfo> enums;
    std::map<std::type_index, TypeRegistry::ErasedReader> valueKinds;
    std::map<std::type_index, TypeRegistry::ErasedWriter> valueWriters;
    std::vector<std::string> modules;
    // Starting at 1 leaves 0 free for a caller to mean that it has not looked yet.
    std::uint64_t generation = 1;
};

// Built on first use, so it is ready whichever caller comes first.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// For "engine::Behaviour" the last "::" is at 6, so the text from 8 on, "Behaviour", is kept. A
// name without "::" is kept whole.
std::string Unqualified(std::string_view name) {
    std::size_t colon = name.rfind("::");
    return std::string(colon == std::string_view::npos ? name : name.substr(colon + 2));
}

} // namespace

// Returns a pointer because any integer could be a real value, leaving none to signal a miss.
const std::int64_t* EnumInfo::Find(std::string_view valueName) const {
    for (const auto& [n, v] : values) {
        if (n == valueName)
            return &v;
    }
    return nullptr;
}

// When two names share a value, the one registered first is returned.
std::string EnumInfo::NameOf(std::int64_t value) const {
    for (const auto& [n, v] : values) {
        if (v == value)
            return n;
    }
    return "";
}

// The object carries no state of its own; the static methods work on TheRegistry().
TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

// The name is recorded at once, before the caller registers its types, so a repeated call gets
// false even while the first is still under way.
bool TypeRegistry::BeginModule(std::string_view module) {
    if (HasModule(module))
        return false;
    TheRegistry().modules.emplace_back(module);
    return true;
}

bool TypeRegistry::HasModule(std::string_view module) {
    const auto& modules = TheRegistry().modules;
    return std::find(modules.begin(), modules.end(), module) != modules.end();
}

std::vector<std::string> TypeRegistry::Modules() {
    return TheRegistry().modules;
}

TypeInfo& TypeRegistry::AddType(std::string_view qualifiedName, std::type_index type, std::type_index base) {
    Registry& r = TheRegistry();
    std::string name = Unqualified(qualifiedName);
    // A type registered with itself as base becomes a root. Otherwise GetBase would return the
    // same type and the walks up the chain would not end.
    if (base == type)
        base = typeid(void);
    // A repeated registration gets the existing entry, so its fields and methods are replaced or
    // added there. The base given the second time is ignored and the generation stays the same.
    if (auto it = r.byType.find(type); it != r.byType.end())
        return *it->second;
    ++r.generation;
    if (r.byName.count(name) != 0) {
        Log::Error("Two types are registered as \"" + name +
                   "\"; the second one is known only by its C++ type");
        // Keeps the second type alive outside byName. Find by C++ type reaches it, but Find by
        // name, GetAll and the search in FindFor do not.
        static std::vector<std::unique_ptr<TypeInfo>> shadowed;
        shadowed.push_back(std::make_unique<TypeInfo>(name, type, base));
        r.byType[type] = shadowed.back().get();
        return *shadowed.back();
    }
    auto info = std::make_unique<TypeInfo>(name, type, base);
    TypeInfo& ref = *info;
    r.byName.emplace(name, std::move(info));
    r.byType[type] = &ref;
    // The new type may be a closer base than a cached answer, or the first match for a class
    // cached as having none.
    r.nearest.clear();
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Registry& r = TheRegistry();
    auto it = r.byName.find(name);
    return it != r.byName.end() ? it->second.get() : nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    Registry& r = TheRegistry();
    auto it = r.byType.find(type);
    return it != r.byType.end() ? it->second : nullptr;
}

const TypeInfo* TypeRegistry::FindFor(const Component& component) {
    Registry& r = TheRegistry();
    std::type_index type = typeid(component);
    if (auto it = r.byType.find(type); it != r.byType.end())
        return it->second;
    if (auto it = r.nearest.find(type); it != r.nearest.end())
        return it->second;
    // A class that did not register itself: the most derived registered type it is an instance of.
    const TypeInfo* best = nullptr;
    // The entries come in name order, so a base may turn up before or after its derived types.
    for (const auto& [name, info] : r.byName) {
        if (!info->IsInstance(component))
            continue;
        // A candidate wins only if it derives from the current best. For a class derived from
        // CatPlayer, Behaviour is taken first, CatPlayer replaces it, and a later Component does
        // not.
        if (best == nullptr || info->IsA(*best))
            best = info.get();
    }
    // A null result is stored too, so an unmatched class costs one scan until another type is
    // added.
    r.nearest[type] = best;
    return best;
}

std::uint64_t TypeRegistry::Generation() {
    return TheRegistry().generation;
}

// Sorted by name, since it follows the map.
std::vector<const TypeInfo*> TypeRegistry::GetAll() {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : TheRegistry().byName)
        out.push_back(info.get());
    return out;
}

bool TypeRegistry::InvokeMethod(Component& component, std::string_view name) {
    return InvokeMethod(component, name, MethodArg{});
}

// True means that a method was found and called; it says nothing of the outcome.
bool TypeRegistry::InvokeMethod(Component& component, std::string_view name, const MethodArg& arg) {
    if (component.IsDestroyed())
        return false;
    const TypeInfo* type = FindFor(component);
    if (type == nullptr)
        return false;
    ArgKind kind = ArgKindOf(arg);
    const MethodInfo* method = type->FindMethod(name, kind);
    // The exact kind is tried through the whole base chain first, so an int overload in a base
    // beats a float one in the derived type. A float argument does not fall back to int.
    if (method == nullptr && kind == ArgKind::Int)
        method = type->FindMethod(name, ArgKind::Float);
    if (method == nullptr)
        return false;
    method->Invoke(component, arg);
    return true;
}

// Registering the same enumeration again replaces its names.
void TypeRegistry::AddEnum(std::type_index type, EnumInfo info) {
    info.typeName = Unqualified(info.typeName);
    TheRegistry().enums[type] = std::move(info);
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) {
    Registry& r = TheRegistry();
    auto it = r.enums.find(type);
    return it != r.enums.end() ? &it->second : nullptr;
}

void TypeRegistry::AddValueKind(std::type_index type, ErasedReader reader) {
    TheRegistry().valueKinds[type] = std::move(reader);
}

void TypeRegistry::AddValueWriter(std::type_index type, ErasedWriter writer) {
    TheRegistry().valueWriters[type] = std::move(writer);
}

const TypeRegistry::ErasedWriter* TypeRegistry::FindValueWriter(std::type_index type) {
    Registry& r = TheRegistry();
    auto it = r.valueWriters.find(type);
    return it != r.valueWriters.end() ? &it->second : nullptr;
}

const TypeRegistry::ErasedReader* TypeRegistry::FindValueKind(std::type_index type) {
    Registry& r = TheRegistry();
    // Skips the search when no module has added a reader; the result would be null either way.
    if (r.valueKinds.empty())
        return nullptr;
    auto it = r.valueKinds.find(type);
    return it != r.valueKinds.end() ? &it->second : nullptr;
}

} // namespace engine
