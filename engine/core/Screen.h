#pragma once

namespace engine {

/// The current engine's screen size in pixels (headless: from Settings; the windowed host keeps
/// Settings up to date).
class Screen {
public:
    static int GetWidth();
    static int GetHeight();
    static void SetSize(int width, int height);
};

} // namespace engine
