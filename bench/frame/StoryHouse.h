#pragma once

// The story house as the frame benchmarks run it: loaded headless with the tutorial done, the
// grandmother on her routine and the player cat walking a square round the living room.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Vector3.h"

class CatPlayer;
class CharacterInputs;
class GrannyStory;

namespace bench {

constexpr float kDt = 1.0f / 60.0f;

std::string AssetsDir();
double PeakResidentMegabytes();

class StoryHouse {
public:
    /// Loads the house; on failure `error` says why and Ready() is false.
    StoryHouse();
    bool Ready() const { return engine != nullptr; }
    const std::string& Error() const { return error; }

    /// One frame: the stick and the view as a player holds them, then the engine's step.
    void Frame(int frame);
    engine::Engine& Engine() { return *engine; }
    engine::Vector3 CatPosition() const;
    /// The stop the grandmother's routine is at.
    int GrannyStop() const;
    /// A hash of every transform's pose: two runs that end in the same state agree.
    std::uint64_t StateHash() const;

private:
    std::unique_ptr<engine::Engine> engine;
    CharacterInputs* inputs = nullptr;
    const GrannyStory* granny = nullptr;
    std::string error;
};

/// Frame times in milliseconds, and what they add up to.
struct FrameTimes {
    std::vector<double> ms;
    void Add(std::chrono::steady_clock::duration d) {
        ms.push_back(std::chrono::duration<double, std::milli>(d).count());
    }
    double Mean() const {
        double sum = 0.0;
        for (double m : ms)
            sum += m;
        return ms.empty() ? 0.0 : sum / static_cast<double>(ms.size());
    }
    double Percentile(int percent) {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, ms.size() * percent / 100)];
    }
};

} // namespace bench
