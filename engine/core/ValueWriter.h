#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"
#include "engine/core/ValueReader.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Object;

namespace detail {
// Non-template writers (ValueWriter.cpp): nothing when the value has no data-file form.
std::optional<Value> WriteEnum(std::type_index type, std::int64_t value);
/// The double nearest the shortest decimal that reads back as `f`: dumps say 0.1, not
/// 0.10000000149011612.
double ShortestDouble(float f);
/// null, "A/B/C" for an object or its Transform, {"path": "A/B/C", "type": "TypeName"} for a component.
Value WriteReference(const Object* target, RefTarget kind);
/// The asset's name (as data files give it), nothing for an asset that did not come by name.
std::optional<Value> WriteAsset(std::type_index type, const void* asset);
std::optional<Value> WriteStruct(std::type_index type, const void* in);
bool HasValueKind(std::type_index type);
const void* FindValueWriterErased(std::type_index type);
std::optional<Value> CallValueWriter(const void* writer, const void* in);
/// An array of floats, each as ShortestDouble gives it.
Value FloatArray(std::initializer_list<float> values);
} // namespace detail

/// The data-file form of `in`, which ReadValue reads back to an equal value: the counterpart of
/// ReadValue for the same kinds. Nothing for a kind with no data-file form (a module kind whose
/// TypeRegistry::ValueKind gave no writer).
template <class T> std::optional<Value> WriteValue(const T& in) {
    if (detail::HasValueKind(typeid(T))) {
        const void* custom = detail::FindValueWriterErased(typeid(T));
        if (custom == nullptr)
            return std::nullopt;
        return detail::CallValueWriter(custom, &in);
    }
    if constexpr (std::is_same_v<T, bool>) {
        return Value(in);
    } else if constexpr (std::is_enum_v<T>) {
        return detail::WriteEnum(typeid(T), static_cast<std::int64_t>(in));
    } else if constexpr (std::is_integral_v<T>) {
        return Value(static_cast<double>(in));
    } else if constexpr (std::is_same_v<T, float>) {
        return Value(detail::ShortestDouble(in));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Value(static_cast<double>(in));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Value(in);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return detail::FloatArray({in.x, in.y});
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return detail::FloatArray({in.x, in.y, in.z});
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        // As stored, not as Euler angles: reads back to the same bits.
        return detail::FloatArray({in.x, in.y, in.z, in.w});
    } else if constexpr (std::is_same_v<T, Color>) {
        return detail::FloatArray({in.r, in.g, in.b, in.a});
    } else if constexpr (detail::IsVector<T>::value) {
        Value v = Value::Array();
        for (const auto& element : in) {
            std::optional<Value> item = WriteValue(static_cast<const typename T::value_type&>(element));
            if (!item)
                return std::nullopt;
            v.Append(std::move(*item));
        }
        return v;
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = std::remove_cvref_t<decltype(*in.Get())>;
        const detail::RefTarget kind = std::is_same_v<Target, GameObject>  ? detail::RefTarget::GameObject
                                       : std::is_same_v<Target, Transform> ? detail::RefTarget::Transform
                                                                           : detail::RefTarget::Component;
        return detail::WriteReference(in.Get(), kind);
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        if (!in)
            return Value(nullptr);
        return detail::WriteAsset(typeid(typename T::element_type), in.get());
    } else if constexpr (std::is_class_v<T>) {
        return detail::WriteStruct(typeid(T), &in);
    } else {
        return std::nullopt;
    }
}

} // namespace engine
