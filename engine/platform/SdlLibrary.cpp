/*
 * Finds SDL 2 at run time through dlopen, so a missing library becomes an error text from Load
 * that the caller can handle. Each CATGAME_SDL_FORWARD line defines a function under SDL's own
 * name, which fetches the real one through Symbol on its first call and passes the arguments on,
 * so other code calls SDL in the usual way. Load has to succeed before any forwarder runs, since
 * Symbol aborts the program otherwise.
 */
#include "engine/platform/internal/SdlLibrary.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine::sdl {

namespace {

// The versioned runtime name; the plain libSDL2.so link usually comes only with development
// packages.
constexpr const char* kLibrary = "libSDL2-2.0.so.0";

// Either handle is set or error says why it is not.
struct Library {
    void* handle = nullptr;
    std::string error;
};

// The static is initialised once, even with several threads calling, and a failure is remembered
// like a success: there is no second attempt in the same run. The handle is never closed, because
// the forwarders keep pointers into the library.
const Library& Loaded() {
    static const Library library = [] {
        Library l;
        // RTLD_NOW resolves the library's function references here, so unresolved ones fail at
        // load and not in the middle of a game. RTLD_LOCAL keeps its names out of the program's
        // global lookup.
        l.handle = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (l.handle == nullptr) {
            // Reading dlerror also clears it, so the text is fetched once and kept; it may be
            // null.
            const char* why = ::dlerror();
            l.error = std::string("cannot load ") + kLibrary + " (" + (why != nullptr ? why : "not found") +
                      "); install SDL 2 or play with --headless";
        }
        return l;
    }();
    return library;
}

// Every caller has passed Load first, so a missing function means a broken SDL installation.
void* Symbol(const char* name) {
    const Library& library = Loaded();
    // The null test matters: on Linux a null handle stands for RTLD_DEFAULT, which searches the
    // program's global scope, where a forwarder could bear the very name being looked up.
    void* symbol = library.handle != nullptr ? ::dlsym(library.handle, name) : nullptr;
    if (symbol == nullptr) {
        std::fprintf(stderr, "catgame: %s has no %s\n", kLibrary, name);
        // A forwarder has no general way to report failure to its caller, so the program ends here
        // instead of calling a null pointer.
        std::abort();
    }
    return symbol;
}

} // namespace

// `error` is written only on failure. Repeated calls are cheap and give the same answer.
bool Load(std::string& error) {
    const Library& library = Loaded();
    if (library.handle == nullptr) {
        error = library.error;
        return false;
    }
    return true;
}

} // namespace engine::sdl

// One forwarder per SDL function the platform calls; the declarations in SDL's headers check each
// signature. A new call into SDL needs its line here.
#define CATGAME_SDL_FORWARD(ret, name, params, args)                                                         \
    extern "C" ret SDLCALL name params {                                                                     \
        using Function = ret(SDLCALL*) params;                                                               \
        static const Function function = reinterpret_cast<Function>(engine::sdl::Symbol(#name));             \
        return function args;                                                                                \
    }

// This line defines SDL_InitSubSystem, looks up the string "SDL_InitSubSystem" once and keeps the
// pointer in a static for later calls. The parameters and the arguments each stand in parentheses
// so that their commas stay inside one macro argument, as in SDL_SetHint; the two lists must name
// the same parameters in the same order.
CATGAME_SDL_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags))
CATGAME_SDL_FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
CATGAME_SDL_FORWARD(const char*, SDL_GetError, (void), ())
CATGAME_SDL_FORWARD(char*, SDL_getenv, (const char* name), (name))
CATGAME_SDL_FORWARD(void, SDL_Delay, (Uint32 ms), (ms))
CATGAME_SDL_FORWARD(Uint64, SDL_GetPerformanceCounter, (void), ())
CATGAME_SDL_FORWARD(Uint64, SDL_GetPerformanceFrequency, (void), ())
CATGAME_SDL_FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
CATGAME_SDL_FORWARD(SDL_bool, SDL_SetHintWithPriority,
                    (const char* name, const char* value, SDL_HintPriority priority), (name, value, priority))
CATGAME_SDL_FORWARD(SDL_bool, SDL_ResetHint, (const char* name), (name))
CATGAME_SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event))
// Video and the GL context.
CATGAME_SDL_FORWARD(const char*, SDL_GetCurrentVideoDriver, (void), ())
CATGAME_SDL_FORWARD(SDL_Window*, SDL_CreateWindow,
                    (const char* title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
CATGAME_SDL_FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window))
CATGAME_SDL_FORWARD(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
CATGAME_SDL_FORWARD(Uint32, SDL_GetWindowID, (SDL_Window * window), (window))
CATGAME_SDL_FORWARD(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
CATGAME_SDL_FORWARD(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
CATGAME_SDL_FORWARD(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
CATGAME_SDL_FORWARD(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context))
CATGAME_SDL_FORWARD(int, SDL_GL_SetSwapInterval, (int interval), (interval))
CATGAME_SDL_FORWARD(int, SDL_GL_GetSwapInterval, (void), ())
CATGAME_SDL_FORWARD(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
CATGAME_SDL_FORWARD(void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
// Audio.
CATGAME_SDL_FORWARD(SDL_AudioDeviceID, SDL_OpenAudioDevice,
                    (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                     int allowed_changes),
                    (device, iscapture, desired, obtained, allowed_changes))
CATGAME_SDL_FORWARD(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
CATGAME_SDL_FORWARD(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
CATGAME_SDL_FORWARD(void, SDL_LockAudioDevice, (SDL_AudioDeviceID dev), (dev))
CATGAME_SDL_FORWARD(void, SDL_UnlockAudioDevice, (SDL_AudioDeviceID dev), (dev))
CATGAME_SDL_FORWARD(const char*, SDL_GetCurrentAudioDriver, (void), ())
