/*
 * Produces repeatable pseudo-random numbers: Reseed spreads one 64-bit seed over four state words,
 * Next advances them, and the range methods map its raw output to ints or floats. The static calls
 * forward to the instance chosen by Generator. Each draw moves the state, so the order and number
 * of calls decide what later calls return.
 */
#include "engine/core/Random.h"

#include <algorithm>

#include "engine/core/EngineState.h"

namespace engine {

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

Random& Generator() {
    if (EngineState* s = CurrentStateOrNull())
        return s->random;
    // Shared by calls made while no engine is current; it keeps its state between them.
    static Random fallback(0);
    return fallback;
}

} // namespace

Random::Random(std::uint64_t seed) {
    Reseed(seed);
}

void Random::Reseed(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& word : s)
        word = SplitMix(x);
}

std::uint64_t Random::Next() {
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::NextRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Widened first, because the width of a range such as -2000000000 to 2000000000 does not fit
    // in an int.
    const std::uint64_t n =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (0 - n) % n;
    // `limit` is 2^64 mod n. For n = 10 it is 6, so raw values 0 to 5 are drawn again and the rest
    // divide evenly into ten groups.
    std::uint64_t x = Next();
    while (x < limit)
        x = Next();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(x % n));
}

float Random::NextValue() {
    // 24 random bits over 2^24 - 1 steps: both ends reachable, exact in a float.
    return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float Random::NextRange(float minInclusive, float maxInclusive) {
    float v = minInclusive + (maxInclusive - minInclusive) * NextValue();
    float lo = std::min(minInclusive, maxInclusive);
    float hi = std::max(minInclusive, maxInclusive);
    // Rounding could carry the sum just past an end; lo and hi also let the bounds come in
    // reversed order.
    return std::clamp(v, lo, hi);
}

int Random::Range(int minInclusive, int maxExclusive) {
    return Generator().NextRange(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return Generator().NextRange(minInclusive, maxInclusive);
}
float Random::Value() {
    return Generator().NextValue();
}
void Random::Seed(std::uint64_t seed) {
    Generator().Reseed(seed);
}

} // namespace engine
