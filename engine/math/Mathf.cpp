/*
 * Stateless float helpers for clamping, interpolation, angles and rounding. The angle functions
 * rest on Repeat, and the conversions to int all pass through SaturateToInt.
 */
#include "engine/math/Mathf.h"

#include <cassert>
#include <cfenv>
#include <climits>
#include <cmath>

namespace engine::Mathf {

namespace {

// Out-of-range float-to-int conversion is undefined behaviour, so saturate (NaN gives 0).
int SaturateToInt(float v) {
    if (std::isnan(v)) {
        return 0;
    }
    // 2^31 is exact as a float but INT_MAX is not, hence the test with >=. The lower bound -2^31
    // is itself a valid int, so that test is strict.
    if (v >= 2147483648.0f) {
        return INT_MAX;
    }
    if (v < -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(v);
}

// NaN fails both comparisons and comes back unchanged.
template <typename T> T ClampBetween(T v, T lo, T hi) {
    if (v < lo) {
        return lo;
    }
    if (v > hi) {
        return hi;
    }
    return v;
}

} // namespace

float Clamp(float v, float lo, float hi) {
    return ClampBetween(v, lo, hi);
}

float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}

int Clamp(int v, int lo, int hi) {
    return ClampBetween(v, lo, hi);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero. Descending ranges work: InverseLerp(10, 0, 2.5) is -7.5 /
    // -10 = 0.75.
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    const float difference = target - current;
    if (std::fabs(difference) <= maxDelta) {
        return target;
    }
    return current + (difference < 0.0f ? -maxDelta : maxDelta);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (std::fabs(delta) <= maxDelta) {
        return target;
    }
    // The result is not wrapped: from 355 towards 10 by at most 10, delta is 15 and the answer is
    // 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float DeltaAngle(float current, float target) {
    // From 10 to 350 the difference 340 exceeds 180 and becomes -20; exactly 180 stays positive.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Repeat(float t, float length) {
    // Negated so that a NaN length also gives 0.
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    float r = std::fmod(t, length);
    // fmod keeps the sign of t, so -30 with length 360 gives -30 here and 330 after the addition.
    if (r < 0.0f) {
        r += length;
    }
    // A tiny negative t lands on `length` itself after the addition.
    if (r >= length) {
        r = 0.0f;
    }
    return r;
}

float Round(float v) {
    // Halves to even comes from the default rounding mode, which nothing in the game changes.
    assert(std::fegetround() == FE_TONEAREST);
    return std::nearbyint(v);
}

int RoundToInt(float v) {
    return SaturateToInt(Round(v));
}

int FloorToInt(float v) {
    return SaturateToInt(std::floor(v));
}

int CeilToInt(float v) {
    return SaturateToInt(std::ceil(v));
}

float RoundTo(float v, int decimals) {
    const float scale = static_cast<float>(std::pow(10.0, decimals));
    return Round(v * scale) / scale;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t^2 - 2t^3 has zero slope at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Approximately(float a, float b) {
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    // The tolerance grows with the larger magnitude, about 0.001 at 1000. The tiny floor lets 0
    // equal 0 under the strict comparison.
    return std::fabs(b - a) < std::fmax(1e-6f * scale, kEpsilon * 8.0f);
}

float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

} // namespace engine::Mathf
