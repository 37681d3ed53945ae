#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Text.h"

namespace engine {

/// A TrueType font (DejaVu Sans by default) rasterised through stb_truetype, one bitmap page per
/// pixel size, with Latin, Latin-1 and Cyrillic letters and common punctuation; anything else
/// shows as '?'. Lays texts out in their rectangles.
class FontAtlas {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 160;

    /// One glyph's rectangle: x0, y0 bottom-left and x1, y1 top-right from the layout's
    /// bottom-left (y up); u0, v0 the page coordinates of its top-left, u1, v1 of its bottom-right
    /// (rows run top-down).
    struct Quad {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
    };
    /// One pixel size's glyph bitmap: width * height coverage bytes, rows top-down.
    struct Page {
        int pixelSize = 0;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> pixels;
        std::shared_ptr<void> glyphs; // the packer's glyph table
        float ascent = 0.0f;          // pixels above the baseline
        float lineHeight = 0.0f;      // pixels from one baseline to the next
    };

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// False with `error` set when the file cannot be read or is not a font.
    bool Load(const std::string& path, std::string& error);
    bool IsLoaded() const { return !fontData.empty(); }

    /// The page for a size (clamped to [kMinPixelSize, kMaxPixelSize]), made on first use.
    const Page& GetPage(int pixelSize);
    /// Lays `utf8` out in a width x height rectangle at `pixelSize`: words wrap at the width (a
    /// width of 0 or less does not wrap), lines break at '\n', and the block sits where `alignment`
    /// says (it may overflow the rectangle). Appends one quad per visible glyph.
    void Layout(std::string_view utf8, int pixelSize, float width, float height, TextAnchor alignment,
                std::vector<Quad>& out);
    /// The width of one line at `pixelSize`.
    float MeasureLine(std::string_view utf8, int pixelSize);

    /// UTF-8 to code points; a malformed byte reads as U+FFFD.
    static std::vector<char32_t> Decode(std::string_view utf8);

private:
    float Advance(const Page& page, char32_t codepoint, char32_t next) const;
    int GlyphIndex(char32_t codepoint) const;

    std::vector<std::uint8_t> fontData;
    std::shared_ptr<void> info; // stbtt_fontinfo
    std::vector<std::unique_ptr<Page>> pages;
};

} // namespace engine
