/*
 * Turns listeners written in scene data into calls on components, and back into data. Read checks
 * the fields, resolves the target object and picks the first component whose registered type has a
 * method fitting the argument. It keeps the component, the method's name and the argument, so
 * Invoke goes by name through TypeRegistry at the time of the call. Write produces the fields that
 * Read accepts. Whether the argument is fixed or comes from the event is settled in Read and kept
 * in dynamicArgument.
 */
#include "engine/ui/EventBinding.h"

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "engine/core/ValueWriter.h"

namespace engine {

bool EventBinding::Invoke(const MethodArg& eventArgument) const {
    Component* component = target.Get();
    // A binding that was not filled in, or whose component is gone, reports false instead of
    // calling.
    if (component == nullptr || method.empty()) {
        return false;
    }
    // An event raised without a value passes std::monostate, so the method is then called in its
    // no-argument form even when dynamicArgument is set.
    const MethodArg& arg = dynamicArgument ? eventArgument : argument;
    if (std::holds_alternative<std::monostate>(arg)) {
        return TypeRegistry::InvokeMethod(*component, method);
    }
    return TypeRegistry::InvokeMethod(*component, method, arg);
}

namespace {

/// The argument kinds a data value may be given as, best first.
bool StaticArgument(const Value& v, const TypeInfo& type, const std::string& method, MethodArg& out) {
    // out is written before the method lookup, so it can hold a value even when the result is
    // false. Read gives each component it tries a fresh one.
    if (v.IsBool()) {
        out = v.AsBool();
        return type.FindMethod(method, ArgKind::Bool) != nullptr;
    }
    if (v.IsString()) {
        out = v.AsString();
        return type.FindMethod(method, ArgKind::String) != nullptr;
    }
    if (v.IsNumber()) {
        // A whole number goes to an int method first: 5 becomes int 5, or 5.0f when the type has
        // just a float method. 3000000000 is past the int range, where the cast would be
        // undefined, so it is tried as a float, as is 2.5.
        if (v.IsInteger() && type.FindMethod(method, ArgKind::Int) != nullptr &&
            v.AsNumber() >= -2147483648.0 && v.AsNumber() <= 2147483647.0) {
            out = static_cast<int>(v.AsNumber());
            return true;
        }
        out = static_cast<float>(v.AsNumber());
        return type.FindMethod(method, ArgKind::Float) != nullptr;
    }
    // An array counts just as a pair of numbers; [1, 2, 3] falls through to false.
    if (v.IsArray() && v.Size() == 2 && v[0].IsNumber() && v[1].IsNumber()) {
        out = Vector2(static_cast<float>(v[0].AsNumber()), static_cast<float>(v[1].AsNumber()));
        return type.FindMethod(method, ArgKind::Vector2) != nullptr;
    }
    return false;
}

const char* Taking(ArgKind kind) {
    switch (kind) {
    case ArgKind::None:
        return "taking no argument";
    case ArgKind::Bool:
        return "taking a bool";
    case ArgKind::Int:
        return "taking an int";
    case ArgKind::Float:
        return "taking a float";
    case ArgKind::String:
        return "taking a string";
    case ArgKind::Vector2:
        return "taking two floats";
    }
    return "";
}

// Names the kind for an error message once no method has fitted. It looks at the data alone, so 3
// is reported as an int although a float method would have been accepted too.
ArgKind KindOfData(const Value& v) {
    if (v.IsBool())
        return ArgKind::Bool;
    if (v.IsString())
        return ArgKind::String;
    if (v.IsNumber())
        return v.IsInteger() ? ArgKind::Int : ArgKind::Float;
    if (v.IsArray())
        return ArgKind::Vector2;
    return ArgKind::None;
}

} // namespace

std::optional<Value> EventBinding::Write() const {
    const Component* component = target.Get();
    if (component == nullptr)
        return std::nullopt;
    const Value where = detail::WriteReference(component, detail::RefTarget::Component);
    // Without a path and type there is nothing for Read to resolve later, so no listener is
    // written.
    if (!where.IsObject())
        return std::nullopt;
    Value v = Value::Object();
    v.Set("target", *where.Find("path"));
    v.Set("type", *where.Find("type"));
    v.Set("method", method);
    // A dynamic listener is written without "argument": on an event that has an argument, Read
    // takes that absence as dynamic.
    if (!dynamicArgument) {
        if (const bool* b = std::get_if<bool>(&argument))
            v.Set("argument", *b);
        else if (const int* i = std::get_if<int>(&argument))
            v.Set("argument", *i);
        else if (const float* f = std::get_if<float>(&argument))
            v.Set("argument", detail::ShortestDouble(*f));
        else if (const std::string* s = std::get_if<std::string>(&argument))
            v.Set("argument", *s);
        else if (const Vector2* p = std::get_if<Vector2>(&argument))
            v.Set("argument", *WriteValue(*p));
    }
    return v;
}

bool EventBinding::Read(const Value& v, ArgKind dynamicKind, EventBinding& out, ReadContext& ctx) {
    if (!v.IsObject()) {
        return ctx.Fail(v,
                        std::string("a listener must be an object with \"target\" and \"method\", found ") +
                            v.KindName());
    }
    // Unknown keys are refused rather than skipped, so a misspelling such as "arguments" is
    // reported instead of quietly turning a fixed listener into a dynamic one.
    for (const auto& [key, value] : v.Members()) {
        if (key != "target" && key != "type" && key != "method" && key != "argument") {
            return ctx.Fail(value, "unknown listener field '" + key + "'");
        }
    }
    const Value* targetValue = v.Find("target");
    const Value* methodValue = v.Find("method");
    const Value* typeValue = v.Find("type");
    const Value* argumentValue = v.Find("argument");
    // An explicit null means the same as leaving the key out.
    if (argumentValue != nullptr && argumentValue->IsNull()) {
        argumentValue = nullptr;
    }
    if (targetValue == nullptr || !targetValue->IsString()) {
        return ctx.Fail(targetValue != nullptr ? *targetValue : v,
                        "a listener needs \"target\", an object path");
    }
    if (methodValue == nullptr || !methodValue->IsString() || methodValue->AsString().empty()) {
        return ctx.Fail(methodValue != nullptr ? *methodValue : v,
                        "a listener needs \"method\", a method name");
    }
    if (typeValue != nullptr && !typeValue->IsString()) {
        return ctx.Fail(*typeValue, "\"type\" must be a component type name");
    }
    const std::string& path = targetValue->AsString();
    const std::string& method = methodValue->AsString();
    GameObject* object = ctx.ResolveObject(path);
    if (object == nullptr) {
        return ctx.Fail(*targetValue, "no object \"" + path + "\" for the listener");
    }
    const TypeInfo* wanted = nullptr;
    if (typeValue != nullptr) {
        wanted = TypeRegistry::Find(typeValue->AsString());
        if (wanted == nullptr) {
            return ctx.Fail(*typeValue, "unknown component type \"" + typeValue->AsString() + "\"");
        }
    }

    // If the event gives a bool and the data has no "argument", the method must take a bool; if
    // the event gives nothing, it must take no argument. A fixed argument is matched by
    // StaticArgument instead.
    const bool dynamic = argumentValue == nullptr && dynamicKind != ArgKind::None;
    const ArgKind neededKind = dynamic ? dynamicKind : ArgKind::None;
    bool typeFound = false;
    for (Component* c : object->GetAllComponents()) {
        const TypeInfo* type = TypeRegistry::FindFor(*c);
        // "type" just filters by IsInstance; the method is looked up on the component's own
        // registered type.
        if (type == nullptr || (wanted != nullptr && !wanted->IsInstance(*c))) {
            continue;
        }
        typeFound = true;
        MethodArg arg;
        const bool fits = argumentValue != nullptr ? StaticArgument(*argumentValue, *type, method, arg)
                                                   : type->FindMethod(method, neededKind) != nullptr;
        if (!fits) {
            // Without "type" the search goes on to the next component. With it, the first instance
            // settles the matter and a second one is not tried.
            if (wanted != nullptr) {
                break; // the named type decides
            }
            continue;
        }
        // out is written only here, so a failed Read leaves the caller's binding as it was.
        out.target = c;
        out.method = method;
        out.argument = std::move(arg);
        out.dynamicArgument = dynamic;
        return true;
    }
    const ArgKind shown = argumentValue != nullptr ? KindOfData(*argumentValue) : neededKind;
    // The error points at the target when the named component is missing, and at the method when
    // the component is there but nothing fits.
    if (wanted != nullptr && !typeFound) {
        return ctx.Fail(*targetValue, "\"" + path + "\" has no " + wanted->GetName() + " component");
    }
    if (wanted != nullptr) {
        return ctx.Fail(*methodValue,
                        wanted->GetName() + " has no method \"" + method + "\" " + Taking(shown));
    }
    return ctx.Fail(*methodValue,
                    "no component of \"" + path + "\" has a method \"" + method + "\" " + Taking(shown));
}

} // namespace engine
