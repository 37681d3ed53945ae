#pragma once

#include <cstdint>

namespace engine {

/// The one seeded gameplay generator (the current engine's; seeded from Settings::seed). The same
/// seed gives the same numbers on every platform.
class Random {
public:
    /// [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// [0, 1].
    static float Value();
    static void Seed(std::uint64_t seed);

    explicit Random(std::uint64_t seed = 0);
    std::uint64_t Next(); ///< the next raw 64-bit number
    int NextRange(int minInclusive, int maxExclusive);
    float NextRange(float minInclusive, float maxInclusive);
    float NextValue();
    void Reseed(std::uint64_t seed);

private:
    // splitmix-seeded xoshiro256** : small, fast and fully specified.
    std::uint64_t s[4];
};

} // namespace engine
