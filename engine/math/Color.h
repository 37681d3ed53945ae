/*
 * A plain colour value whose operators work on all four channels, alpha included, and never clamp,
 * so sums and differences can leave [0, 1].
 */
#pragma once

namespace engine {

/// Linear RGBA, each channel nominally in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // A default colour is opaque black, not transparent; Clear() gives the transparent one.
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    /// Fraction clamped to [0, 1].
    static Color Lerp(Color a, Color b, float t);

    // Alpha is scaled as well: White() * 0.5f is half-transparent grey, (0.5, 0.5, 0.5, 0.5).
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Compares channels exactly, with no tolerance for rounding.
    constexpr bool operator==(const Color&) const = default;
};

} // namespace engine
