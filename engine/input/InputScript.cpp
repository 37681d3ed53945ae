/*
 * Turns the JSON form of an input script into a frame-ordered list of raw input events, and turns
 * recorded events back into that form. Parse and Load both end in Read, which checks the top-level
 * fields and hands each event object to a short-lived EventReader that appends entries to a shared
 * list. The constructor sorts that list by frame, which Poll relies on as it moves its cursor
 * forward. Optional frame times travel beside the events and are looked up by GetFrameTime.
 * Reading stops at the first error and returns null with the message in `error`.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"

namespace engine {

namespace {

// Serialize writes this name and the version below, and Read refuses a file that gives different
// ones, so changing either one shuts out files already recorded.
constexpr std::string_view kFormat = "catgame-input";
constexpr int kVersion = 1;

/// Reads one event object; every message names the file, the line and column, and the event
/// ("moves.json:4:5: events[3] (frame 20): ...").
class EventReader {
public:
    // Keeps references to the file, the event and the list, so all three must outlive the reader.
    EventReader(DataFile& dataFile, const Value& event, std::string eventPlace,
                std::vector<InputScript::Entry>& into)
        : file(dataFile), obj(event), place(std::move(eventPlace)), out(into) {}

    // Checks the frame and type first, then lets the branch for that type check its fields and add
    // its entries. The && chains run left to right and stop at the first failure, so Add sees only
    // values that have been read and checked.
    bool Read() {
        if (!obj.IsObject()) {
            return Fail(obj, "an event must be an object");
        }
        std::optional<int> frame = Int("frame", 0, true);
        if (!frame) {
            return false;
        }
        const Value* typeValue = obj.Find("type");
        if (typeValue == nullptr || !typeValue->IsString()) {
            return Fail(typeValue != nullptr ? *typeValue : obj, "'type' must be a string");
        }
        // Stored before any branch runs because Keys quotes it in its message.
        type = typeValue->AsString();
        const int f = *frame;
        if (type == "touchDown" || type == "touchMove") {
            return Keys({"finger", "position"}) && Finger(finger) && Position("position", pos) &&
                   Add(f, type == "touchDown" ? InputEvent::FingerDown(finger, pos)
                                              : InputEvent::FingerMove(finger, pos));
        }
        if (type == "touchUp") {
            return Keys({"finger", "position"}) && Finger(finger) && Up(f, finger);
        }
        if (type == "touchCancel") {
            return Keys({"finger"}) && Finger(finger) && Add(f, InputEvent::FingerCancel(finger));
        }
        if (type == "pointerDown" || type == "pointerMove") {
            return Keys({"position"}) && Position("position", pos) &&
                   Add(f, type == "pointerDown" ? InputEvent::FingerDown(kMouseFingerId, pos)
                                                : InputEvent::FingerMove(kMouseFingerId, pos));
        }
        if (type == "pointerUp") {
            return Keys({"position"}) && Up(f, kMouseFingerId);
        }
        if (type == "keyDown" || type == "keyUp" || type == "key") {
            if (!Keys({"key", "frames"}) || !Key()) {
                return false;
            }
            // The plain keyDown and keyUp events share the field check with "key", so a 'frames'
            // field gets past Keys and is refused here with a clearer message.
            if (type != "key") {
                return obj.Find("frames") == nullptr
                           ? Add(f, type == "keyDown" ? InputEvent::KeyDown(keyCode)
                                                      : InputEvent::KeyUp(keyCode))
                           : Fail(*obj.Find("frames"), "'frames' belongs to \"key\" events only");
            }
            std::optional<int> frames = Int("frames", 1, false, InputScript::kMaxDuration);
            // One "key" event becomes a press and a lift: frame 20 with 3 frames gives KeyDown at
            // 20 and KeyUp at 23. Without 'frames' the lift comes one frame after the press.
            return frames && Ends(f, *frames) && Add(f, InputEvent::KeyDown(keyCode)) &&
                   Add(f + *frames, InputEvent::KeyUp(keyCode));
        }
        if (type == "tap") {
            if (!Keys({"finger", "position", "frames"}) || !OptionalFinger() || !Position("position", pos)) {
                return false;
            }
            std::optional<int> frames = Int("frames", 1, false, InputScript::kMaxDuration);
            // The lift repeats the position of the press, so a tap never moves.
            return frames && Ends(f, *frames) && Add(f, InputEvent::FingerDown(finger, pos)) &&
                   Add(f + *frames, InputEvent::FingerUp(finger, pos));
        }
        if (type == "drag") {
            return Keys({"finger", "path", "framesPerPoint", "hold", "release"}) && OptionalFinger() &&
                   Drag(f);
        }
        return Fail(*typeValue, "unknown event type \"" + type + "\"");
    }

private:
    bool Fail(const Value& at, const std::string& message) { return file.Fail(at, place + ": " + message); }
    // Refuses fields the event type does not use, so a misspelled optional field is reported
    // instead of quietly taking its default. The frame, type and comment fields are accepted for
    // every type.
    bool Keys(std::initializer_list<std::string_view> allowed) {
        for (const auto& [k, v] : obj.Members()) {
            if (k == "frame" || k == "type" || k == "comment") {
                continue;
            }
            if (std::find(allowed.begin(), allowed.end(), k) == allowed.end()) {
                return Fail(v, "unknown field '" + k + "' for a \"" + type + "\" event");
            }
        }
        return true;
    }
    // Reads a whole number within [minimum, maximum]. A missing optional field gives the minimum,
    // which therefore doubles as the default: 1 for 'frames' and 'framesPerPoint', 0 for 'hold'.
    // An empty result means the error has already been reported.
    std::optional<int> Int(const char* key, int minimum, bool required,
                           int maximum = InputScript::kMaxFrame) {
        const Value* v = obj.Find(key);
        if (v == nullptr) {
            if (required) {
                Fail(obj, std::string("'") + key + "' is missing");
                return std::nullopt;
            }
            return minimum;
        }
        // The range is tested on the number as read, before the cast to int below, so an oversized
        // value cannot overflow it.
        if (!v->IsInteger() || v->AsNumber() < minimum || v->AsNumber() > maximum) {
            Fail(*v, std::string("'") + key + "' must be a whole number of at least " +
                         std::to_string(minimum) + " and at most " + std::to_string(maximum));
            return std::nullopt;
        }
        return static_cast<int>(v->AsNumber());
    }
    /// The last frame an event makes stays within the frames a script may hold.
    bool Ends(int f, long long length) {
        // The length is a long long, so the sum is made in 64 bits and a long drag cannot wrap
        // past the limit.
        if (f + length > InputScript::kMaxFrame) {
            return Fail(obj, "the event ends after frame " + std::to_string(InputScript::kMaxFrame));
        }
        return true;
    }
    bool Finger(int& into) {
        std::optional<int> id = Int("finger", 0, true, InputScript::kMaxFinger);
        if (id) {
            into = *id;
        }
        return id.has_value();
    }
    // Without a 'finger' field the gesture is made by the mouse finger. An explicit id must be 0
    // or more, so a script cannot name the mouse finger by number.
    bool OptionalFinger() {
        finger = kMouseFingerId;
        return obj.Find("finger") == nullptr || Finger(finger);
    }
    // Reports nothing itself, so that Position and Drag can each name the field or the path index
    // in their own message.
    static bool Point(const Value& v, Vector2& into) {
        if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber()) {
            return false;
        }
        const double x = v[0].AsNumber();
        const double y = v[1].AsNumber();
        // Tested as doubles, before the values are narrowed to float.
        if (std::abs(x) > 1e7 || std::abs(y) > 1e7) {
            return false;
        }
        into = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    bool Position(const char* key, Vector2& into) {
        const Value* v = obj.Find(key);
        if (v == nullptr) {
            return Fail(obj, std::string("'") + key + "' is missing");
        }
        return Point(*v, into) ||
               Fail(*v, std::string("'") + key + "' must be [x, y], two numbers in pixels (at most 1e7)");
    }
    // The position of a lift is optional. Without it the event is marked as having none, and the
    // finger ends where it last was; a position that is present but malformed is still an error.
    bool Up(int f, int id) {
        if (obj.Find("position") == nullptr) {
            return Add(f, InputEvent::FingerUp(id));
        }
        return Position("position", pos) && Add(f, InputEvent::FingerUp(id, pos));
    }
    bool Key() {
        const Value* v = obj.Find("key");
        if (v == nullptr || !v->IsString()) {
            return Fail(v != nullptr ? *v : obj, "'key' must be a key name such as \"R\" or \"Space\"");
        }
        std::optional<KeyCode> k = KeyCodeFromName(v->AsString());
        if (!k) {
            return Fail(*v, "unknown key \"" + v->AsString() + "\"");
        }
        keyCode = *k;
        return true;
    }
    // Expands a drag into a press, evenly spaced moves and an optional lift. With frame 10, three
    // points, 4 frames per point and a hold of 2, the press is at 10, the moves are at 11 to 18
    // and the lift is at 21. A single point makes no moves, only a press and its lift.
    bool Drag(int f) {
        const Value* path = obj.Find("path");
        if (path == nullptr || !path->IsArray() || path->Size() == 0) {
            return Fail(path != nullptr ? *path : obj, "'path' must be a list of at least one [x, y] point");
        }
        std::vector<Vector2> points;
        for (std::size_t i = 0; i < path->Size(); ++i) {
            Vector2 p;
            if (!Point((*path)[i], p)) {
                return Fail((*path)[i],
                            "path[" + std::to_string(i) + "] must be [x, y], two numbers in pixels");
            }
            points.push_back(p);
        }
        std::optional<int> perPoint = Int("framesPerPoint", 1, false, InputScript::kMaxDuration);
        // Skipped when 'framesPerPoint' failed, so one error is reported and the single test below
        // covers both fields.
        std::optional<int> hold = perPoint ? Int("hold", 0, false, InputScript::kMaxDuration) : std::nullopt;
        if (!hold) {
            return false;
        }
        const Value* release = obj.Find("release");
        if (release != nullptr && !release->IsBool()) {
            return Fail(*release, "'release' must be true or false");
        }
        // Widened before multiplying, since points times frames can exceed an int.
        const long long moves = static_cast<long long>(points.size() - 1) * *perPoint;
        // Checked before any entry is added, so an oversized drag fails with its move count
        // instead of filling the list first. The press and the lift are not in this count; Add
        // checks the limit for them.
        if (out.size() + static_cast<std::size_t>(moves) > InputScript::kMaxEvents) {
            return Fail(obj, "the drag makes " + std::to_string(moves) + " moves; a script holds at most " +
                                 std::to_string(InputScript::kMaxEvents) + " events");
        }
        // The extra 1 is the frame of the lift, which comes after the hold. It is counted even
        // when 'release' is false.
        if (!Ends(f, moves + *hold + 1)) {
            return false;
        }
        Add(f, InputEvent::FingerDown(finger, points[0]));
        int at = f;
        for (std::size_t k = 1; k < points.size(); ++k) {
            for (int j = 1; j <= *perPoint; ++j) {
                const float t = static_cast<float>(j) / static_cast<float>(*perPoint);
                const Vector2 a = points[k - 1];
                const Vector2 b = points[k];
                // The last step of each segment uses the point itself, because interpolating with
                // t = 1 can miss it by a rounding error.
                Add(at + j, InputEvent::FingerMove(finger, j == *perPoint ? b : a + (b - a) * t));
            }
            at += *perPoint;
        }
        // With 'release' false the finger stays down, and a later event has to lift it.
        if (release == nullptr || release->AsBool()) {
            Add(at + *hold + 1, InputEvent::FingerUp(finger, points.back()));
        }
        // The results of the Add calls above are not tested one by one, so a failure among them is
        // picked up here.
        return !file.HasError();
    }
    bool Add(int f, const InputEvent& e) {
        // The list is shared by all events of the file, so the limit applies to the whole script
        // and not to one event.
        if (out.size() >= InputScript::kMaxEvents) {
            return Fail(obj, "a script holds at most " + std::to_string(InputScript::kMaxEvents) + " events");
        }
        out.push_back({f, e});
        return true;
    }

    DataFile& file;
    const Value& obj;
    std::string place;
    std::vector<InputScript::Entry>& out;
    std::string type;
    int finger = 0;
    Vector2 pos;
    KeyCode keyCode = KeyCode::None;
};

/// The shortest text that reads back to the same float.
std::string FloatText(float value) {
    char buffer[32];
    // std::to_chars writes no terminating zero, so the string is built from the end pointer it
    // returns.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

/// Reads "frameTimes": [[frame, seconds], ...], frames rising.
bool ReadFrameTimes(DataFile& file, const Value& list, std::vector<InputScript::FrameTime>& out) {
    if (!list.IsArray()) {
        return file.Fail(list, "'frameTimes' must be a list of [frame, seconds] pairs");
    }
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const Value& pair = list[i];
        const std::string place = "frameTimes[" + std::to_string(i) + "]";
        if (!pair.IsArray() || pair.Size() != 2 || !pair[0].IsInteger() || !pair[1].IsNumber()) {
            return file.Fail(pair, place + ": must be [frame, seconds], two numbers");
        }
        const double frame = pair[0].AsNumber();
        // Each frame must be greater than the one before, so a repeated frame is refused too:
        // after frame 5 the next pair needs at least 6. GetFrameTime's binary search depends on
        // this order.
        if (frame < 0 || frame > InputScript::kMaxFrame || (!out.empty() && frame <= out.back().frame)) {
            return file.Fail(pair[0], place + ": the frame must be a whole number of at least " +
                                          std::to_string(out.empty() ? 0 : out.back().frame + 1) +
                                          " (frames rise)");
        }
        const double seconds = pair[1].AsNumber();
        // Written as a negated comparison so that a NaN, which fails every comparison, is refused
        // as well.
        if (!(seconds >= 0.0) || seconds > InputScript::kMaxFrameSeconds) {
            return file.Fail(pair[1], place + ": the seconds must be from 0 to " +
                                          FloatText(InputScript::kMaxFrameSeconds));
        }
        out.push_back({static_cast<int>(frame), static_cast<float>(seconds)});
    }
    return true;
}

// Builds one event in the form EventReader reads. The ordered JSON type keeps fields in the order
// they are set, so each line starts with the frame and type.
nlohmann::ordered_json EventJson(const InputScript::Entry& entry) {
    const InputEvent& e = entry.event;
    // Presses, moves and lifts of the mouse finger are written as pointer events without a finger
    // field, because its id of -1 is below the lowest id a 'finger' field may hold.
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
    // A lift that came without a position is written without one, so Up reads it back the same
    // way.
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
    // Taps, drags and key events add entries for later frames, so the list can be out of order: a
    // tap at frame 10 lasting 5 frames puts its lift at 15 ahead of a following event at 12. The
    // sort is stable so that events of the same frame keep their order in the file.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
}

std::unique_ptr<InputScript> InputScript::Parse(std::string_view text, std::string_view fileName,
                                                std::string& error) {
    DataFile file;
    if (!file.Parse(text, std::string(fileName))) {
        error = file.GetError();
        return nullptr;
    }
    return Read(file, error);
}

// The shared end of Parse and Load, for a file that has already been parsed. Nothing is built
// until every part has been accepted, so a script is never returned half read.
std::unique_ptr<InputScript> InputScript::Read(DataFile& file, std::string& error) {
    const Value& root = file.GetRoot();
    const auto failed = [&]() -> std::unique_ptr<InputScript> {
        error = file.GetError();
        return nullptr;
    };
    if (!root.IsObject()) {
        file.Fail(root, "an input file must be a JSON object with \"events\"");
        return failed();
    }
    // Checks only the fields that are present: 'format' and 'version' may be left out, but must
    // match when given.
    for (const auto& [key, value] : root.Members()) {
        if (key == "format") {
            if (!value.IsString() || value.AsString() != kFormat) {
                file.Fail(value, "'format' must be \"" + std::string(kFormat) + "\"");
                return failed();
            }
        } else if (key == "version") {
            if (!value.IsInteger() || value.AsNumber() != kVersion) {
                file.Fail(value, "unsupported 'version' (this build reads version " +
                                     std::to_string(kVersion) + ")");
                return failed();
            }
        } else if (key != "events" && key != "frameTimes" && key != "comment") {
            file.Fail(value, "unknown field '" + key + "'");
            return failed();
        }
    }
    const Value* events = root.Find("events");
    if (events == nullptr || !events->IsArray()) {
        file.Fail(events != nullptr ? *events : root, "'events' must be a list of events");
        return failed();
    }
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < events->Size(); ++i) {
        std::string place = "events[" + std::to_string(i) + "]";
        const Value& e = (*events)[i];
        // The frame is added to the place text only if it is usable; a missing or bad one is
        // reported by the reader itself.
        if (const Value* frame = e.Find("frame"); frame != nullptr && frame->IsInteger() &&
                                                  frame->AsNumber() >= 0 && frame->AsNumber() <= kMaxFrame) {
            place += " (frame " + std::to_string(static_cast<int>(frame->AsNumber())) + ")";
        }
        EventReader reader(file, e, std::move(place), entries);
        if (!reader.Read()) {
            return failed();
        }
    }
    std::vector<FrameTime> frameTimes;
    if (const Value* times = root.Find("frameTimes");
        times != nullptr && !ReadFrameTimes(file, *times, frameTimes)) {
        return failed();
    }
    return std::make_unique<InputScript>(std::move(entries), std::move(frameTimes));
}

std::unique_ptr<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    DataFile file;
    if (!file.Load(path)) {
        error = file.GetError();
        return nullptr;
    }
    return Read(file, error);
}

// Lays out the outer object by hand to get one event per line and up to eight frame times per
// line, which the JSON library's own output would not give. An empty event list still yields a
// valid file, and 'frameTimes' is left out when there are none.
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
            // Starts a new line at indexes 0, 8, 16 and so on, and separates the other pairs by a
            // space.
            text += i == 0 ? "\n    " : i % kPerLine == 0 ? ",\n    " : ", ";
            text += "[" + std::to_string(frameTimes[i].frame) + ", " + FloatText(frameTimes[i].seconds) + "]";
        }
        text += "\n  ]";
    }
    text += "\n}\n";
    return text;
}

// Only a script with frame times has a replay length. Frames count from 0, hence the added 1: a
// last event at frame 120 and a last step change at 90 give 121.
std::optional<int> InputScript::GetReplayLength() const {
    if (frameTimes.empty()) {
        return std::nullopt;
    }
    return std::max(GetLastFrame(), frameTimes.back().frame) + 1;
}

// Frame times mark only the frames where the step changes. With [0, 0.02] and [10, 0.05], frame 9
// gives 0.02 and frame 10 gives 0.05, which also holds for every later frame.
std::optional<float> InputScript::GetFrameTime(int frame) const {
    if (frameTimes.empty()) {
        return std::nullopt;
    }
    // The last change at or before `frame`; frames before the first change take the first step.
    auto after = std::upper_bound(frameTimes.begin(), frameTimes.end(), frame,
                                  [](int f, const FrameTime& t) { return f < t.frame; });
    return after == frameTimes.begin() ? after->seconds : std::prev(after)->seconds;
}

// Appends the events due up to and including `frame`, leaving what `out` already holds. The cursor
// only moves forward, so each event is delivered once; when frames are skipped, their events
// arrive with the next call.
void InputScript::Poll(int frame, std::vector<InputEvent>& out) {
    while (next < entries.size() && entries[next].frame <= frame) {
        out.push_back(entries[next].event);
        ++next;
    }
}

} // namespace engine
