#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Value.h"

namespace engine {

class Component;
class ReadContext;
class Value;

/// Names and values of a registered enumeration, in registration order.
struct EnumInfo {
    std::string typeName;
    std::vector<std::pair<std::string, std::int64_t>> values;
    const std::int64_t* Find(std::string_view valueName) const;
    /// "" for a value with no name.
    std::string NameOf(std::int64_t value) const;
};

/// Every component type registers once, beside its class, in its .cpp:
///
///   CATGAME_REGISTER_TYPE(CatPlayer, engine::Behaviour) {
///       type.Field("speed", &CatPlayer::speed);
///       type.Method("MakeAction", &CatPlayer::MakeAction);
///       type.Method<void()>("SetCamera", &CameraManager::SetCamera);   // pick one overload
///   }
///
/// Nothing registers from a static initialiser: the build collects every use of these macros in a
/// library's sources into its Register<Library>Types function (engine/Modules.h), which a program
/// calls once at start-up.
///
/// The registry serves scene loading, delayed calls, animation events, button bindings and
/// timeline signals.
class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <class T> static const TypeInfo* Get() { return Find(std::type_index(typeid(T))); }
    /// The registered type of the component's dynamic type (nullptr when that type is not registered).
    static const TypeInfo* FindFor(const Component& component);
    /// Every registered type, by name.
    static std::vector<const TypeInfo*> GetAll();
    /// Counts up from 1 with every type registered: a lookup that found nothing holds until it changes.
    static std::uint64_t Generation();

    /// Calls the no-argument method `name` of the component's type (or its bases). False when
    /// there is none (or the component is destroyed).
    static bool InvokeMethod(Component& component, std::string_view name);
    /// Calls the overload whose argument kind matches `arg` (an int also reaches a float one).
    static bool InvokeMethod(Component& component, std::string_view name, const MethodArg& arg);

    /// Registers an enumeration's names: TypeRegistry::Enum<GrannyMood>({{"Normal", GrannyMood::Normal},
    /// ...}).
    template <class E>
    requires std::is_enum_v<E>
    static void Enum(std::initializer_list<std::pair<const char*, E>> values, std::string typeName = "") {
        EnumInfo info;
        info.typeName = std::move(typeName);
        for (const auto& [n, v] : values)
            info.values.emplace_back(n, static_cast<std::int64_t>(v));
        AddEnum(typeid(E), std::move(info));
    }
    static const EnumInfo* FindEnum(std::type_index type);

    /// Adds (or replaces) how data values of a module's own type are read:
    /// TypeRegistry::ValueKind<std::shared_ptr<AudioClip>>([](const Value& v, auto& out, ReadContext& ctx) {
    /// ... });
    /// With `writer`, a state dump writes such values too (in the form `reader` reads); without, it
    /// leaves fields of the kind out.
    template <class T>
    static void ValueKind(std::function<bool(const Value&, T&, ReadContext&)> reader,
                          std::function<std::optional<Value>(const T&)> writer = nullptr) {
        AddValueKind(typeid(T), [reader = std::move(reader)](const Value& v, void* out, ReadContext& ctx) {
            return reader(v, *static_cast<T*>(out), ctx);
        });
        if (writer) {
            AddValueWriter(typeid(T), [writer = std::move(writer)](const void* in) {
                return writer(*static_cast<const T*>(in));
            });
        }
    }
    using ErasedReader = std::function<bool(const Value&, void* out, ReadContext&)>;
    using ErasedWriter = std::function<std::optional<Value>(const void* in)>;
    static const ErasedReader* FindValueKind(std::type_index type);
    static const ErasedWriter* FindValueWriter(std::type_index type);

    /// The one registry of the process, handed to the Register<Module>Types functions.
    static TypeRegistry& Instance();
    /// Marks the module registered: false when it already was (its function then does nothing).
    static bool BeginModule(std::string_view module);
    static bool HasModule(std::string_view module);
    /// The modules registered so far, in registration order.
    static std::vector<std::string> Modules();

    /// Used by CATGAME_REGISTER_TYPE.
    template <class C, class Base>
    static bool Register(const char* qualifiedName, void (*fill)(TypeBuilder<C>&)) {
        static_assert(std::is_base_of_v<Base, C>, "the base named must be a base of the type");
        TypeInfo& info = AddType(qualifiedName, typeid(C), typeid(Base));
        if constexpr (std::is_base_of_v<Component, C>) {
            info.SetCaster([](Component& c) -> void* { return dynamic_cast<C*>(&c); });
            if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
                info.SetFactory([]() -> std::unique_ptr<Component> { return std::make_unique<C>(); });
            }
        }
        TypeBuilder<C> builder(info);
        if (fill != nullptr)
            fill(builder);
        return true;
    }
    /// Used by CATGAME_REGISTER_STRUCT: a plain data type read from an object of its fields.
    template <class C> static bool RegisterStruct(const char* qualifiedName, void (*fill)(TypeBuilder<C>&)) {
        TypeInfo& info = AddType(qualifiedName, typeid(C), typeid(void));
        TypeBuilder<C> builder(info);
        if (fill != nullptr)
            fill(builder);
        return true;
    }

private:
    static TypeInfo& AddType(std::string_view qualifiedName, std::type_index type, std::type_index base);
    static void AddEnum(std::type_index type, EnumInfo info);
    static void AddValueKind(std::type_index type, ErasedReader reader);
    static void AddValueWriter(std::type_index type, ErasedWriter writer);
};

} // namespace engine

#define CATGAME_CONCAT_INNER(a, b) a##b
#define CATGAME_CONCAT(a, b) CATGAME_CONCAT_INNER(a, b)

// Each registration below defines a function that the library's generated registration function
// (Register<Module>Types, written at build time from the library's sources) calls: nothing runs
// from a static initialiser. CATGAME_UNIT names the source file; the build defines it.
#define CATGAME_REGISTRATION_ENTRY()                                                                         \
    extern "C" void CATGAME_CONCAT(CATGAME_CONCAT(CATGAME_CONCAT(catgame_register_, CATGAME_UNIT), _),       \
                                   __LINE__)([[maybe_unused]] ::engine::TypeRegistry & registry)

/// Registers `Type` (name: its unqualified name) with base `Base`; the braces that follow fill
/// `type` (a TypeBuilder<Type>&). Use once per class, in its .cpp.
#define CATGAME_REGISTER_TYPE(Type, Base)                                                                    \
    CATGAME_REGISTER_TYPE_IMPL(Type, Base, CATGAME_CONCAT(CatgameRegister_, __LINE__))
#define CATGAME_REGISTER_TYPE_IMPL(Type, Base, Id)                                                           \
    static void CATGAME_CONCAT(Id, _Fill)(::engine::TypeBuilder<Type> & type);                               \
    CATGAME_REGISTRATION_ENTRY() {                                                                           \
        registry.Register<Type, Base>(#Type, &CATGAME_CONCAT(Id, _Fill));                                    \
    }                                                                                                        \
    static void CATGAME_CONCAT(Id, _Fill)([[maybe_unused]] ::engine::TypeBuilder<Type> & type)

/// Registers a plain data struct whose fields data files set (an element of a list field).
#define CATGAME_REGISTER_STRUCT(Type)                                                                        \
    CATGAME_REGISTER_STRUCT_IMPL(Type, CATGAME_CONCAT(CatgameRegister_, __LINE__))
#define CATGAME_REGISTER_STRUCT_IMPL(Type, Id)                                                               \
    static void CATGAME_CONCAT(Id, _Fill)(::engine::TypeBuilder<Type> & type);                               \
    CATGAME_REGISTRATION_ENTRY() {                                                                           \
        registry.RegisterStruct<Type>(#Type, &CATGAME_CONCAT(Id, _Fill));                                    \
    }                                                                                                        \
    static void CATGAME_CONCAT(Id, _Fill)([[maybe_unused]] ::engine::TypeBuilder<Type> & type)

/// Registers an enumeration's names:
/// CATGAME_REGISTER_ENUM(GrannyMood, {{"Normal", GrannyMood::Normal}, {"Angry", GrannyMood::Angry}})
#define CATGAME_REGISTER_ENUM(Type, ...)                                                                     \
    CATGAME_REGISTRATION_ENTRY() {                                                                           \
        registry.Enum<Type>(__VA_ARGS__, #Type);                                                             \
    }                                                                                                        \
    static_assert(true)

/// Anything else a module adds when it registers (value kinds, asset loaders); the braces that
/// follow are the body and may use `registry`:
///   CATGAME_REGISTER_SETUP() { registry.ValueKind<LayerMask>(ReadLayerMask); }
#define CATGAME_REGISTER_SETUP() CATGAME_REGISTRATION_ENTRY()
