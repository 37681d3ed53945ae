/*
 * Stores a rectangle as a corner and a size, and derives its far edges, centre and hit test from
 * them on request.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

/// An axis-aligned rectangle: x, y is the minimum corner (bottom-left on screen).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    // Sizes are stored as given, without a check for negative values.
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

    [[nodiscard]] constexpr float XMin() const { return x; }
    [[nodiscard]] constexpr float YMin() const { return y; }
    // Derived, so moving x shifts this edge as well: x = 10 with width 100 gives 110.
    [[nodiscard]] constexpr float XMax() const { return x + width; }
    [[nodiscard]] constexpr float YMax() const { return y + height; }
    [[nodiscard]] constexpr Vector2 Min() const { return {x, y}; }
    [[nodiscard]] constexpr Vector2 Max() const { return {x + width, y + height}; }
    [[nodiscard]] constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] constexpr Vector2 Size() const { return {width, height}; }
    /// Edges included.
    [[nodiscard]] constexpr bool Contains(Vector2 p) const {
        // Rectangles that share an edge both contain the points on it, and a zero-size one still
        // contains its own corner.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // Compares the four floats exactly, with no tolerance.
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine
