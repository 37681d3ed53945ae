#include "engine/platform/Window.h"

#include <GL/glcorearb.h>
#include <SDL.h>

#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/QuietStderr.h"
#include "engine/platform/internal/SdlLibrary.h"

namespace engine {

namespace {

SDL_Window* AsWindow(void* w) {
    return static_cast<SDL_Window*>(w);
}

} // namespace

Window::~Window() {
    Close();
}

bool Window::Open(const Options& options, std::string& error) {
    Close();
    if (!sdl::Load(error)) {
        return false;
    }
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    videoStarted = true;
    // With no display the video system quietly falls back to drawing off screen: a window nobody
    // sees. Drawing off screen is only for when it is asked for by name.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((asked == nullptr || *asked == '\0') && (driver == "offscreen" || driver == "dummy")) {
        error = "no display to open a window on; play with --headless, or set SDL_VIDEODRIVER=offscreen "
                "to draw off screen";
        Close();
        return false;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    // Smooth edges where the driver offers them; otherwise the same window with plain edges. Above
    // 1280 x 720 the pixels are small enough that the edges read well without, and in a software
    // renderer multisampling there would halve the frame rate.
    const bool smallWindow = static_cast<long>(options.width) * options.height <= 1280L * 720L;
    for (const int samples : {smallWindow ? 4 : 0, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        SDL_Window* created = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (created == nullptr) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            continue;
        }
        SDL_GLContext gl = SDL_GL_CreateContext(created);
        if (gl == nullptr) {
            error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
            SDL_DestroyWindow(created);
            continue;
        }
        window = created;
        context = gl;
        break;
    }
    if (context == nullptr) {
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(AsWindow(window), static_cast<SDL_GLContext>(context));
    // Vsync is a wish: some drivers cannot wait for it, and then frames simply are not held back.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // The offscreen driver says yes but has no display to wait for.
    vsync = options.vsync && SDL_GL_GetSwapInterval() != 0 &&
            std::string_view(SDL_GetCurrentVideoDriver()) != "offscreen";
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    rendererName = name != nullptr ? name : "unknown";
    Log::Info(std::string("Window: ") + SDL_GetCurrentVideoDriver() + ", OpenGL " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " + rendererName);
    return true;
}

void Window::Close() {
    if (context != nullptr) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
        context = nullptr;
    }
    if (window != nullptr) {
        SDL_DestroyWindow(AsWindow(window));
        window = nullptr;
    }
    vsync = false;
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        videoStarted = false;
    }
}

void Window::GetDrawableSize(int& width, int& height) const {
    width = 0;
    height = 0;
    if (window != nullptr) {
        SDL_GL_GetDrawableSize(AsWindow(window), &width, &height);
    }
}

void Window::GetWindowSize(int& width, int& height) const {
    width = 0;
    height = 0;
    if (window != nullptr) {
        SDL_GetWindowSize(AsWindow(window), &width, &height);
    }
}

std::uint32_t Window::GetId() const {
    return window != nullptr ? SDL_GetWindowID(AsWindow(window)) : 0;
}

void Window::SwapBuffers() {
    if (window != nullptr) {
        SDL_GL_SwapWindow(AsWindow(window));
    }
}

} // namespace engine
