/*
 * Turns the JSON text of a controller file into an AnimatorController, checking it strictly on the
 * way. LoadFile reads the text and Parse drives the work: parameters first, then each layer, and
 * within a layer its states before its transitions, because conditions and transitions store
 * indices found by name in what was read earlier. One ControllerReader is handed through all the
 * Read functions and holds the first error. Those functions return nothing, so callers test
 * Failed() to learn whether to go on. A half-filled controller may exist after a failure, but
 * Parse drops it and returns nullptr with the error text.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>

#include "engine/core/TypeRegistry.h"
#include "engine/core/DataFile.h"
#include "engine/core/Assets.h"
#include "engine/core/Value.h"

// Controller files (assets/animators/<name>.json):
//
// {
//   "parameters": [ {"name": "Jump", "type": "trigger"}, {"name": "Run", "type": "bool", "default": false} ],
//   "layers": [ {
//     "name": "Base Layer", "ikPass": false, "defaultState": "Idle",
//     "states": [ {"name": "Idle", "clip": "Idle", "length": 1.0, "loop": true, "speed": 1.0, "tag": "",
//                  "events": [ {"time": 0.5, "method": "Step"}, {"time": 0.9, "method": "Say", "int": 2} ]}
//                  ],
//     "transitions": [ {"from": "AnyState", "to": "Jump", "conditions": [ {"parameter": "Jump"} ],
//                       "duration": 0.1, "canTransitionToSelf": true},
//                      {"from": "Jump", "to": "Idle", "exitTime": 0.9, "duration": 0.2} ]
//   } ]
// }
//
// Every key but the names is optional. A transition with "exitTime" waits for that normalised time of
// its source; its conditions (if any) must hold too. Condition modes: "if" (trigger or bool set, the
// default), "ifNot", "greater", "less", "equals", "notEqual" (numbers, with "threshold"). An event's
// argument is one of the keys "bool", "int", "float", "string".

namespace engine {

namespace {

// Works in "from" alone. ReadState refuses a state with this name, so a transition that gives it
// as "to" finds no such state and fails as unknown.
constexpr std::string_view kAnyStateName = "AnyState";

// Walks the document keeping the path of the node being read, so that an error names its place:
// "<file>:<line>:<column>: layers[0].states[2].length: must be more than 0 seconds".
class ControllerReader {
public:
    // Keeps a reference to the name, not a copy, so the string passed in must outlive the reader.
    explicit ControllerReader(const std::string& fileName) : fileName_(fileName) {}

    // An empty message means no failure. That is reliable because Fail always adds at least ": "
    // to what it stores.
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    // Records a failure and returns false, so a reading method can report and leave in one
    // statement. Only the first call has an effect; later ones, often consequences of the first,
    // can't replace the message. A position is added when the node has a line above 0, and the
    // place is left out when empty, as for a fault in the document as a whole.
    bool Fail(const Value& at, const std::string& place, const std::string& message) {
        if (error_.empty()) {
            error_ = fileName_;
            if (at.line > 0) {
                error_ += ":" + std::to_string(at.line) + ":" + std::to_string(at.column);
            }
            error_ += ": " + (place.empty() ? std::string() : place + ": ") + message;
        }
        return false;
    }

    // The member `key` is at fault (or the object itself when the member is missing).
    bool FailKey(const Value& node, const std::string& place, std::string_view key,
                 const std::string& message) {
        // A missing member has no position of its own, so the enclosing object's line and column
        // are used, while the path still ends in the key. A state without "length" that needs one
        // would be reported at its opening object.
        const Value* member = node.Find(key);
        return Fail(member != nullptr ? *member : node, Join(place, key), message);
    }

    // Refuses keys the format does not know: a misspelt key would otherwise be silently ignored.
    bool CheckKeys(const Value& node, const std::string& place,
                   std::initializer_list<std::string_view> known) {
        // This is also the type check for the node itself: callers run CheckKeys first, so the
        // member lookups that follow work on an object.
        if (!node.IsObject()) {
            return Fail(node, place, "expected an object, found " + KindName(node));
        }
        for (const auto& [key, value] : node.Members()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                return Fail(value, Join(place, key), "unknown key");
            }
        }
        return true;
    }

    // Leaves `out` untouched when an optional member is absent, so the value the caller put there
    // beforehand acts as the default. An empty string is refused only for required members; an
    // optional one may be "" and then looks the same to the caller as an absent one.
    bool ReadString(const Value& node, const std::string& place, std::string_view key, std::string& out,
                    bool required) {
        const Value* value = Member(node, place, key, required);
        // Two cases meet here: a required member is missing, in which case Member has already
        // recorded the failure, or an optional one is absent, which is fine. Failed() tells them
        // apart.
        if (value == nullptr) {
            return !Failed();
        }
        if (!value->IsString()) {
            return Fail(*value, Join(place, key), "expected a string, found " + KindName(*value));
        }
        out = value->AsString();
        if (required && out.empty()) {
            return Fail(*value, Join(place, key), "must not be empty");
        }
        return true;
    }

    // Absence is never an error here, and `out` then keeps its earlier value.
    bool ReadBool(const Value& node, const std::string& place, std::string_view key, bool& out) {
        const Value* value = Member(node, place, key, false);
        if (value == nullptr) {
            return true;
        }
        if (!value->IsBool()) {
            return Fail(*value, Join(place, key), "expected true or false, found " + KindName(*value));
        }
        out = value->AsBool();
        return true;
    }

    // `present`, when given, reports whether the key exists, which the value alone can't show: an
    // "exitTime" of 0 and no "exitTime" both leave 0 in the field. It is set before the type
    // check, so it may be true even though the read fails.
    bool ReadFloat(const Value& node, const std::string& place, std::string_view key, float& out,
                   bool required, bool* present = nullptr) {
        const Value* value = Member(node, place, key, required);
        if (present != nullptr) {
            *present = value != nullptr;
        }
        if (value == nullptr) {
            return !Failed();
        }
        if (!value->IsNumber()) {
            return Fail(*value, Join(place, key), "expected a number, found " + KindName(*value));
        }
        const double number = value->AsNumber();
        // The document holds doubles while the field is a float. The limit of 1e30 lies well
        // inside float's range (about 3.4e38), so the cast below can't overflow to infinity.
        if (!std::isfinite(number) || std::fabs(number) > 1e30) {
            return Fail(*value, Join(place, key), "number out of range");
        }
        out = static_cast<float>(number);
        return true;
    }

    bool ReadInt(const Value& node, const std::string& place, std::string_view key, int& out) {
        const Value* value = Member(node, place, key, false);
        if (value == nullptr) {
            return true;
        }
        // The range has to be tested before the cast, since converting a double that doesn't fit
        // in an int is undefined behaviour. Both limits are exactly representable as doubles, so
        // the comparison is exact.
        if (!value->IsNumber() || !value->IsInteger() || value->AsNumber() < -2147483648.0 ||
            value->AsNumber() > 2147483647.0) {
            return Fail(*value, Join(place, key), "expected a whole number, found " + KindName(*value));
        }
        out = static_cast<int>(value->AsNumber());
        return true;
    }

    // An array member; nullptr when it is missing (a failure only when required) or not an array.
    const Value* ReadArray(const Value& node, const std::string& place, std::string_view key, bool required) {
        const Value* value = Member(node, place, key, required);
        if (value == nullptr) {
            return nullptr;
        }
        if (!value->IsArray()) {
            Fail(*value, Join(place, key), "expected an array, found " + KindName(*value));
            return nullptr;
        }
        return value;
    }

    // Builds paths such as "layers[0].name" from "layers[0]" and "name". An empty place stands for
    // the root, where the key appears without a leading dot.
    static std::string Join(const std::string& place, std::string_view key) {
        return place.empty() ? std::string(key) : place + "." + std::string(key);
    }
    // Gives the path of one array element: place "layers[0]", key "states" and i = 2 make
    // "layers[0].states[2]". Indices count from 0.
    static std::string Index(const std::string& place, std::string_view key, std::size_t i) {
        return Join(place, key) + "[" + std::to_string(i) + "]";
    }

    // Wording for the "found ..." half of type errors, article included, so it can be put straight
    // into a sentence.
    static std::string KindName(const Value& value) {
        switch (value.GetKind()) {
        case Value::Kind::Null:
            return "null";
        case Value::Kind::Bool:
            return "a boolean";
        case Value::Kind::Number:
            return value.IsInteger() ? "a whole number" : "a number";
        case Value::Kind::String:
            return "a string";
        case Value::Kind::Array:
            return "an array";
        case Value::Kind::Object:
            return "an object";
        }
        return "?";
    }

private:
    // The common lookup behind the Read methods. A missing required member is reported against the
    // object that should hold it, with the object's path and the key in the message.
    const Value* Member(const Value& node, const std::string& place, std::string_view key, bool required) {
        const Value* value = node.Find(key);
        if (value == nullptr && required) {
            Fail(node, place, "missing \"" + std::string(key) + "\"");
        }
        return value;
    }

    // Refers to the caller's string; see the constructor.
    const std::string& fileName_;
    std::string error_;
};

bool HasKey(const Value& node, std::string_view key) {
    return node.Find(key) != nullptr;
}

// Matching is exact and case-sensitive, so "Bool" is not accepted. `out` is left alone when
// nothing matches, and the caller reports the error because it knows the node and path.
bool ParseParameterType(std::string_view text, AnimatorParameterType& out) {
    static constexpr std::pair<std::string_view, AnimatorParameterType> kTypes[] = {
        {"trigger", AnimatorParameterType::Trigger},
        {"bool", AnimatorParameterType::Bool},
        {"float", AnimatorParameterType::Float},
        {"int", AnimatorParameterType::Int},
    };
    for (const auto& [name, type] : kTypes) {
        if (name == text) {
            out = type;
            return true;
        }
    }
    return false;
}

bool ParseConditionMode(std::string_view text, AnimatorConditionMode& out) {
    static constexpr std::pair<std::string_view, AnimatorConditionMode> kModes[] = {
        {"if", AnimatorConditionMode::If},           {"ifNot", AnimatorConditionMode::IfNot},
        {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
        {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual},
    };
    for (const auto& [name, mode] : kModes) {
        if (name == text) {
            out = mode;
            return true;
        }
    }
    return false;
}

// Decides which modes make sense for a parameter type. A trigger can only be tested for being set;
// a bool can be tested both ways. Floats get just "greater" and "less", without equality, while
// ints take all four numeric modes. So "equals" on a float parameter is refused, and "if", the
// default mode, is refused on any number, which means numeric conditions must spell out their
// mode.
bool ModeFitsType(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Trigger:
        return mode == AnimatorConditionMode::If;
    case AnimatorParameterType::Bool:
        return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
    case AnimatorParameterType::Float:
        return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
    case AnimatorParameterType::Int:
        return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
    }
    return false;
}

// Fills controller.parameters in file order. That order matters, as conditions later refer to a
// parameter by its index in this vector. A file without "parameters" is valid and leaves the
// vector empty.
void ReadParameters(ControllerReader& reader, const Value& root, AnimatorController& controller) {
    const Value* list = reader.ReadArray(root, "", "parameters", false);
    if (list == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < list->Size() && !reader.Failed(); ++i) {
        const Value& node = (*list)[i];
        const std::string place = ControllerReader::Index("", "parameters", i);
        if (!reader.CheckKeys(node, place, {"name", "type", "default"})) {
            return;
        }
        AnimatorParameter parameter;
        std::string type;
        if (!reader.ReadString(node, place, "name", parameter.name, true) ||
            !reader.ReadString(node, place, "type", type, true)) {
            return;
        }
        if (!ParseParameterType(type, parameter.type)) {
            reader.FailKey(node, place, "type",
                           "unknown parameter type \"" + type + "\" (trigger, bool, float or int)");
            return;
        }
        // Names must be unique because FindParameter returns the first match; a second parameter
        // of the same name could never be reached by name.
        if (controller.FindParameter(parameter.name) >= 0) {
            reader.FailKey(node, place, "name", "duplicate parameter \"" + parameter.name + "\"");
            return;
        }
        // The type must be known before "default" is read, since it decides which kind of value is
        // legal and which of the default fields receives it. The other default fields keep their
        // initial values.
        switch (parameter.type) {
        case AnimatorParameterType::Trigger:
            if (HasKey(node, "default")) {
                reader.FailKey(node, place, "default", "a trigger has no default");
            }
            break;
        case AnimatorParameterType::Bool:
            reader.ReadBool(node, place, "default", parameter.defaultBool);
            break;
        case AnimatorParameterType::Float:
            reader.ReadFloat(node, place, "default", parameter.defaultFloat, false);
            break;
        case AnimatorParameterType::Int:
            reader.ReadInt(node, place, "default", parameter.defaultInt);
            break;
        }
        // Also reached when the default was invalid. The entry does no harm then: the loop stops
        // on Failed() and Parse discards the controller.
        controller.parameters.push_back(std::move(parameter));
    }
}

// Appends one event to the state. The state's length must already be read and validated, because
// the event time is checked against it.
void ReadEvent(ControllerReader& reader, const Value& node, const std::string& place,
               AnimatorStateData& state) {
    if (!reader.CheckKeys(node, place, {"time", "method", "bool", "int", "float", "string"})) {
        return;
    }
    AnimationEventData event;
    if (!reader.ReadFloat(node, place, "time", event.time, true) ||
        !reader.ReadString(node, place, "method", event.method, true)) {
        return;
    }
    // Both ends are allowed, so in a clip of 1.0 seconds an event may sit at exactly 0 or exactly
    // 1.0, while 1.1 is refused. The time is in seconds of the clip, not normalised like a
    // transition's exit time.
    if (event.time < 0.0f || event.time > state.length) {
        reader.FailKey(node, place, "time", "must lie within the clip (0 to its length)");
        return;
    }
    // Counts keys by presence, not by value: {"bool": false} is one argument, and {"int": 0,
    // "string": ""} is two and fails. With no such key the event keeps the argument kind None.
    int arguments = 0;
    for (std::string_view key : {"bool", "int", "float", "string"}) {
        arguments += HasKey(node, key) ? 1 : 0;
    }
    if (arguments > 1) {
        reader.Fail(node, place, "an event takes at most one argument");
        return;
    }
    if (HasKey(node, "bool")) {
        event.argument = AnimationEventArgument::Bool;
        reader.ReadBool(node, place, "bool", event.boolValue);
    } else if (HasKey(node, "int")) {
        event.argument = AnimationEventArgument::Int;
        reader.ReadInt(node, place, "int", event.intValue);
    } else if (HasKey(node, "float")) {
        event.argument = AnimationEventArgument::Float;
        reader.ReadFloat(node, place, "float", event.floatValue, true);
    } else if (HasKey(node, "string")) {
        event.argument = AnimationEventArgument::String;
        reader.ReadString(node, place, "string", event.stringValue, false);
    }
    state.events.push_back(std::move(event));
}

// Reads one state and appends it to the layer. Its position in layer.states becomes the index that
// transitions and the default state use, so the vector must not be reordered afterwards.
void ReadState(ControllerReader& reader, const Value& node, const std::string& place,
               AnimatorLayerData& layer) {
    if (!reader.CheckKeys(node, place, {"name", "clip", "length", "loop", "speed", "tag", "events"})) {
        return;
    }
    AnimatorStateData state;
    // The order of these reads matters: "clip" comes before "length" because a length is required
    // only when a clip is named. {"name": "Wait"} alone is valid and keeps the default length of 1
    // second, whereas {"name": "Run", "clip": "Run"} fails for want of "length". The || chain
    // guarantees left-to-right evaluation and stops at the first failure.
    if (!reader.ReadString(node, place, "name", state.name, true) ||
        !reader.ReadString(node, place, "clip", state.clip, false) ||
        !reader.ReadFloat(node, place, "length", state.length, !state.clip.empty()) ||
        !reader.ReadBool(node, place, "loop", state.loop) ||
        !reader.ReadFloat(node, place, "speed", state.speed, false) ||
        !reader.ReadString(node, place, "tag", state.tag, false)) {
        return;
    }
    if (state.name == kAnyStateName) {
        reader.FailKey(node, place, "name", "\"AnyState\" is reserved for transitions");
        return;
    }
    if (layer.FindState(state.name) >= 0) {
        reader.FailKey(node, place, "name", "duplicate state \"" + state.name + "\"");
        return;
    }
    // Tested after conversion to float, so a positive number too small for a float, which becomes
    // 0, is refused as well. Written as a negated comparison, it would reject NaN too.
    if (!(state.length > 0.0f)) {
        reader.FailKey(node, place, "length", "must be more than 0 seconds");
        return;
    }
    // Zero is allowed, so a state may stand still; only playing backwards is ruled out.
    if (state.speed < 0.0f) {
        reader.FailKey(node, place, "speed", "must not be negative");
        return;
    }
    if (const Value* events = reader.ReadArray(node, place, "events", false)) {
        for (std::size_t i = 0; i < events->Size() && !reader.Failed(); ++i) {
            ReadEvent(reader, (*events)[i], ControllerReader::Index(place, "events", i), state);
        }
    }
    // The file may list events in any order, but the stored list is promised to be sorted by time.
    // The stable sort keeps file order for equal times: events at 0.9, 0.5 (A) and 0.5 (B) end up
    // as A, B, 0.9.
    std::stable_sort(
        state.events.begin(), state.events.end(),
        [](const AnimationEventData& a, const AnimationEventData& b) { return a.time < b.time; });
    layer.states.push_back(std::move(state));
}

// Resolves one condition against the controller's parameters and appends it to the transition. The
// parameters must be complete by now, since the condition keeps an index instead of the name.
void ReadCondition(ControllerReader& reader, const Value& node, const std::string& place,
                   const AnimatorController& controller, AnimatorTransitionData& transition) {
    if (!reader.CheckKeys(node, place, {"parameter", "mode", "threshold"})) {
        return;
    }
    std::string parameterName;
    // Acts as the default: ReadString leaves it in place when "mode" is absent, so {"parameter":
    // "Jump"} means that Jump is set.
    std::string modeName = "if";
    AnimatorCondition condition;
    bool hasThreshold = false;
    if (!reader.ReadString(node, place, "parameter", parameterName, true) ||
        !reader.ReadString(node, place, "mode", modeName, false) ||
        !reader.ReadFloat(node, place, "threshold", condition.threshold, false, &hasThreshold)) {
        return;
    }
    condition.parameter = controller.FindParameter(parameterName);
    if (condition.parameter < 0) {
        reader.FailKey(node, place, "parameter", "unknown parameter \"" + parameterName + "\"");
        return;
    }
    if (!ParseConditionMode(modeName, condition.mode)) {
        reader.FailKey(node, place, "mode", "unknown mode \"" + modeName + "\"");
        return;
    }
    // Safe to index only after the check for a negative result above.
    const AnimatorParameterType type =
        controller.parameters[static_cast<std::size_t>(condition.parameter)].type;
    if (!ModeFitsType(condition.mode, type)) {
        reader.FailKey(node, place, "mode",
                       "mode \"" + modeName + "\" does not fit parameter \"" + parameterName + "\"");
        return;
    }
    // A threshold is tied to the type in both directions: numbers must have one, even if it is 0,
    // and triggers and bools must not. hasThreshold is needed because a missing threshold and a
    // written 0 store the same value.
    const bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    if (numeric && !hasThreshold) {
        reader.Fail(node, place, "missing \"threshold\"");
        return;
    }
    if (!numeric && hasThreshold) {
        reader.FailKey(node, place, "threshold", "only numeric conditions take a threshold");
        return;
    }
    transition.conditions.push_back(condition);
}

// Appends one transition with its state names replaced by indices into layer.states. All states of
// the layer have been read by then, so a transition may name any of them regardless of their order
// in the file.
void ReadTransition(ControllerReader& reader, const Value& node, const std::string& place,
                    const AnimatorController& controller, AnimatorLayerData& layer) {
    if (!reader.CheckKeys(node, place,
                          {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"})) {
        return;
    }
    AnimatorTransitionData transition;
    std::string from;
    std::string to;
    if (!reader.ReadString(node, place, "from", from, true) ||
        !reader.ReadString(node, place, "to", to, true) ||
        !reader.ReadFloat(node, place, "exitTime", transition.exitTime, false, &transition.hasExitTime) ||
        !reader.ReadFloat(node, place, "duration", transition.duration, false) ||
        !reader.ReadBool(node, place, "canTransitionToSelf", transition.canTransitionToSelf)) {
        return;
    }
    // kAnyState and FindState's "absent" result are both -1. The two must be kept apart here: an
    // unknown name has to fail before it is stored, or a misspelt source would turn into a
    // transition from any state.
    if (from != kAnyStateName) {
        transition.from = layer.FindState(from);
        if (transition.from < 0) {
            reader.FailKey(node, place, "from", "unknown state \"" + from + "\"");
            return;
        }
    } else if (!transition.hasExitTime) {
        transition.from = AnimatorTransitionData::kAnyState;
    } else {
        reader.FailKey(node, place, "exitTime", "a transition from any state has no exit time");
        return;
    }
    transition.to = layer.FindState(to);
    if (transition.to < 0) {
        reader.FailKey(node, place, "to", "unknown state \"" + to + "\"");
        return;
    }
    if (transition.hasExitTime && transition.exitTime < 0.0f) {
        reader.FailKey(node, place, "exitTime", "must not be negative");
        return;
    }
    if (transition.duration < 0.0f) {
        reader.FailKey(node, place, "duration", "must not be negative");
        return;
    }
    if (const Value* conditions = reader.ReadArray(node, place, "conditions", false)) {
        for (std::size_t i = 0; i < conditions->Size() && !reader.Failed(); ++i) {
            ReadCondition(reader, (*conditions)[i], ControllerReader::Index(place, "conditions", i),
                          controller, transition);
        }
    }
    // A condition that failed was not appended, so the list may be empty for that reason alone.
    // Leaving here keeps the next check to transitions that really were written without
    // conditions.
    if (reader.Failed()) {
        return;
    }
    // Without either there would be nothing to say when the transition starts. An exit time of 0
    // is enough, because presence counts and not the value.
    if (transition.conditions.empty() && !transition.hasExitTime) {
        reader.Fail(node, place, "a transition needs conditions or an exit time");
        return;
    }
    layer.transitions.push_back(std::move(transition));
}

// Builds the layer in a local object and moves it into the controller only at the end, so a layer
// that fails is never added. The order inside is fixed: states, then the default state, then
// transitions, as the last two look up state names.
void ReadLayer(ControllerReader& reader, const Value& node, const std::string& place,
               AnimatorController& controller) {
    if (!reader.CheckKeys(node, place, {"name", "ikPass", "defaultState", "states", "transitions"})) {
        return;
    }
    AnimatorLayerData layer;
    std::string defaultState;
    if (!reader.ReadString(node, place, "name", layer.name, true) ||
        !reader.ReadBool(node, place, "ikPass", layer.ikPass) ||
        !reader.ReadString(node, place, "defaultState", defaultState, false)) {
        return;
    }
    // The controller holds the layers accepted so far, so of two layers with the same name the
    // error points at the later one.
    for (const AnimatorLayerData& other : controller.layers) {
        if (other.name == layer.name) {
            reader.FailKey(node, place, "name", "duplicate layer \"" + layer.name + "\"");
            return;
        }
    }
    const Value* states = reader.ReadArray(node, place, "states", true);
    if (states == nullptr) {
        return;
    }
    if (states->Size() == 0) {
        reader.FailKey(node, place, "states", "a layer needs at least one state");
        return;
    }
    for (std::size_t i = 0; i < states->Size() && !reader.Failed(); ++i) {
        ReadState(reader, (*states)[i], ControllerReader::Index(place, "states", i), layer);
    }
    if (reader.Failed()) {
        return;
    }
    // When "defaultState" is absent or empty, the index stays 0, the first state in the file. The
    // check above for at least one state is what makes that index valid.
    if (!defaultState.empty()) {
        layer.defaultState = layer.FindState(defaultState);
        if (layer.defaultState < 0) {
            reader.FailKey(node, place, "defaultState", "unknown state \"" + defaultState + "\"");
            return;
        }
    }
    if (const Value* transitions = reader.ReadArray(node, place, "transitions", false)) {
        for (std::size_t i = 0; i < transitions->Size() && !reader.Failed(); ++i) {
            ReadTransition(reader, (*transitions)[i], ControllerReader::Index(place, "transitions", i),
                           controller, layer);
        }
    }
    // Transitions from any state are tried before a state's own ones; keep file order within each group.
    std::stable_partition(
        layer.transitions.begin(), layer.transitions.end(),
        [](const AnimatorTransitionData& t) { return t.from == AnimatorTransitionData::kAnyState; });
    controller.layers.push_back(std::move(layer));
}

} // namespace

// A linear search by exact name that returns the first match. While a layer is being read it sees
// only the states added so far, which is how ReadState detects duplicates.
int AnimatorLayerData::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Works like FindState, including during loading: ReadParameters calls it before adding each entry
// to catch a repeated name.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<AnimatorController>
AnimatorController::Parse(std::string_view text, const std::string& fileName, std::string& error) {
    DataFile file;
    if (!file.Parse(text, fileName)) {
        const ReadContext::Failure& failure = file.GetFailure();
        Value at;
        at.line = failure.line;
        at.column = failure.column;
        ControllerReader reader(fileName);
        reader.Fail(at, "", "invalid JSON: " + failure.message);
        error = reader.Error();
        return nullptr;
    }
    const Value& root = file.GetRoot();

    ControllerReader reader(fileName);
    auto controller = std::make_shared<AnimatorController>();
    // The root's "name" is optional here; Parse leaves it empty and LoadFile supplies a
    // substitute.
    if (reader.CheckKeys(root, "", {"name", "parameters", "layers"}) &&
        reader.ReadString(root, "", "name", controller->name, false)) {
        ReadParameters(reader, root, *controller);
    }
    // Layers are read only if the parameters were sound, since conditions would otherwise be
    // checked against an incomplete list.
    if (!reader.Failed()) {
        if (const Value* layers = reader.ReadArray(root, "", "layers", true)) {
            if (layers->Size() == 0) {
                reader.FailKey(root, "", "layers", "a controller needs at least one layer");
            }
            for (std::size_t i = 0; i < layers->Size() && !reader.Failed(); ++i) {
                ReadLayer(reader, (*layers)[i], ControllerReader::Index("", "layers", i), *controller);
            }
        }
    }
    if (reader.Failed()) {
        error = reader.Error();
        return nullptr;
    }
    // Clears a message left over from an earlier use of the same string, so that success always
    // comes with an empty error.
    error.clear();
    return controller;
}

// The name carries its folder and no extension: "animators/granny" with assets directory "assets"
// reads "assets/animators/granny.json". Errors show "animators/granny.json", without the assets
// directory. Failure to read the text and failure to parse it are both reported as nullptr plus a
// message.
std::shared_ptr<AnimatorController>
AnimatorController::LoadFile(const std::string& name, const std::string& assetsDir, std::string& error) {
    const std::string fileName = name + ".json";
    std::string text;
    std::string what;
    if (!DataFile::ReadText(assetsDir + "/" + fileName, text, what)) {
        error = fileName + ": " + what;
        return nullptr;
    }
    std::shared_ptr<AnimatorController> controller = Parse(text, fileName, error);
    // Parse may have returned nullptr, so the pointer is tested first. The substitute is the part
    // after the last slash: "animators/granny" gives "granny", and a name without a slash is used
    // whole.
    if (controller && controller->name.empty()) {
        const std::size_t slash = name.find_last_of('/');
        controller->name = slash == std::string::npos ? name : name.substr(slash + 1);
    }
    return controller;
}

// Ties the "animators" folder to LoadFile, so controllers are loaded through Assets and no other
// code in this file has to call the loader.
CATGAME_REGISTER_SETUP() {
    Assets::RegisterLoader<AnimatorController>("animators", &AnimatorController::LoadFile);
}

} // namespace engine
