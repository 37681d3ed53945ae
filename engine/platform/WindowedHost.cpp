#include "engine/platform/WindowedHost.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/GameRunner.h"
#include "engine/platform/HostLoop.h"
#include "engine/platform/internal/FrameDrawer.h"
#include "engine/platform/internal/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/SdlAudioDevice.h"
#include "engine/platform/SdlInputSource.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {

/// Keeps the screen size the game sees equal to what the window draws into.
void FollowWindowSize(const Window& window) {
    int width = 0;
    int height = 0;
    window.GetDrawableSize(width, height);
    if (width > 0 && height > 0 && (width != Screen::GetWidth() || height != Screen::GetHeight())) {
        Screen::SetSize(width, height);
    }
}

class ClockSeconds {
public:
    ClockSeconds()
        : frequency(static_cast<double>(SDL_GetPerformanceFrequency())), last(SDL_GetPerformanceCounter()) {}
    /// Seconds since the previous call (or construction).
    double Lap() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = static_cast<double>(now - last) / frequency;
        last = now;
        return seconds;
    }

private:
    double frequency;
    Uint64 last;
};

} // namespace

int WindowedHost::Run(const LaunchOptions& options) {
    Log::SetLevel(options.logLevel);
    Settings settings;
    std::string scene;
    std::string error;
    if (!GameRunner::PrepareSettings(options, settings, scene, error)) {
        return HostLoop::Stop(error);
    }

    Window window;
    Window::Options windowOptions;
    windowOptions.width = settings.screenWidth;
    windowOptions.height = settings.screenHeight;
    if (!window.Open(windowOptions, error)) {
        return HostLoop::Stop(error);
    }
    window.GetDrawableSize(settings.screenWidth, settings.screenHeight);
    settings.windowed = true;

    GlRenderer renderer;
    if (!renderer.Initialize(error)) {
        return HostLoop::Stop("OpenGL: " + error);
    }

    Engine engine(std::move(settings));
    Mixer::SetDeviceFactory([] { return std::make_unique<SdlAudioDevice>(); });
    // The window's events are the input; a script or a recording given with --input plays along.
    auto events = std::make_unique<SdlInputSource>(&window);
    SdlInputSource& sdlEvents = *events;
    if (!options.inputFile.empty()) {
        std::unique_ptr<InputScript> script = InputScript::Load(options.inputFile, error);
        if (script == nullptr) {
            return HostLoop::Stop(error);
        }
        events->SetReplay(std::move(script));
    }
    InputSystem& input = Input::GetSystem();
    input.SetSource(std::move(events));
    engine.GetSubsystem<FrameDrawer>().SetRenderer(&renderer);
    Mixer::Get(); // the sound device opens before the first scene can play anything

    LaunchOptions start = options;
    start.inputFile.clear();
    if (!GameRunner::StartGame(start, scene, error)) {
        return error.empty() ? 1 : HostLoop::Stop(error);
    }

    bool screenshotWritten = false;
    auto writeScreenshot = [&]() -> bool {
        screenshotWritten = true;
        const std::vector<std::uint8_t> pixels = renderer.ReadPixels(Screen::GetWidth(), Screen::GetHeight());
        if (!Screenshot::WritePng(options.screenshotFile, Screen::GetWidth(), Screen::GetHeight(), pixels,
                                  error)) {
            HostLoop::Stop("--screenshot " + error);
            return false;
        }
        return true;
    };

    // A replay without --frames plays its whole length and stops.
    std::optional<int> frames = options.frames;
    if (!frames.has_value() && sdlEvents.GetReplay() != nullptr) {
        frames = sdlEvents.GetReplay()->GetReplayLength();
    }
    ClockSeconds clock;
    float dt = 1.0f / 60.0f;
    HostLoop::Steps steps;
    // A script or a recording plays at its own frame times, as it does headless, so that the window
    // reaches the same game; only the picture keeps to the display's pace.
    const InputSource* script = sdlEvents.GetReplay();
    steps.frameTime = [&dt, script, &options](int frame) {
        if (script == nullptr)
            return dt;
        return script->GetFrameTime(frame).value_or(options.dt.value_or(LaunchOptions::kDefaultDt));
    };
    steps.beforeFrame = [&window] { FollowWindowSize(window); };
    steps.afterFrame = [&](int, bool last) {
        if (last && !options.screenshotFile.empty() && !writeScreenshot())
            return HostLoop::After::Fail;
        window.SwapBuffers();
        if (Input::GetKeyDown(kNavigationKey))
            renderer.SetShowNavigation(!renderer.IsShowingNavigation());
        if (sdlEvents.IsQuitRequested())
            return HostLoop::After::Quit;
        double seconds = clock.Lap();
        if (!window.IsVsync() && seconds < kMinFrameSeconds) {
            SDL_Delay(static_cast<Uint32>((kMinFrameSeconds - seconds) * 1000.0));
            seconds += clock.Lap();
        }
        dt = static_cast<float>(std::clamp(seconds, 1e-4, static_cast<double>(kMaxFrameSeconds)));
        return HostLoop::After::Continue;
    };
    steps.finish = [&](int) {
        if (options.screenshotFile.empty() || screenshotWritten)
            return true;
        // Closed before the end: the back buffer is stale after the swap, so draw the frame again.
        renderer.Draw(Screen::GetWidth(), Screen::GetHeight());
        return writeScreenshot();
    };
    return HostLoop::Play(engine, options, frames, steps, "in a window");
}

} // namespace engine
