#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Component;
class GameObject;
class Transform;

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Non-template readers (ValueReader.cpp). Each fails through ctx with a message naming what was
// expected and what was found.
bool ReadBool(const Value& v, bool& out, ReadContext& ctx);
bool ReadInt(const Value& v, std::int64_t& out, std::int64_t lo, std::int64_t hi, ReadContext& ctx);
bool ReadDouble(const Value& v, double& out, ReadContext& ctx);
/// A number within a float's range.
bool ReadFloat(const Value& v, float& out, ReadContext& ctx);
bool ReadString(const Value& v, std::string& out, ReadContext& ctx);
bool ReadVector2(const Value& v, Vector2& out, ReadContext& ctx);
bool ReadVector3(const Value& v, Vector3& out, ReadContext& ctx);
/// [x, y, z] Euler degrees, or [x, y, z, w] as stored.
bool ReadQuaternion(const Value& v, Quaternion& out, ReadContext& ctx);
/// [r, g, b], [r, g, b, a], {"r":..,"g":..,"b":..,"a":..} or "#RRGGBB" / "#RRGGBBAA".
bool ReadColor(const Value& v, Color& out, ReadContext& ctx);
bool ReadEnum(const Value& v, std::type_index type, std::int64_t& out, ReadContext& ctx);
/// A reference: null, "A/B/C" or {"path": "A/B/C", "type": "TypeName"}. Gives the object, its
/// Transform or the component (the object itself for an unregistered component type named by
/// path only); nullptr for null.
enum class RefTarget { GameObject, Transform, Component };
bool ReadReference(const Value& v, RefTarget target, const std::type_info& type, Object*& out,
                   ReadContext& ctx);
/// An asset by name, through Assets.
bool ReadAsset(const Value& v, std::type_index type, std::shared_ptr<void>& out, ReadContext& ctx);
bool ReadStruct(const Value& v, std::type_index type, void* out, ReadContext& ctx);
bool HasStructType(std::type_index type);
bool FailNoKind(const Value& v, const std::type_info& type, ReadContext& ctx);
} // namespace detail

/// Reads `v` into `out`: bool, integers, float/double, std::string, enums (registered names),
/// Vector2/3, Quaternion, Color, std::vector of any of them, Ref<GameObject/Transform/component>,
/// std::shared_ptr<Asset>, registered structs, and any module kind added with
/// TypeRegistry::ValueKind (which comes first). On failure `out` may be partly written.
template <class T> bool ReadValue(const Value& v, T& out, ReadContext& ctx);

namespace detail {
const void* FindValueKindErased(std::type_index type);
bool CallValueKind(const void* reader, const Value& v, void* out, ReadContext& ctx);
} // namespace detail

template <class T> bool ReadValue(const Value& v, T& out, ReadContext& ctx) {
    if (const void* custom = detail::FindValueKindErased(typeid(T))) {
        return detail::CallValueKind(custom, v, &out, ctx);
    }
    if constexpr (std::is_same_v<T, bool>) {
        return detail::ReadBool(v, out, ctx);
    } else if constexpr (std::is_enum_v<T>) {
        std::int64_t n = 0;
        if (!detail::ReadEnum(v, typeid(T), n, ctx))
            return false;
        out = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        std::int64_t n = 0;
        constexpr auto lo = static_cast<std::int64_t>(std::numeric_limits<T>::min());
        constexpr auto hi = std::numeric_limits<T>::max() > static_cast<std::uint64_t>(INT64_MAX)
                                ? INT64_MAX
                                : static_cast<std::int64_t>(std::numeric_limits<T>::max());
        if (!detail::ReadInt(v, n, lo, hi, ctx))
            return false;
        out = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return detail::ReadFloat(v, out, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        double d = 0.0;
        if (!detail::ReadDouble(v, d, ctx))
            return false;
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return detail::ReadString(v, out, ctx);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return detail::ReadVector2(v, out, ctx);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return detail::ReadVector3(v, out, ctx);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return detail::ReadQuaternion(v, out, ctx);
    } else if constexpr (std::is_same_v<T, Color>) {
        return detail::ReadColor(v, out, ctx);
    } else if constexpr (detail::IsVector<T>::value) {
        if (!v.IsArray())
            return ctx.Fail(v, std::string("expected an array, found ") + v.KindName());
        T result;
        result.resize(v.Size());
        for (std::size_t i = 0; i < v.Size(); ++i) {
            typename T::value_type element{};
            if (!ReadValue(v[i], element, ctx))
                return false;
            result[i] = std::move(element);
        }
        out = std::move(result);
        return true;
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = std::remove_cvref_t<decltype(*out.Get())>;
        detail::RefTarget kind = std::is_same_v<Target, GameObject>  ? detail::RefTarget::GameObject
                                 : std::is_same_v<Target, Transform> ? detail::RefTarget::Transform
                                                                     : detail::RefTarget::Component;
        Object* found = nullptr;
        if (!detail::ReadReference(v, kind, typeid(Target), found, ctx))
            return false;
        if (found == nullptr) {
            out.Reset();
            return true;
        }
        Target* typed = dynamic_cast<Target*>(found);
        if constexpr (!std::is_same_v<Target, GameObject>) {
            // An unregistered component type named by its object only: the object's first one.
            if (auto* object = dynamic_cast<GameObject*>(found); object != nullptr && typed == nullptr) {
                typed = object->GetComponent<Target>();
                if (typed == nullptr)
                    return ctx.Fail(v, "the object referred to has no component of the field's type");
            }
        }
        if (typed == nullptr)
            return ctx.Fail(v, "the object referred to is not of the field's type");
        out = Ref<Target>(typed);
        return true;
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        std::shared_ptr<void> asset;
        if (!detail::ReadAsset(v, typeid(typename T::element_type), asset, ctx))
            return false;
        out = std::static_pointer_cast<typename T::element_type>(asset);
        return true;
    } else if constexpr (std::is_class_v<T>) {
        if (detail::HasStructType(typeid(T)))
            return detail::ReadStruct(v, typeid(T), &out, ctx);
        return detail::FailNoKind(v, typeid(T), ctx);
    } else {
        return detail::FailNoKind(v, typeid(T), ctx);
    }
}

} // namespace engine
