// The catgame program: reads the command line, then hands over to the engine.

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Scripts/GameTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/GameRunner.h"
#include "engine/io/LaunchOptions.h"
#include "engine/platform/WindowedHost.h"
#ifdef CATGAME_TEST_PROPS
#include "tests/fixtures/props/TestProps.h"
#endif

// Turns the command line into options in three stages: CLI11 checks each text as it parses, the
// checked texts are converted, and folders left empty get their defaults. Frames, dt, seed and
// size go through local variables, so options keeps its own values when a flag is absent. The
// game's types are registered last, just before the run that loads scenes by those types.
int main(int argc, char** argv) {
    engine::LaunchOptions options;
    std::string logLevel = "warning";
    std::string ads = "ready";
    std::string review = "ok";
    std::string size;
    std::string seed;
    int frames = 0;

    CLI::App app{"catgame: a ginger cat makes mischief in a grandmother's house.", "catgame"};
    app.add_flag("--headless", options.headless, "Run with no window (tests, CI, scripted runs)");
    app.add_option("--scene", options.scene, "Scene to start in, by name (default: build index 0)");
    auto* framesOption =
        app.add_option("--frames", frames,
                       "Stop after N frames (default: a replay's whole length, else 600 headless)")
            ->check(CLI::Validator(
                [](std::string& text) {
                    // A validator returns an empty string to accept and a message to refuse. Only
                    // digits pass, so "-5", "2.5" and "1e3" are refused with this wording, while
                    // "0" passes here and is refused by the range check.
                    const bool whole =
                        !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
                    return whole ? std::string() : "wants a whole number of frames, not \"" + text + "\"";
                },
                "N"))
            ->check(CLI::Range(1, 100000000));
    float dt = 0.0f;
    app.add_option("--dt", dt,
                   "Seconds per frame of a headless run (default: 1/60; a recording made with --record "
                   "steps its own frame times and refuses --dt)")
        ->check(CLI::Validator(
            [](std::string& text) {
                // "nan" passes a range check: every comparison with it is false.
                const float value = std::strtof(text.c_str(), nullptr);
                // Infinity is refused here as well. Text with no number in it reads as 0, which is
                // finite, so it is left to the range check to refuse.
                return std::isfinite(value) ? std::string() : "Value " + text + " is not a number of seconds";
            },
            "S"))
        ->check(CLI::Range(1e-6f, 1.0f));
    app.add_option("--seed", seed, "Seed of the gameplay random numbers (default: 0)")
        ->check(CLI::Validator(
            [](std::string& text) {
                std::uint64_t value = 0;
                std::string error;
                // A trial parse for the error message alone: the value is thrown away, and the
                // text is parsed again into options further down.
                return engine::LaunchOptions::ParseSeed(text, value, error) ? std::string() : error;
            },
            "N"));
    app.add_option(
        "--data-dir", options.dataDir,
        "Folder for preferences, analytics and the navigation cache (default: $XDG_DATA_HOME/catgame)");
    app.add_option("--assets", options.assetsDir, "Folder holding project.json and the scenes")
        ->check(CLI::ExistingDirectory);
    app.add_option("--log", logLevel, "Lowest level written: info, warning (default) or error")
        ->check(CLI::IsMember({"info", "warning", "error"}));
    app.add_option("--input", options.inputFile, "Input script or recording to play")
        ->check(CLI::ExistingFile);
    app.add_option("--record", options.recordFile, "Record the input of this run to FILE");
    app.add_option("--dump", options.dumpFile,
                   "After the last frame, write every loaded scene to FILE in the scene-file format");
    app.add_option("--screenshot", options.screenshotFile, "Write a PNG of the last frame to FILE")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Refused before the run, not after it has played.
                const std::filesystem::path folder = std::filesystem::path(text).parent_path();
                // With an error code, is_directory returns false instead of throwing. A bare name
                // such as "last.png" has an empty parent path and is accepted, while
                // "shots/last.png" needs the folder "shots" to exist.
                std::error_code ec;
                return folder.empty() || std::filesystem::is_directory(folder, ec)
                           ? std::string()
                           : "the folder " + folder.string() + " does not exist";
            },
            "FILE"));
    app.add_option("--ads", ads, "How stand-in ads answer: ready, none or fail")
        ->check(CLI::IsMember({"ready", "none", "fail"}));
    app.add_option("--review", review,
                   "How the stand-in store answers a review prompt: ok, fail-request or fail-launch")
        ->check(CLI::IsMember({"ok", "fail-request", "fail-launch"}));
    app.add_option("--size", size, "Screen size WIDTHxHEIGHT (default: the project's)")
        ->check(CLI::Validator(
            [](std::string& text) {
                int w = 0;
                int h = 0;
                std::string error;
                return engine::LaunchOptions::ParseSize(text, w, h, error) ? std::string() : error;
            },
            "WxH"));
    // On a parse error or --help this macro returns from main with CLI11's exit code, so the code
    // below sees only texts that passed their validators.
    CLI11_PARSE(app, argc, argv);

    // The count tells a given flag from an absent one; without this test the local 0 would
    // overwrite the value that stands for "not given".
    if (framesOption->count() > 0) {
        options.frames = frames;
    }
    if (app.get_option("--dt")->count() > 0) {
        options.dt = dt;
    }
    engine::Log::ParseLevel(logLevel, options.logLevel);
    // The results can be dereferenced because IsMember admits only listed words, and the initial
    // "ready" and "ok" are among them. A word added to either list must be known to its parse
    // function too.
    options.ads = *engine::LaunchOptions::ParseAds(ads);
    options.review = *engine::LaunchOptions::ParseReview(review);
    // An absent --seed leaves the text empty and options.seed untouched. A text that is present
    // has already passed ParseSeed, so the error is not looked at; --size below works the same
    // way.
    if (!seed.empty()) {
        std::string error;
        engine::LaunchOptions::ParseSeed(seed, options.seed, error);
    }
    if (!size.empty()) {
        std::string error;
        engine::LaunchOptions::ParseSize(size, options.width, options.height, error);
    }
    if (options.assetsDir.empty()) {
        options.assetsDir = engine::LaunchOptions::DefaultAssetsDir(CATGAME_SOURCE_ASSETS_DIR);
    }
    if (options.dataDir.empty()) {
        options.dataDir = engine::LaunchOptions::DefaultDataDir();
    }
    // Every type a scene may name, registered once, before anything loads.
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    engine::RegisterGameTypes(registry);
#ifdef CATGAME_TEST_PROPS
    engine::RegisterTestPropsTypes(registry);
#endif
    // The run's result becomes the exit code, so a script can tell a failed run from a good one.
    return options.headless ? engine::GameRunner::Run(options) : engine::WindowedHost::Run(options);
}
