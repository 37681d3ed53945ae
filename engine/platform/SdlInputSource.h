#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class Window;

/// Input from SDL's event queue, drained once per frame. The left mouse button is one finger
/// (kMouseFingerId, so it is also the primary pointer); touch-screen fingers are real touches with
/// ids from 0 up, reused once lifted; keys the game knows are keys. Positions are drawable pixels
/// from the bottom-left. Window events are kept for the host: a close asks to quit; losing focus
/// lifts whatever was held (cancelled fingers, released keys), so nothing stays stuck down.
class SdlInputSource : public InputSource {
public:
    /// `window` converts positions; without one they are taken as pixels of a screen of
    /// Screen's size.
    explicit SdlInputSource(const Window* window = nullptr);
    ~SdlInputSource() override;

    /// A script or a recording whose events come first in every frame (--input in a window).
    void SetReplay(std::unique_ptr<InputSource> replay);
    InputSource* GetReplay() const { return replay.get(); }

    void Poll(int frame, std::vector<InputEvent>& out) override;

    /// The window was closed (or the system asked the program to end).
    bool IsQuitRequested() const { return quitRequested; }

private:
    struct Finger {
        std::int64_t touchId = 0;
        std::int64_t fingerId = 0;
        int id = 0;
        Vector2 position;
    };

    Vector2 FromWindow(float x, float y) const;
    Vector2 FromNormalized(float x, float y) const;
    int AcquireFingerId(std::int64_t touchId, std::int64_t fingerId, Vector2 position);
    Finger* FindFinger(std::int64_t touchId, std::int64_t fingerId);
    void ReleaseEverything(std::vector<InputEvent>& out);

    const Window* window;
    std::unique_ptr<InputSource> replay;
    std::vector<Finger> fingers;
    std::array<bool, static_cast<std::size_t>(KeyCode::Count)> keysHeld{};
    bool mouseHeld = false;
    bool quitRequested = false;
};

} // namespace engine
