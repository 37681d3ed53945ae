#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

/// A small picture made from a recipe of shapes (assets/icons/<name>.json), drawn by an Image that
/// names it in its `icon` field, in place of the plain rectangle, tinted by the image's colour.
/// Coordinates run from (0, 0) at the bottom-left to (1, 1) at the top-right of the image:
///
///   { "outline": [0, 0, 0, 0.6], "outlineWidth": 0.04,
///     "shapes": [
///       { "shape": "circle", "center": [0.5, 0.5], "radius": 0.45, "color": [1, 1, 1, 0.3] },
///       { "shape": "circle", "center": [0.5, 0.5], "radius": 0.45, "width": 0.05 },
///       { "shape": "roundedRect", "center": [0.5, 0.3], "size": [0.4, 0.2], "corner": 0.05 },
///       { "shape": "polygon", "points": [[0.3, 0.5], [0.7, 0.5], [0.5, 0.8]] },
///       { "shape": "line", "points": [[0.2, 0.2], [0.5, 0.4], [0.8, 0.2]], "width": 0.06 } ] }
///
/// A circle with a `width` is a ring of that thickness. Polygons must be convex (build other
/// shapes from several). Every shape of half opacity or more gets a dark outline first, so that the
/// icon reads on a light and on a dark background alike; fainter ones (a see-through plate) do not.
class Icon {
public:
    /// One convex piece, its points going round it, in the image's unit square.
    struct Part {
        std::vector<Vector2> points;
        Color color = Color::White();
    };

    static constexpr float kOutlinedOpacity = 0.5f;

    std::vector<Part> parts;
    Color outline{0.0f, 0.0f, 0.0f, 0.6f};
    /// The outline's thickness as a share of the image's smaller side.
    float outlineWidth = 0.025f;

    /// nullptr with `error` ("<file>:<line>:<column>: <what>") when the recipe is not one.
    static std::shared_ptr<Icon> Parse(const std::string& text, const std::string& file, std::string& error);
};

} // namespace engine
