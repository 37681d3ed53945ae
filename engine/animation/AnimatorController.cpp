#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

// Controller files (assets/animators/<name>.json):
//
// {
//   "parameters": [ {"name": "Jump", "type": "trigger"}, {"name": "Run", "type": "bool", "default": false} ],
//   "layers": [ {
//     "name": "Base Layer", "ikPass": false, "defaultState": "Idle",
//     "states": [ {"name": "Idle", "clip": "Idle", "length": 1.0, "loop": true, "speed": 1.0, "tag": "",
//                  "events": [ {"time": 0.5, "method": "Step"}, {"time": 0.9, "method": "Say", "int": 2} ]} ],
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

using Json = nlohmann::json;

constexpr std::string_view kAnyStateName = "AnyState";

// Walks the document keeping the path of the node being read, so that an error names its place.
class ControllerReader {
public:
    explicit ControllerReader(const std::string& fileName) : fileName_(fileName) {}

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    void Fail(const std::string& place, const std::string& message) {
        if (error_.empty()) {
            error_ = fileName_ + ": " + (place.empty() ? std::string() : place + ": ") + message;
        }
    }

    // Refuses keys the format does not know: a misspelt key would otherwise be silently ignored.
    bool CheckKeys(const Json& node, const std::string& place, std::initializer_list<std::string_view> known) {
        if (!node.is_object()) {
            Fail(place, "expected an object, found " + TypeName(node));
            return false;
        }
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
                Fail(Join(place, it.key()), "unknown key");
                return false;
            }
        }
        return true;
    }

    bool ReadString(const Json& node, const std::string& place, std::string_view key, std::string& out,
                    bool required) {
        const Json* value = Member(node, place, key, required);
        if (value == nullptr) {
            return !Failed();
        }
        if (!value->is_string()) {
            Fail(Join(place, key), "expected a string, found " + TypeName(*value));
            return false;
        }
        out = value->get<std::string>();
        if (required && out.empty()) {
            Fail(Join(place, key), "must not be empty");
            return false;
        }
        return true;
    }

    bool ReadBool(const Json& node, const std::string& place, std::string_view key, bool& out) {
        const Json* value = Member(node, place, key, false);
        if (value == nullptr) {
            return true;
        }
        if (!value->is_boolean()) {
            Fail(Join(place, key), "expected true or false, found " + TypeName(*value));
            return false;
        }
        out = value->get<bool>();
        return true;
    }

    bool ReadFloat(const Json& node, const std::string& place, std::string_view key, float& out, bool required,
                   bool* present = nullptr) {
        const Json* value = Member(node, place, key, required);
        if (present != nullptr) {
            *present = value != nullptr;
        }
        if (value == nullptr) {
            return !Failed();
        }
        if (!value->is_number()) {
            Fail(Join(place, key), "expected a number, found " + TypeName(*value));
            return false;
        }
        const double number = value->get<double>();
        if (!std::isfinite(number) || std::fabs(number) > 1e30) {
            Fail(Join(place, key), "number out of range");
            return false;
        }
        out = static_cast<float>(number);
        return true;
    }

    bool ReadInt(const Json& node, const std::string& place, std::string_view key, int& out) {
        const Json* value = Member(node, place, key, false);
        if (value == nullptr) {
            return true;
        }
        if (!value->is_number_integer() || value->get<double>() < -2147483648.0 ||
            value->get<double>() > 2147483647.0) {
            Fail(Join(place, key), "expected a whole number, found " + TypeName(*value));
            return false;
        }
        out = static_cast<int>(value->get<long long>());
        return true;
    }

    // An array member; a missing optional one reads as empty.
    const Json* ReadArray(const Json& node, const std::string& place, std::string_view key, bool required) {
        const Json* value = Member(node, place, key, required);
        if (value == nullptr) {
            return nullptr;
        }
        if (!value->is_array()) {
            Fail(Join(place, key), "expected an array, found " + TypeName(*value));
            return nullptr;
        }
        return value;
    }

    static std::string Join(const std::string& place, std::string_view key) {
        return place.empty() ? std::string(key) : place + "." + std::string(key);
    }
    static std::string Index(const std::string& place, std::string_view key, std::size_t i) {
        return Join(place, key) + "[" + std::to_string(i) + "]";
    }

    static std::string TypeName(const Json& value) {
        switch (value.type()) {
            case Json::value_t::null: return "null";
            case Json::value_t::boolean: return "a boolean";
            case Json::value_t::string: return "a string";
            case Json::value_t::array: return "an array";
            case Json::value_t::object: return "an object";
            default: return "a number";
        }
    }

private:
    const Json* Member(const Json& node, const std::string& place, std::string_view key, bool required) {
        auto it = node.find(key);
        if (it == node.end()) {
            if (required) {
                Fail(place, "missing \"" + std::string(key) + "\"");
            }
            return nullptr;
        }
        return &*it;
    }

    const std::string& fileName_;
    std::string error_;
};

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

bool ModeFitsType(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger: return mode == AnimatorConditionMode::If;
        case AnimatorParameterType::Bool:
            return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Float:
            return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
        case AnimatorParameterType::Int:
            return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
    }
    return false;
}

void ReadParameters(ControllerReader& reader, const Json& root, AnimatorController& controller) {
    const Json* list = reader.ReadArray(root, "", "parameters", false);
    if (list == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < list->size() && !reader.Failed(); ++i) {
        const Json& node = (*list)[i];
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
            reader.Fail(ControllerReader::Join(place, "type"),
                        "unknown parameter type \"" + type + "\" (trigger, bool, float or int)");
            return;
        }
        if (controller.FindParameter(parameter.name) >= 0) {
            reader.Fail(ControllerReader::Join(place, "name"), "duplicate parameter \"" + parameter.name + "\"");
            return;
        }
        switch (parameter.type) {
            case AnimatorParameterType::Trigger:
                if (node.contains("default")) {
                    reader.Fail(ControllerReader::Join(place, "default"), "a trigger has no default");
                }
                break;
            case AnimatorParameterType::Bool: reader.ReadBool(node, place, "default", parameter.defaultBool); break;
            case AnimatorParameterType::Float:
                reader.ReadFloat(node, place, "default", parameter.defaultFloat, false);
                break;
            case AnimatorParameterType::Int: reader.ReadInt(node, place, "default", parameter.defaultInt); break;
        }
        controller.parameters.push_back(std::move(parameter));
    }
}

void ReadEvent(ControllerReader& reader, const Json& node, const std::string& place, AnimatorStateData& state) {
    if (!reader.CheckKeys(node, place, {"time", "method", "bool", "int", "float", "string"})) {
        return;
    }
    AnimationEventData event;
    if (!reader.ReadFloat(node, place, "time", event.time, true) ||
        !reader.ReadString(node, place, "method", event.method, true)) {
        return;
    }
    if (event.time < 0.0f || event.time > state.length) {
        reader.Fail(ControllerReader::Join(place, "time"), "must lie within the clip (0 to its length)");
        return;
    }
    int arguments = 0;
    for (std::string_view key : {"bool", "int", "float", "string"}) {
        arguments += node.contains(key) ? 1 : 0;
    }
    if (arguments > 1) {
        reader.Fail(place, "an event takes at most one argument");
        return;
    }
    if (node.contains("bool")) {
        event.argument = AnimationEventArgument::Bool;
        reader.ReadBool(node, place, "bool", event.boolValue);
    } else if (node.contains("int")) {
        event.argument = AnimationEventArgument::Int;
        reader.ReadInt(node, place, "int", event.intValue);
    } else if (node.contains("float")) {
        event.argument = AnimationEventArgument::Float;
        reader.ReadFloat(node, place, "float", event.floatValue, true);
    } else if (node.contains("string")) {
        event.argument = AnimationEventArgument::String;
        reader.ReadString(node, place, "string", event.stringValue, false);
    }
    state.events.push_back(std::move(event));
}

void ReadState(ControllerReader& reader, const Json& node, const std::string& place, AnimatorLayerData& layer) {
    if (!reader.CheckKeys(node, place, {"name", "clip", "length", "loop", "speed", "tag", "events"})) {
        return;
    }
    AnimatorStateData state;
    if (!reader.ReadString(node, place, "name", state.name, true) ||
        !reader.ReadString(node, place, "clip", state.clip, false) ||
        !reader.ReadFloat(node, place, "length", state.length, !state.clip.empty()) ||
        !reader.ReadBool(node, place, "loop", state.loop) ||
        !reader.ReadFloat(node, place, "speed", state.speed, false) ||
        !reader.ReadString(node, place, "tag", state.tag, false)) {
        return;
    }
    if (state.name == kAnyStateName) {
        reader.Fail(ControllerReader::Join(place, "name"), "\"AnyState\" is reserved for transitions");
        return;
    }
    if (layer.FindState(state.name) >= 0) {
        reader.Fail(ControllerReader::Join(place, "name"), "duplicate state \"" + state.name + "\"");
        return;
    }
    if (!(state.length > 0.0f)) {
        reader.Fail(ControllerReader::Join(place, "length"), "must be more than 0 seconds");
        return;
    }
    if (state.speed < 0.0f) {
        reader.Fail(ControllerReader::Join(place, "speed"), "must not be negative");
        return;
    }
    if (const Json* events = reader.ReadArray(node, place, "events", false)) {
        for (std::size_t i = 0; i < events->size() && !reader.Failed(); ++i) {
            ReadEvent(reader, (*events)[i], ControllerReader::Index(place, "events", i), state);
        }
    }
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEventData& a, const AnimationEventData& b) { return a.time < b.time; });
    layer.states.push_back(std::move(state));
}

void ReadCondition(ControllerReader& reader, const Json& node, const std::string& place,
                   const AnimatorController& controller, AnimatorTransitionData& transition) {
    if (!reader.CheckKeys(node, place, {"parameter", "mode", "threshold"})) {
        return;
    }
    std::string parameterName;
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
        reader.Fail(ControllerReader::Join(place, "parameter"), "unknown parameter \"" + parameterName + "\"");
        return;
    }
    if (!ParseConditionMode(modeName, condition.mode)) {
        reader.Fail(ControllerReader::Join(place, "mode"), "unknown mode \"" + modeName + "\"");
        return;
    }
    const AnimatorParameterType type = controller.parameters[static_cast<std::size_t>(condition.parameter)].type;
    if (!ModeFitsType(condition.mode, type)) {
        reader.Fail(ControllerReader::Join(place, "mode"),
                    "mode \"" + modeName + "\" does not fit parameter \"" + parameterName + "\"");
        return;
    }
    const bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    if (numeric && !hasThreshold) {
        reader.Fail(place, "missing \"threshold\"");
        return;
    }
    if (!numeric && hasThreshold) {
        reader.Fail(ControllerReader::Join(place, "threshold"), "only numeric conditions take a threshold");
        return;
    }
    transition.conditions.push_back(condition);
}

void ReadTransition(ControllerReader& reader, const Json& node, const std::string& place,
                    const AnimatorController& controller, AnimatorLayerData& layer) {
    if (!reader.CheckKeys(node, place, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"})) {
        return;
    }
    AnimatorTransitionData transition;
    std::string from;
    std::string to;
    if (!reader.ReadString(node, place, "from", from, true) || !reader.ReadString(node, place, "to", to, true) ||
        !reader.ReadFloat(node, place, "exitTime", transition.exitTime, false, &transition.hasExitTime) ||
        !reader.ReadFloat(node, place, "duration", transition.duration, false) ||
        !reader.ReadBool(node, place, "canTransitionToSelf", transition.canTransitionToSelf)) {
        return;
    }
    if (from != kAnyStateName) {
        transition.from = layer.FindState(from);
        if (transition.from < 0) {
            reader.Fail(ControllerReader::Join(place, "from"), "unknown state \"" + from + "\"");
            return;
        }
    } else if (!transition.hasExitTime) {
        transition.from = AnimatorTransitionData::kAnyState;
    } else {
        reader.Fail(ControllerReader::Join(place, "exitTime"), "a transition from any state has no exit time");
        return;
    }
    transition.to = layer.FindState(to);
    if (transition.to < 0) {
        reader.Fail(ControllerReader::Join(place, "to"), "unknown state \"" + to + "\"");
        return;
    }
    if (transition.hasExitTime && transition.exitTime < 0.0f) {
        reader.Fail(ControllerReader::Join(place, "exitTime"), "must not be negative");
        return;
    }
    if (transition.duration < 0.0f) {
        reader.Fail(ControllerReader::Join(place, "duration"), "must not be negative");
        return;
    }
    if (const Json* conditions = reader.ReadArray(node, place, "conditions", false)) {
        for (std::size_t i = 0; i < conditions->size() && !reader.Failed(); ++i) {
            ReadCondition(reader, (*conditions)[i], ControllerReader::Index(place, "conditions", i), controller,
                          transition);
        }
    }
    if (reader.Failed()) {
        return;
    }
    if (transition.conditions.empty() && !transition.hasExitTime) {
        reader.Fail(place, "a transition needs conditions or an exit time");
        return;
    }
    layer.transitions.push_back(std::move(transition));
}

void ReadLayer(ControllerReader& reader, const Json& node, const std::string& place, AnimatorController& controller) {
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
    for (const AnimatorLayerData& other : controller.layers) {
        if (other.name == layer.name) {
            reader.Fail(ControllerReader::Join(place, "name"), "duplicate layer \"" + layer.name + "\"");
            return;
        }
    }
    const Json* states = reader.ReadArray(node, place, "states", true);
    if (states == nullptr) {
        return;
    }
    if (states->empty()) {
        reader.Fail(ControllerReader::Join(place, "states"), "a layer needs at least one state");
        return;
    }
    for (std::size_t i = 0; i < states->size() && !reader.Failed(); ++i) {
        ReadState(reader, (*states)[i], ControllerReader::Index(place, "states", i), layer);
    }
    if (reader.Failed()) {
        return;
    }
    if (!defaultState.empty()) {
        layer.defaultState = layer.FindState(defaultState);
        if (layer.defaultState < 0) {
            reader.Fail(ControllerReader::Join(place, "defaultState"), "unknown state \"" + defaultState + "\"");
            return;
        }
    }
    if (const Json* transitions = reader.ReadArray(node, place, "transitions", false)) {
        for (std::size_t i = 0; i < transitions->size() && !reader.Failed(); ++i) {
            ReadTransition(reader, (*transitions)[i], ControllerReader::Index(place, "transitions", i), controller,
                           layer);
        }
    }
    // Transitions from any state are tried before a state's own ones; keep file order within each group.
    std::stable_partition(layer.transitions.begin(), layer.transitions.end(), [](const AnimatorTransitionData& t) {
        return t.from == AnimatorTransitionData::kAnyState;
    });
    controller.layers.push_back(std::move(layer));
}

// nlohmann reports a byte offset; a person wants a line and a column.
std::string LineAndColumn(std::string_view text, std::size_t offset) {
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace

int AnimatorLayerData::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& fileName,
                                                              std::string& error) {
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> the reason
        const std::size_t colon = what.find(": ");
        error = fileName + ": " + LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": invalid JSON" +
                (colon == std::string::npos ? std::string() : " (" + what.substr(colon + 2) + ")");
        return nullptr;
    }

    ControllerReader reader(fileName);
    auto controller = std::make_shared<AnimatorController>();
    if (reader.CheckKeys(root, "", {"name", "parameters", "layers"}) &&
        reader.ReadString(root, "", "name", controller->name, false)) {
        ReadParameters(reader, root, *controller);
    }
    if (!reader.Failed()) {
        if (const Json* layers = reader.ReadArray(root, "", "layers", true)) {
            if (layers->empty()) {
                reader.Fail("layers", "a controller needs at least one layer");
            }
            for (std::size_t i = 0; i < layers->size() && !reader.Failed(); ++i) {
                ReadLayer(reader, (*layers)[i], ControllerReader::Index("", "layers", i), *controller);
            }
        }
    }
    if (reader.Failed()) {
        error = reader.Error();
        return nullptr;
    }
    error.clear();
    return controller;
}

} // namespace engine
