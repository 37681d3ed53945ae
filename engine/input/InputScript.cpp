#include "engine/input/InputScript.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kFormat = "catgame-input";
constexpr int kVersion = 1;

/// Reads one event object; every message names its place ("events[3]: ...").
class EventReader {
public:
    EventReader(const Json& event, std::string eventPlace, std::vector<InputScript::Entry>& into)
        : obj(event), place(std::move(eventPlace)), out(into) {}

    bool Read(std::string& error) {
        if (!obj.is_object()) {
            return Fail(error, "an event must be an object");
        }
        std::optional<int> frame = Int("frame", 0, error, true);
        if (!frame) {
            return false;
        }
        const Json* typeValue = Find("type");
        if (typeValue == nullptr || !typeValue->is_string()) {
            return Fail(error, "'type' must be a string");
        }
        const std::string type = typeValue->get<std::string>();
        int f = *frame;
        if (type == "touchDown" || type == "touchMove") {
            return Keys({"finger", "position"}, error) && Finger(error, finger) &&
                   Position("position", error, pos) &&
                   Add(f, type == "touchDown" ? InputEvent::FingerDown(finger, pos)
                                              : InputEvent::FingerMove(finger, pos));
        }
        if (type == "touchUp") {
            return Keys({"finger", "position"}, error) && Finger(error, finger) && Up(f, finger, error);
        }
        if (type == "touchCancel") {
            return Keys({"finger"}, error) && Finger(error, finger) &&
                   Add(f, InputEvent::FingerCancel(finger));
        }
        if (type == "pointerDown" || type == "pointerMove") {
            return Keys({"position"}, error) && Position("position", error, pos) &&
                   Add(f, type == "pointerDown" ? InputEvent::FingerDown(kMouseFingerId, pos)
                                                : InputEvent::FingerMove(kMouseFingerId, pos));
        }
        if (type == "pointerUp") {
            return Keys({"position"}, error) && Up(f, kMouseFingerId, error);
        }
        if (type == "keyDown" || type == "keyUp" || type == "key") {
            if (!Keys({"key", "frames"}, error) || !Key(error)) {
                return false;
            }
            if (type != "key") {
                return !Find("frames") ? Add(f, type == "keyDown" ? InputEvent::KeyDown(keyCode)
                                                                  : InputEvent::KeyUp(keyCode))
                                       : Fail(error, "'frames' belongs to \"key\" events only");
            }
            std::optional<int> frames = Int("frames", 1, error, false);
            return frames && Add(f, InputEvent::KeyDown(keyCode)) &&
                   Add(f + *frames, InputEvent::KeyUp(keyCode));
        }
        if (type == "tap") {
            if (!Keys({"finger", "position", "frames"}, error) || !OptionalFinger(error) ||
                !Position("position", error, pos)) {
                return false;
            }
            std::optional<int> frames = Int("frames", 1, error, false);
            return frames && Add(f, InputEvent::FingerDown(finger, pos)) &&
                   Add(f + *frames, InputEvent::FingerUp(finger, pos));
        }
        if (type == "drag") {
            return Keys({"finger", "path", "framesPerPoint", "hold", "release"}, error) &&
                   OptionalFinger(error) && Drag(f, error);
        }
        return Fail(error, "unknown event type \"" + type + "\"");
    }

private:
    bool Fail(std::string& error, const std::string& message) {
        error = place + ": " + message;
        return false;
    }
    const Json* Find(const char* key) const {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }
    bool Keys(std::initializer_list<std::string_view> allowed, std::string& error) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            const std::string& k = it.key();
            if (k == "frame" || k == "type" || k == "comment") {
                continue;
            }
            if (std::find(allowed.begin(), allowed.end(), k) == allowed.end()) {
                return Fail(error, "unknown field '" + k + "' for a \"" + obj["type"].get<std::string>() +
                                       "\" event");
            }
        }
        return true;
    }
    std::optional<int> Int(const char* key, int minimum, std::string& error, bool required) {
        const Json* v = Find(key);
        if (v == nullptr) {
            if (required) {
                Fail(error, std::string("'") + key + "' is missing");
                return std::nullopt;
            }
            return minimum;
        }
        if (!v->is_number_integer() || v->get<long long>() < minimum || v->get<long long>() > 100000000) {
            Fail(error,
                 std::string("'") + key + "' must be a whole number of at least " + std::to_string(minimum));
            return std::nullopt;
        }
        return static_cast<int>(v->get<long long>());
    }
    bool Finger(std::string& error, int& into) {
        std::optional<int> id = Int("finger", 0, error, true);
        if (id) {
            into = *id;
        }
        return id.has_value();
    }
    bool OptionalFinger(std::string& error) {
        finger = kMouseFingerId;
        return Find("finger") == nullptr || Finger(error, finger);
    }
    bool Point(const Json& v, Vector2& into) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            return false;
        }
        const double x = v[0].get<double>();
        const double y = v[1].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1e7 || std::abs(y) > 1e7) {
            return false;
        }
        into = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    bool Position(const char* key, std::string& error, Vector2& into) {
        const Json* v = Find(key);
        if (v == nullptr) {
            return Fail(error, std::string("'") + key + "' is missing");
        }
        return Point(*v, into) ||
               Fail(error, std::string("'") + key + "' must be [x, y], two numbers in pixels");
    }
    bool Up(int f, int id, std::string& error) {
        if (Find("position") == nullptr) {
            return Add(f, InputEvent::FingerUp(id));
        }
        return Position("position", error, pos) && Add(f, InputEvent::FingerUp(id, pos));
    }
    bool Key(std::string& error) {
        const Json* v = Find("key");
        if (v == nullptr || !v->is_string()) {
            return Fail(error, "'key' must be a key name such as \"R\" or \"Space\"");
        }
        std::optional<KeyCode> k = KeyCodeFromName(v->get<std::string>());
        if (!k) {
            return Fail(error, "unknown key \"" + v->get<std::string>() + "\"");
        }
        keyCode = *k;
        return true;
    }
    bool Drag(int f, std::string& error) {
        const Json* path = Find("path");
        if (path == nullptr || !path->is_array() || path->empty()) {
            return Fail(error, "'path' must be a list of at least one [x, y] point");
        }
        std::vector<Vector2> points;
        for (std::size_t i = 0; i < path->size(); ++i) {
            Vector2 p;
            if (!Point((*path)[i], p)) {
                return Fail(error, "path[" + std::to_string(i) + "] must be [x, y], two numbers in pixels");
            }
            points.push_back(p);
        }
        std::optional<int> perPoint = Int("framesPerPoint", 1, error, false);
        std::optional<int> hold = perPoint ? Int("hold", 0, error, false) : std::nullopt;
        if (!hold) {
            return false;
        }
        const Json* release = Find("release");
        if (release != nullptr && !release->is_boolean()) {
            return Fail(error, "'release' must be true or false");
        }
        Add(f, InputEvent::FingerDown(finger, points[0]));
        int at = f;
        for (std::size_t k = 1; k < points.size(); ++k) {
            for (int j = 1; j <= *perPoint; ++j) {
                const float t = static_cast<float>(j) / static_cast<float>(*perPoint);
                const Vector2 a = points[k - 1];
                const Vector2 b = points[k];
                Add(at + j, InputEvent::FingerMove(finger, j == *perPoint ? b : a + (b - a) * t));
            }
            at += *perPoint;
        }
        if (release == nullptr || release->get<bool>()) {
            Add(at + *hold + 1, InputEvent::FingerUp(finger, points.back()));
        }
        return true;
    }
    bool Add(int f, const InputEvent& e) {
        out.push_back({f, e});
        return true;
    }

    const Json& obj;
    std::string place;
    std::vector<InputScript::Entry>& out;
    int finger = 0;
    Vector2 pos;
    KeyCode keyCode = KeyCode::None;
};

/// The shortest text that reads back to the same float.
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

/// Reads "frameTimes": [[frame, seconds], ...], frames rising.
bool ReadFrameTimes(const Json& list, const std::string& file, std::vector<InputScript::FrameTime>& out,
                    std::string& error) {
    if (!list.is_array()) {
        error = file + ": 'frameTimes' must be a list of [frame, seconds] pairs";
        return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& pair = list[i];
        const std::string place = file + ": frameTimes[" + std::to_string(i) + "]";
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number()) {
            error = place + ": must be [frame, seconds], two numbers";
            return false;
        }
        const long long frame = pair[0].get<long long>();
        if (frame < 0 || frame > 100000000 || (!out.empty() && frame <= out.back().frame)) {
            error = place + ": the frame must be a whole number of at least " +
                    std::to_string(out.empty() ? 0 : out.back().frame + 1) + " (frames rise)";
            return false;
        }
        const double seconds = pair[1].get<double>();
        if (!(seconds >= 0.0) || seconds > InputScript::kMaxFrameSeconds) {
            error = place + ": the seconds must be from 0 to " + FloatText(InputScript::kMaxFrameSeconds);
            return false;
        }
        out.push_back({static_cast<int>(frame), static_cast<float>(seconds)});
    }
    return true;
}

std::string ParseErrorText(const std::string& what) {
    // "[json.exception.parse_error.101] parse error at line 3, column 1: ..." -> without the tag.
    const std::size_t tag = what.find("] ");
    return tag == std::string::npos ? what : what.substr(tag + 2);
}

nlohmann::ordered_json EventJson(const InputScript::Entry& entry) {
    const InputEvent& e = entry.event;
    const bool mouse = e.IsFinger() && e.fingerId == kMouseFingerId;
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["frame"] = entry.frame;
    switch (e.type) {
    case InputEvent::Type::FingerDown:
        j["type"] = mouse ? "pointerDown" : "touchDown";
        break;
    case InputEvent::Type::FingerMove:
        j["type"] = mouse ? "pointerMove" : "touchMove";
        break;
    case InputEvent::Type::FingerUp:
        j["type"] = mouse ? "pointerUp" : "touchUp";
        break;
    case InputEvent::Type::FingerCancel:
        j["type"] = "touchCancel";
        break;
    case InputEvent::Type::KeyDown:
        j["type"] = "keyDown";
        break;
    case InputEvent::Type::KeyUp:
        j["type"] = "keyUp";
        break;
    }
    if (e.IsFinger() && !mouse) {
        j["finger"] = e.fingerId;
    }
    if (e.IsFinger() && e.hasPosition) {
        // Doubles print the shortest text that reads back to the same float.
        j["position"] = {static_cast<double>(e.position.x), static_cast<double>(e.position.y)};
    }
    if (!e.IsFinger()) {
        j["key"] = std::string(KeyCodeName(e.key));
    }
    return j;
}

} // namespace

InputScript::InputScript(std::vector<Entry> entries_, std::vector<FrameTime> frameTimes_)
    : entries(std::move(entries_)), frameTimes(std::move(frameTimes_)) {
    assert(std::adjacent_find(frameTimes.begin(), frameTimes.end(),
                              [](const FrameTime& a, const FrameTime& b) { return a.frame >= b.frame; }) ==
           frameTimes.end());
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
}

std::unique_ptr<InputScript> InputScript::Parse(std::string_view text, std::string_view fileName,
                                                std::string& error) {
    const std::string file(fileName);
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        error = file + ": " + ParseErrorText(e.what());
        return nullptr;
    }
    if (!root.is_object()) {
        error = file + ": an input file must be a JSON object with \"events\"";
        return nullptr;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& key = it.key();
        if (key == "format") {
            if (!it->is_string() || it->get<std::string>() != kFormat) {
                error = file + ": 'format' must be \"" + std::string(kFormat) + "\"";
                return nullptr;
            }
        } else if (key == "version") {
            if (!it->is_number_integer() || it->get<long long>() != kVersion) {
                error = file + ": unsupported 'version' (this build reads version " +
                        std::to_string(kVersion) + ")";
                return nullptr;
            }
        } else if (key != "events" && key != "frameTimes" && key != "comment") {
            error = file + ": unknown field '" + key + "'";
            return nullptr;
        }
    }
    auto events = root.find("events");
    if (events == root.end() || !events->is_array()) {
        error = file + ": 'events' must be a list of events";
        return nullptr;
    }
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < events->size(); ++i) {
        std::string place = file + ": events[" + std::to_string(i) + "]";
        const Json& e = (*events)[i];
        if (e.is_object() && e.contains("frame") && e["frame"].is_number_integer() &&
            e["frame"].get<long long>() >= 0) {
            place += " (frame " + std::to_string(e["frame"].get<long long>()) + ")";
        }
        EventReader reader(e, std::move(place), entries);
        if (!reader.Read(error)) {
            return nullptr;
        }
    }
    std::vector<FrameTime> frameTimes;
    if (auto times = root.find("frameTimes");
        times != root.end() && !ReadFrameTimes(*times, file, frameTimes, error)) {
        return nullptr;
    }
    return std::make_unique<InputScript>(std::move(entries), std::move(frameTimes));
}

std::unique_ptr<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = path + ": cannot be read";
        return nullptr;
    }
    return Parse(text.str(), path, error);
}

std::string InputScript::Serialize(const std::vector<Entry>& entries,
                                   const std::vector<FrameTime>& frameTimes) {
    std::string text = "{\n  \"format\": \"" + std::string(kFormat) +
                       "\",\n  \"version\": " + std::to_string(kVersion) + ",\n  \"events\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        text += i == 0 ? "\n    " : ",\n    ";
        text += EventJson(entries[i]).dump();
    }
    text += entries.empty() ? "]" : "\n  ]";
    if (!frameTimes.empty()) {
        constexpr std::size_t kPerLine = 8;
        text += ",\n  \"frameTimes\": [";
        for (std::size_t i = 0; i < frameTimes.size(); ++i) {
            text += i == 0 ? "\n    " : i % kPerLine == 0 ? ",\n    " : ", ";
            text += "[" + std::to_string(frameTimes[i].frame) + ", " + FloatText(frameTimes[i].seconds) + "]";
        }
        text += "\n  ]";
    }
    text += "\n}\n";
    return text;
}

std::optional<int> InputScript::GetReplayLength() const {
    if (frameTimes.empty()) {
        return std::nullopt;
    }
    return std::max(GetLastFrame(), frameTimes.back().frame) + 1;
}

std::optional<float> InputScript::GetFrameTime(int frame) const {
    if (frameTimes.empty()) {
        return std::nullopt;
    }
    // The last change at or before `frame`; frames before the first change take the first step.
    auto after = std::upper_bound(frameTimes.begin(), frameTimes.end(), frame,
                                  [](int f, const FrameTime& t) { return f < t.frame; });
    return after == frameTimes.begin() ? after->seconds : std::prev(after)->seconds;
}

void InputScript::Poll(int frame, std::vector<InputEvent>& out) {
    while (next < entries.size() && entries[next].frame <= frame) {
        out.push_back(entries[next].event);
        ++next;
    }
}

} // namespace engine
