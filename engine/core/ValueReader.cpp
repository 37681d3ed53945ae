/*
 * Converts Value nodes into C++ values of a wanted type, checking kind, shape and range first.
 * Each reader reports a mismatch through ctx.Fail with the node at fault and hands back its
 * result, so the caller can simply return it. Vectors, rotations and colours share Floats, and
 * ReadEnum takes its numbers through ReadInt. Enums, structs, component types and custom value
 * kinds are looked up in TypeRegistry, while references are resolved by the context and assets by
 * Assets.
 */
#include "engine/core/ValueReader.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine::detail {

namespace {

// Numbers beyond a float's range would turn into infinities in positions and speeds.
bool FitsFloat(double d) {
    // The absolute value covers both signs, and a NaN fails too, as any comparison with it is
    // false.
    return std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Builds the tail of a message: ", found a number", ", found an array", or for a string its text
// in quotes.
std::string Found(const Value& v) {
    return std::string(", found ") +
           (v.IsString() ? "the string \"" + v.AsString() + "\""
                         : std::string("a") + (v.IsArray() || v.IsObject() ? "n " : " ") + v.KindName());
}

// Takes either an array or an object with one-letter keys, where a letter's place in names is its
// slot in out. The caller's array must have maxCount slots and be filled beforehand: slots the
// data leaves out keep their values, which is how a colour without alpha stays opaque. On failure
// some slots may have been written, so callers use a local array.
bool Floats(const Value& v, float* out, std::size_t minCount, std::size_t maxCount, const char* names,
            ReadContext& ctx, const char* what) {
    if (v.IsArray()) {
        if (v.Size() < minCount || v.Size() > maxCount) {
            return ctx.Fail(v, std::string("expected ") + what + " as an array of " +
                                   std::to_string(minCount) +
                                   (minCount == maxCount ? "" : " or " + std::to_string(maxCount)) +
                                   " numbers, found " + std::to_string(v.Size()) + " elements");
        }
        for (std::size_t i = 0; i < v.Size(); ++i) {
            if (!v[i].IsNumber())
                return ctx.Fail(v[i], std::string("expected a number in ") + what + Found(v[i]));
            if (!FitsFloat(v[i].AsNumber()))
                return ctx.Fail(v[i], std::string("the number in ") + what + " is out of range");
            out[i] = static_cast<float>(v[i].AsNumber());
        }
        return true;
    }
    if (v.IsObject()) {
        for (const auto& [key, member] : v.Members()) {
            // For names "xyz" the key "z" gives slot 2. The length test is needed because find
            // also matches longer pieces and the empty key: "xy" and "" would both give slot 0.
            std::size_t i = std::string_view(names).find(key);
            if (key.size() != 1 || i == std::string_view::npos || i >= maxCount) {
                return ctx.Fail(member, std::string("unknown key \"") + key + "\" in " + what);
            }
            if (!member.IsNumber())
                return ctx.Fail(member, std::string("expected a number in ") + what + Found(member));
            if (!FitsFloat(member.AsNumber()))
                return ctx.Fail(member, std::string("the number in ") + what + " is out of range");
            out[i] = static_cast<float>(member.AsNumber());
        }
        // Only the first minCount letters are required. For "rgba" with a minimum of 3, "r", "g"
        // and "b" must be present and "a" may be missing.
        for (std::size_t i = 0; i < minCount; ++i) {
            if (v.Find(std::string(1, names[i])) == nullptr) {
                return ctx.Fail(v, std::string(what) + " needs \"" + names[i] + "\"");
            }
        }
        return true;
    }
    return ctx.Fail(v, std::string("expected ") + what + Found(v));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The demangler returns memory from malloc, so the name is copied before it is freed. If
// demangling fails the raw type name is used, and free accepts the null pointer left in that case.
std::string Demangle(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name != nullptr ? name : type.name();
    std::free(name);
    return out;
}

} // namespace

bool ReadBool(const Value& v, bool& out, ReadContext& ctx) {
    if (!v.IsBool())
        return ctx.Fail(v, "expected true or false" + Found(v));
    out = v.AsBool();
    return true;
}

// Both lo and hi are allowed values. out is written only on success.
bool ReadInt(const Value& v, std::int64_t& out, std::int64_t lo, std::int64_t hi, ReadContext& ctx) {
    if (!v.IsNumber())
        return ctx.Fail(v, "expected a whole number" + Found(v));
    // Also refuses infinities and NaN, so the range test below sees only finite whole numbers.
    if (!v.IsInteger())
        return ctx.Fail(v, "expected a whole number, found " + std::to_string(v.AsNumber()));
    double d = v.AsNumber();
    // 2^63 itself passes the comparison with INT64_MAX (rounded up to 2^63) but does not convert.
    if (d < static_cast<double>(lo) || d > static_cast<double>(hi) || d >= 9223372036854775808.0) {
        return ctx.Fail(v, "the number is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) +
                               ")");
    }
    // Has to follow the range test, since converting a double that does not fit the integer type
    // is undefined behaviour.
    out = static_cast<std::int64_t>(d);
    return true;
}

bool ReadDouble(const Value& v, double& out, ReadContext& ctx) {
    if (!v.IsNumber())
        return ctx.Fail(v, "expected a number" + Found(v));
    out = v.AsNumber();
    return true;
}

// Goes through double so that the range can be tested before narrowing. 1e39 is a good double but
// is refused here.
bool ReadFloat(const Value& v, float& out, ReadContext& ctx) {
    double d = 0.0;
    if (!ReadDouble(v, d, ctx))
        return false;
    if (!FitsFloat(d))
        return ctx.Fail(v, "the number is out of range (a float holds up to about 3.4e38)");
    out = static_cast<float>(d);
    return true;
}

bool ReadString(const Value& v, std::string& out, ReadContext& ctx) {
    if (!v.IsString())
        return ctx.Fail(v, "expected a string" + Found(v));
    out = v.AsString();
    return true;
}

bool ReadVector2(const Value& v, Vector2& out, ReadContext& ctx) {
    float f[2] = {0, 0};
    if (!Floats(v, f, 2, 2, "xy", ctx, "a 2-vector"))
        return false;
    out = {f[0], f[1]};
    return true;
}

bool ReadVector3(const Value& v, Vector3& out, ReadContext& ctx) {
    float f[3] = {0, 0, 0};
    if (!Floats(v, f, 3, 3, "xyz", ctx, "a 3-vector"))
        return false;
    out = {f[0], f[1], f[2]};
    return true;
}

// The shape decides the meaning: an array of four is a quaternion in x, y, z, w order, while three
// numbers, or an object with "x", "y" and "z", are Euler angles in degrees. Any other shape is
// reported as wrong Euler angles.
bool ReadQuaternion(const Value& v, Quaternion& out, ReadContext& ctx) {
    if (v.IsArray() && v.Size() == 4) {
        float f[4] = {0, 0, 0, 1};
        if (!Floats(v, f, 4, 4, "xyzw", ctx, "a rotation"))
            return false;
        // A unit quaternion is kept bit for bit (a state dump reads back to the same pose); any other
        // is normalised.
        const Quaternion q(f[0], f[1], f[2], f[3]);
        const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        // The tolerance is on the squared length and allows for float rounding in a stored unit
        // quaternion. Normalising that again could change its last bits.
        out = std::fabs(lengthSquared - 1.0f) < 1e-5f ? q : q.Normalized();
        return true;
    }
    float f[3] = {0, 0, 0};
    if (!Floats(v, f, 3, 3, "xyz", ctx, "a rotation (Euler angles in degrees)"))
        return false;
    out = Quaternion::Euler(f[0], f[1], f[2]);
    return true;
}

bool ReadColor(const Value& v, Color& out, ReadContext& ctx) {
    if (v.IsString()) {
        const std::string& s = v.AsString();
        // The length counts the '#': 7 is three pairs of digits, 9 is four.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1, so the six-digit form is opaque. "#FF8000" gives 1, 128 / 255
            // (about 0.502), 0 and 1.
            float channels[4] = {0, 0, 0, 1};
            bool ok = true;
            // Each step takes two digits: i of 0, 2, 4 and 6 reads the pair starting at s[i + 1]
            // and fills channels 0 to 3. A bad digit only clears ok, so the message after the loop
            // can quote the whole string.
            for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = HexDigit(s[i + 1]);
                int lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
                if (hi < 0 || lo < 0)
                    ok = false;
                else
                    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = Color(channels[0], channels[1], channels[2], channels[3]);
                return true;
            }
        }
        return ctx.Fail(v, "expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]), found \"" + s +
                               "\"");
    }
    float f[4] = {0, 0, 0, 1};
    if (!Floats(v, f, 3, 4, "rgba", ctx, "a colour"))
        return false;
    // Checks alpha as well; when the data has none, its default of 1 passes.
    for (float channel : f) {
        if (!(channel >= 0.0f && channel <= 1.0f))
            return ctx.Fail(v, "a colour's channels must be from 0 to 1");
    }
    out = Color(f[0], f[1], f[2], f[3]);
    return true;
}

// Accepts a registered name or a whole number. An unregistered enum has no names to match, so a
// string falls through to the last message and any 32-bit number is taken as it is.
bool ReadEnum(const Value& v, std::type_index type, std::int64_t& out, ReadContext& ctx) {
    const EnumInfo* info = TypeRegistry::FindEnum(type);
    if (v.IsString() && info != nullptr) {
        if (const std::int64_t* n = info->Find(v.AsString())) {
            out = *n;
            return true;
        }
        std::string names;
        for (const auto& [name, value] : info->values)
            names += (names.empty() ? "" : ", ") + name;
        return ctx.Fail(v, "unknown value \"" + v.AsString() + "\"" +
                               (info->typeName.empty() ? "" : " of " + info->typeName) +
                               " (one of: " + names + ")");
    }
    if (v.IsNumber() && v.IsInteger()) {
        std::int64_t n = 0;
        if (!ReadInt(v, n, INT32_MIN, INT32_MAX, ctx))
            return false;
        // For a registered enum a number counts only if some name belongs to it, so a mistyped
        // number is reported and not stored.
        if (info == nullptr || !info->NameOf(n).empty()) {
            out = n;
            return true;
        }
        return ctx.Fail(v, "no value " + std::to_string(n) +
                               (info->typeName.empty() ? "" : " in " + info->typeName));
    }
    return ctx.Fail(v, "expected the name of a value" + Found(v));
}

// Clears out first, so null in the data, and every failure, leaves no reference. The data is a
// path, or an object with "path" and optionally "type"; an unknown key or one that is not a string
// is an error.
bool ReadReference(const Value& v, RefTarget target, const std::type_info& type, Object*& out,
                   ReadContext& ctx) {
    out = nullptr;
    if (v.IsNull())
        return true;
    std::string path;
    std::string typeName;
    if (v.IsString()) {
        path = v.AsString();
    } else if (v.IsObject()) {
        for (const auto& [key, member] : v.Members()) {
            if (key == "path" && member.IsString())
                path = member.AsString();
            else if (key == "type" && member.IsString())
                typeName = member.AsString();
            else
                return ctx.Fail(member, "a reference is {\"path\": \"A/B\", \"type\": \"TypeName\"}; \"" +
                                            key + "\" is not expected here");
        }
        if (path.empty())
            return ctx.Fail(v, "a reference needs a \"path\"");
    } else {
        return ctx.Fail(v, "expected a reference (an object path, or null)" + Found(v));
    }

    if (target != RefTarget::Component || (typeName.empty() && TypeRegistry::Find(type) == nullptr)) {
        GameObject* object = ctx.ResolveObject(path);
        if (object == nullptr)
            return ctx.Fail(v, "no object at \"" + path + "\"");
        if (target == RefTarget::Transform)
            out = &object->GetTransform();
        else
            out = object;
        return true;
    }
    // Here an empty typeName implies that type is registered, because the branch above takes the
    // other case, so this lookup cannot give null. A name from the data has no such guarantee and
    // is checked.
    if (typeName.empty())
        typeName = TypeRegistry::Find(type)->GetName();
    else if (TypeRegistry::Find(typeName) == nullptr)
        return ctx.Fail(v, "unknown component type \"" + typeName + "\"");
    Component* component = ctx.ResolveComponent(path, typeName);
    if (component == nullptr) {
        // Resolves the path once more only to choose the message: the object may be missing, or it
        // may exist without such a component.
        if (ctx.ResolveObject(path) == nullptr)
            return ctx.Fail(v, "no object at \"" + path + "\"");
        return ctx.Fail(v, "no " + typeName + " on the object at \"" + path + "\"");
    }
    out = component;
    return true;
}

// Drops whatever out held before anything else, so a failure never leaves the previous asset in
// place. Null is a valid way to ask for no asset.
bool ReadAsset(const Value& v, std::type_index type, std::shared_ptr<void>& out, ReadContext& ctx) {
    out.reset();
    if (v.IsNull())
        return true;
    if (!v.IsString())
        return ctx.Fail(v, "expected an asset name" + Found(v));
    // Asked before loading, so that a type with no loader gets its own message and not that of a
    // failed load.
    if (!Assets::HasLoader(type))
        return ctx.Fail(v, "assets of this kind cannot be loaded (\"" + v.AsString() + "\")");
    std::string error;
    out = Assets::LoadErased(type, v.AsString(), &error);
    if (!out)
        return ctx.Fail(v, error.empty() ? "asset \"" + v.AsString() + "\" cannot be loaded" : error);
    return true;
}

// Tells whether ReadStruct can be used for the type: it must be registered and not be a component.
bool HasStructType(std::type_index type) {
    const TypeInfo* info = TypeRegistry::Find(type);
    return info != nullptr && !info->IsComponent();
}

// The type must be registered, which HasStructType tells, and out must point to an object of that
// type. Only fields named in the data are written; the others keep their values. Reading stops at
// the first bad member, and the fields before it stay changed.
bool ReadStruct(const Value& v, std::type_index type, void* out, ReadContext& ctx) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!v.IsObject())
        return ctx.Fail(v, "expected an object of " + info->GetName() + " fields" + Found(v));
    for (const auto& [key, member] : v.Members()) {
        const FieldInfo* field = info->FindField(key);
        if (field == nullptr)
            return ctx.Fail(member, "unknown field \"" + key + "\" of " + info->GetName());
        if (!field->read(out, member, ctx))
            return false;
    }
    return true;
}

bool FailNoKind(const Value& v, const std::type_info& type, ReadContext& ctx) {
    return ctx.Fail(v, "values of type " + Demangle(type) +
                           " cannot be read from data (no value kind registered)");
}

const void* FindValueKindErased(std::type_index type) {
    return TypeRegistry::FindValueKind(type);
}

// The reader must be a pointer obtained from FindValueKindErased and not null, as the cast back to
// ErasedReader is unchecked. out must point to an object of the type it was looked up for.
bool CallValueKind(const void* reader, const Value& v, void* out, ReadContext& ctx) {
    return (*static_cast<const TypeRegistry::ErasedReader*>(reader))(v, out, ctx);
}

} // namespace engine::detail
