#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"

namespace engine {

class DataFile;

/// Frame-stamped input read from a JSON file: a hand-written script or a recording (the same format).
///
///   { "format": "catgame-input", "version": 1,
///     "events": [
///       { "frame": 0,  "type": "touchDown", "finger": 0, "position": [900, 300] },
///       { "frame": 4,  "type": "touchMove", "finger": 0, "position": [950, 310] },
///       { "frame": 9,  "type": "touchUp",   "finger": 0 },
///       { "frame": 12, "type": "tap", "position": [640, 200] },
///       { "frame": 20, "type": "drag", "finger": 1, "path": [[200, 150], [260, 150]], "framesPerPoint": 10
///       }, { "frame": 40, "type": "key", "key": "R" } ] }
///
/// Types: touchDown, touchMove, touchUp, touchCancel (a "finger" >= 0); pointerDown, pointerMove,
/// pointerUp (the mouse, one finger); keyDown, keyUp ("key" by name); and three shorthands:
/// "tap" (down, then up `frames` frames later, default 1), "key" (the same for a key) and "drag"
/// (down at the first point of "path", then along it, reaching each next point after
/// "framesPerPoint" frames, held "hold" more frames, then up unless "release" is false). Without a
/// "finger", tap and drag use the mouse. Positions are pixels from the bottom-left; an up may leave
/// the position out. Events of one frame keep their file order.
///
/// A recording also keeps the seconds each frame stepped, so that a replay steps the same clock:
/// "frameTimes": [[0, 0.016666668], [7, 0.1], [8, 0.016666668]] lists [frame, seconds] where the
/// step changed; a step holds until the next change (and also covers frames before the first).
/// Hand-written scripts leave it out and play at the host's step.
class InputScript : public InputSource {
public:
    struct Entry {
        int frame = 0;
        InputEvent event;
        bool operator==(const Entry&) const = default;
    };
    /// From `frame` on, every frame steps `seconds` (until the next FrameTime).
    struct FrameTime {
        int frame = 0;
        float seconds = 0.0f;
        bool operator==(const FrameTime&) const = default;
    };
    /// The largest step a file may hold (seconds).
    static constexpr float kMaxFrameSeconds = 1.0f;
    /// Bounds that keep a small file from asking for a huge run: the last frame, the length of a
    /// tap, key, drag step or hold (frames), the events a script expands to, the finger numbers.
    static constexpr int kMaxFrame = 100000000;
    static constexpr int kMaxDuration = 1000000;
    static constexpr std::size_t kMaxEvents = 2000000;
    static constexpr int kMaxFinger = 1000;

    /// nullptr with `error` naming the file and the place when the text is not a valid script.
    static std::unique_ptr<InputScript> Parse(std::string_view text, std::string_view fileName,
                                              std::string& error);
    static std::unique_ptr<InputScript> Load(const std::string& path, std::string& error);
    /// The script in a parsed data file; errors are kept in `file` (and copied to `error`).
    static std::unique_ptr<InputScript> Read(DataFile& file, std::string& error);
    /// The file text of a recording holding `entries` (sorted by frame) and its frame times
    /// (frames rising, each a change of step; none for a file without frame times).
    static std::string Serialize(const std::vector<Entry>& entries,
                                 const std::vector<FrameTime>& frameTimes = {});

    explicit InputScript(std::vector<Entry> entries, std::vector<FrameTime> frameTimes = {});

    void Poll(int frame, std::vector<InputEvent>& out) override;
    std::optional<float> GetFrameTime(int frame) const override;
    std::optional<int> GetReplayLength() const override;
    const std::vector<Entry>& GetEntries() const { return entries; }
    const std::vector<FrameTime>& GetFrameTimes() const { return frameTimes; }
    /// The frame of the last event, -1 when there is none.
    int GetLastFrame() const { return entries.empty() ? -1 : entries.back().frame; }

private:
    std::vector<Entry> entries;
    std::vector<FrameTime> frameTimes;
    std::size_t next = 0;
};

} // namespace engine
