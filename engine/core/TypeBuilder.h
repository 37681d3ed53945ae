/*
 * Turns member pointers into type-erased entries of a TypeInfo, so that code holding only a name
 * and a void pointer can set a field or call a method. Field and Method wrap the member pointer in
 * lambdas that cast self straight back to C with no check, so self must come from the Cast of that
 * same TypeInfo. For methods, the detail helpers choose the argument kind at compile time and
 * unpack the variant at call time.
 */
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/TypeInfo.h"
#include "engine/core/ValueReader.h"
#include "engine/core/ValueWriter.h"

namespace engine {

namespace detail {

template <class A> using ArgBare = std::remove_cvref_t<A>;

// Const and reference are stripped first, so const std::string& gives ArgKind::String, while
// double stops the build. The assert's condition depends on A so that it fires only when that
// branch is instantiated.
template <class A> constexpr ArgKind ArgKindFor() {
    using B = ArgBare<A>;
    if constexpr (std::is_same_v<B, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<B, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<B, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<B, std::string> || std::is_same_v<B, std::string_view>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<B, Vector2>)
        return ArgKind::Vector2;
    else
        static_assert(sizeof(A) == 0,
                      "a registered method takes no argument or one bool, int, float, string or Vector2");
}

// decltype(auto) keeps what each branch returns: float and string_view come back by value, the
// other kinds as a const reference into arg. A method taking a non-const reference therefore does
// not compile. std::get throws if arg holds another kind.
template <class A> decltype(auto) ArgFrom(const MethodArg& arg) {
    using B = ArgBare<A>;
    if constexpr (std::is_same_v<B, float>) {
        // An int 3 arrives as 3.0f. TypeRegistry::InvokeMethod relies on this, because it passes
        // the int variant on unchanged when it falls back to a float method.
        if (const int* i = std::get_if<int>(&arg))
            return static_cast<float>(*i);
        return static_cast<float>(std::get<float>(arg));
    } else if constexpr (std::is_same_v<B, std::string_view>) {
        // The view borrows arg's string, so a method that needs the text after the call must copy
        // it.
        return std::string_view(std::get<std::string>(arg));
    } else {
        return static_cast<const B&>(std::get<B>(arg));
    }
}

// Left undefined, so a signature with two parameters fails to compile. Const and noexcept are part
// of a function type, which is why each combination has its own specialisation.
template <class Sig> struct MethodTraits;
template <class R> struct MethodTraits<R()> {
    static constexpr int kArity = 0;
    using Arg = void;
};
template <class R> struct MethodTraits<R() const> {
    static constexpr int kArity = 0;
    using Arg = void;
};
template <class R> struct MethodTraits<R() noexcept> {
    static constexpr int kArity = 0;
    using Arg = void;
};
template <class R> struct MethodTraits<R() const noexcept> {
    static constexpr int kArity = 0;
    using Arg = void;
};
template <class R, class A> struct MethodTraits<R(A)> {
    static constexpr int kArity = 1;
    using Arg = A;
};
template <class R, class A> struct MethodTraits<R(A) const> {
    static constexpr int kArity = 1;
    using Arg = A;
};
template <class R, class A> struct MethodTraits<R(A) noexcept> {
    static constexpr int kArity = 1;
    using Arg = A;
};
template <class R, class A> struct MethodTraits<R(A) const noexcept> {
    static constexpr int kArity = 1;
    using Arg = A;
};

} // namespace detail

/// Fills a TypeInfo for C inside CATGAME_REGISTER_TYPE.
template <class C> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& target) : info(target) {}

    /// A field data files may set; `member` may belong to a base of C.
    template <class F, class M>
    requires(!std::is_function_v<F>) TypeBuilder& Field(std::string name, F M::*member) {
        // For an inherited member, M is deduced as the base that declares it, not as C.
        static_assert(std::is_base_of_v<M, C> || std::is_same_v<M, C>,
                      "the field must belong to the type or a base");
        FieldInfo field;
        field.name = std::move(name);
        field.type = typeid(F);
        field.owner = &info;
        // The member pointer is captured by value, so the lambda outlives this builder. Casting to
        // C before applying it lets the compiler adjust the address when the member sits in a
        // base.
        field.read = [member](void* self, const Value& v, ReadContext& ctx) {
            C* object = static_cast<C*>(self);
            return ReadValue(v, object->*member, ctx);
        };
        field.write = [member](const void* self) -> std::optional<Value> {
            return WriteValue(static_cast<const C*>(self)->*member);
        };
        info.AddField(std::move(field));
        return *this;
    }

    /// A method callable by name: no argument, or one bool/int/float/string/Vector2. For an
    /// overloaded name, pick one: type.Method<void()>("SetCamera", &CameraManager::SetCamera).
    template <class Sig, class M>
    requires std::is_function_v<Sig> TypeBuilder& Method(std::string name, Sig M::*method) {
        // When Sig is spelled out to pick an overload it must include const: Method<void()> does
        // not match a const method.
        static_assert(std::is_base_of_v<M, C> || std::is_same_v<M, C>,
                      "the method must belong to the type or a base");
        using Traits = detail::MethodTraits<Sig>;
        MethodInfo m;
        m.name = std::move(name);
        m.owner = &info;
        if constexpr (Traits::kArity == 0) {
            m.arg = ArgKind::None;
            // Whatever the method returns is dropped, here and in the one-argument case.
            m.call = [method](void* self, const MethodArg&) { (static_cast<C*>(self)->*method)(); };
        } else {
            using A = typename Traits::Arg;
            m.arg = detail::ArgKindFor<A>();
            m.call = [method](void* self, const MethodArg& arg) {
                (static_cast<C*>(self)->*method)(detail::ArgFrom<A>(arg));
            };
        }
        info.AddMethod(std::move(m));
        return *this;
    }

    TypeInfo& Info() { return info; }

private:
    TypeInfo& info;
};

} // namespace engine
