#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

/// Where a text sits in its rectangle.
// clang-format off
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// clang-format on

/// A line or block of text in its rectangle.
class Text : public Graphic {
public:
    Text();

    std::string text;
    /// Pixels (canvas units).
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
};

} // namespace engine
