#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// The game's window with an OpenGL 3.3 core context, made current on the calling thread. With
/// SDL_VIDEODRIVER=offscreen it draws through EGL with no display at all.
class Window {
public:
    struct Options {
        std::string title = "catgame";
        int width = 1280; ///< window coordinates
        int height = 720;
        bool resizable = true;
        bool hidden = false;
        bool vsync = true;
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// False with `error` set when SDL, the window or the GL context cannot be had.
    bool Open(const Options& options, std::string& error);
    void Close();
    bool IsOpen() const { return window != nullptr; }

    /// Pixels GL draws into (larger than the window size on a high-density screen).
    void GetDrawableSize(int& width, int& height) const;
    /// Window coordinates, the unit of mouse positions.
    void GetWindowSize(int& width, int& height) const;
    std::uint32_t GetId() const;
    /// The GL renderer's name ("llvmpipe ...").
    const std::string& GetRendererName() const { return rendererName; }
    /// Buffer swaps wait for the display (false when asked not to, or when the driver cannot).
    bool IsVsync() const { return vsync; }

    void SwapBuffers();

private:
    void* window = nullptr;  // SDL_Window
    void* context = nullptr; // SDL_GLContext
    bool videoStarted = false;
    bool vsync = false;
    std::string rendererName;
};

} // namespace engine
