#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Value.h"

namespace engine {

class Component;
class ReadContext;
class Value;

/// A listener written in scene data: a method of a component, by name, with a static argument
/// (or none), or taking the event's own argument:
///   {"target": "Canvas/PawButton", "type": "ActionButton", "method": "Act"}
///   {"target": "Player", "type": "UICanvasControllerInput", "method": "VirtualJumpInput", "argument": true}
/// "type" may be left out: the first component of the target with such a method is taken.
struct EventBinding {
    Ref<Component> target;
    std::string method;
    /// std::monostate: no static argument.
    MethodArg argument;
    /// Takes the event's argument instead of a static one.
    bool dynamicArgument = false;

    /// Calls the method; false when the target is gone or has no such method any more.
    bool Invoke(const MethodArg& eventArgument = {}) const;

    /// Reads one listener. `dynamicKind` is the event's argument kind (ArgKind::None for an event
    /// without one): a listener without "argument" of such an event takes that argument.
    static bool Read(const Value& v, ArgKind dynamicKind, EventBinding& out, ReadContext& ctx);
    /// The listener in the form Read reads; nothing when its target is gone.
    std::optional<Value> Write() const;
};

} // namespace engine
