/*
 * Bakes a TrueType font into one glyph page per pixel size and turns UTF-8 text into placed,
 * textured quads. Load keeps the font bytes and the parsed font that points into them; GetPage
 * packs a page on the first use of a size and keeps it until the next successful Load. MeasureLine
 * and Layout take the same path: Decode gives codepoints, GlyphIndex maps each to a slot in the
 * page's glyph table, and Advance gives the pen step with kerning. The order of kRanges ties
 * packing to look-up, since both number the slots by walking it.
 */
#include "engine/platform/internal/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

struct Range {
    char32_t first;
    int count;
};

// Latin, Latin-1, Cyrillic, dashes, quotes, the ellipsis and the numero sign.
constexpr Range kRanges[] = {{32, 95},    {160, 96},   {0x400, 0x60}, {0x2013, 2},
                             {0x2018, 8}, {0x2026, 1}, {0x2116, 1}};

// Sums to 95 + 96 + 96 + 2 + 8 + 1 + 1 = 299 slots; a range added to the table is counted without
// a change here.
constexpr int GlyphCount() {
    int n = 0;
    for (const Range& r : kRanges) {
        n += r.count;
    }
    return n;
}

// Sized up front and zeroed, so a page made with no font loaded still has an entry, with no
// advance, for every slot.
struct Glyphs {
    std::vector<stbtt_packedchar> chars = std::vector<stbtt_packedchar>(GlyphCount());
};

// Dereferences at once, so `info` must already hold a font; callers test that first.
const stbtt_fontinfo& Info(const std::shared_ptr<void>& info) {
    return *static_cast<stbtt_fontinfo*>(info.get());
}

struct Line {
    std::vector<char32_t> text;
    float width = 0.0f;
};

} // namespace

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

// The new font is tried on local objects first, so a failed Load leaves the earlier font and its
// pages in use.
bool FontAtlas::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto fontInfo = std::make_shared<stbtt_fontinfo>();
    // An empty file counts as offset -1, which keeps the parser from reading a buffer with no
    // bytes. Index 0 takes the first font of a collection.
    const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || stbtt_InitFont(fontInfo.get(), data.data(), offset) == 0) {
        error = path + ": not a TrueType font";
        return false;
    }
    fontData = std::move(data);
    // stbtt_fontinfo points into the bytes; re-initialise on the moved buffer.
    stbtt_InitFont(fontInfo.get(), fontData.data(), offset);
    info = fontInfo;
    // The pages were drawn from the previous font; references that GetPage returned end here.
    pages.clear();
    return true;
}

// Adds up the slots of the ranges passed over: U+0410 skips 95 + 96 = 191 slots and lies 16 into
// its range, so its slot is 207.
int FontAtlas::GlyphIndex(char32_t codepoint) const {
    int base = 0;
    for (const Range& r : kRanges) {
        if (codepoint >= r.first && codepoint < r.first + static_cast<char32_t>(r.count)) {
            return base + static_cast<int>(codepoint - r.first);
        }
        base += r.count;
    }
    // Codepoints outside the ranges show as '?', slot 63 - 32 = 31. This holds only while the
    // range that starts at 32 comes first.
    return '?' - 32;
}

const FontAtlas::Page& FontAtlas::GetPage(int pixelSize) {
    // Clamped before the search, so sizes beyond a limit share the page of that limit.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    for (const auto& p : pages) {
        if (p->pixelSize == pixelSize) {
            return *p;
        }
    }
    auto page = std::make_unique<Page>();
    page->pixelSize = pixelSize;
    auto glyphs = std::make_shared<Glyphs>();
    if (IsLoaded()) {
        std::vector<stbtt_pack_range> ranges;
        int base = 0;
        for (const Range& r : kRanges) {
            stbtt_pack_range range{};
            range.font_size = static_cast<float>(pixelSize);
            range.first_unicode_codepoint_in_range = static_cast<int>(r.first);
            range.num_chars = r.count;
            // Each range fills its own part of the one table, at the same base GlyphIndex works
            // out.
            range.chardata_for_range = glyphs->chars.data() + base;
            ranges.push_back(range);
            base += r.count;
        }
        // The smallest square page every glyph fits on.
        for (int side = 256; side <= 4096; side *= 2) {
            page->width = page->height = side;
            // A failed try may have drawn some glyphs already, so each side starts from a blank
            // bitmap.
            page->pixels.assign(static_cast<std::size_t>(side) * side, 0);
            stbtt_pack_context pack;
            if (stbtt_PackBegin(&pack, page->pixels.data(), side, side, 0, 1, nullptr) == 0) {
                break;
            }
            const int packed = stbtt_PackFontRanges(&pack, fontData.data(), 0, ranges.data(),
                                                    static_cast<int>(ranges.size()));
            stbtt_PackEnd(&pack);
            if (packed != 0) {
                break;
            }
        }
        int ascent = 0;
        int descent = 0;
        int lineGap = 0;
        stbtt_GetFontVMetrics(&Info(info), &ascent, &descent, &lineGap);
        const float scale = stbtt_ScaleForPixelHeight(&Info(info), static_cast<float>(pixelSize));
        page->ascent = static_cast<float>(ascent) * scale;
        // descent is negative below the baseline, so subtracting it adds to the height. With
        // ascent 1900, descent -500 and no gap, 24 pixels give a scale of 0.01 and a line height
        // of 24.
        page->lineHeight = static_cast<float>(ascent - descent + lineGap) * scale;
    }
    page->glyphs = glyphs;
    // Pages are held by pointer, so references returned earlier survive the list growing.
    pages.push_back(std::move(page));
    return *pages.back();
}

// The packed advance is already in pixels, while kerning comes in font units and needs the scale.
// A `next` of 0 marks the end of a line and adds no kerning.
float FontAtlas::Advance(const Page& page, char32_t codepoint, char32_t next) const {
    const auto& chars = static_cast<const Glyphs*>(page.glyphs.get())->chars;
    float advance = chars[static_cast<std::size_t>(GlyphIndex(codepoint))].xadvance;
    if (next != 0 && info != nullptr) {
        const float scale = stbtt_ScaleForPixelHeight(&Info(info), static_cast<float>(page.pixelSize));
        advance += scale * static_cast<float>(stbtt_GetCodepointKernAdvance(
                               &Info(info), static_cast<int>(codepoint), static_cast<int>(next)));
    }
    return advance;
}

// The lead byte gives the number of continuation bytes, each adding six bits: D0 90 starts with
// 0x10 and becomes (0x10 << 6) | 0x10 = U+0410.
std::vector<char32_t> FontAtlas::Decode(std::string_view utf8) {
    std::vector<char32_t> out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The last continuation byte must lie inside the string, or the loop below would read past
        // its end.
        bool ok = i + static_cast<std::size_t>(extra) < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Only one byte is skipped, so decoding picks up again at the next valid lead. A string
        // ending in E2 80 gives two U+FFFD, which are drawn as '?'.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

float FontAtlas::MeasureLine(std::string_view utf8, int pixelSize) {
    const Page& page = GetPage(pixelSize);
    const std::vector<char32_t> text = Decode(utf8);
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        width += Advance(page, text[i], i + 1 < text.size() ? text[i + 1] : 0);
    }
    return width;
}

// Appends to `out` without clearing it. Coordinates run upwards from the bottom of the box, and a
// width of zero or less turns wrapping off.
void FontAtlas::Layout(std::string_view utf8, int pixelSize, float width, float height, TextAnchor alignment,
                       std::vector<Quad>& out) {
    if (!IsLoaded() || utf8.empty()) {
        return;
    }
    const Page& page = GetPage(pixelSize);
    const std::vector<char32_t> text = Decode(utf8);
    auto measure = [&](const std::vector<char32_t>& s, std::size_t from, std::size_t to) {
        float w = 0.0f;
        for (std::size_t i = from; i < to; ++i) {
            w += Advance(page, s[i], i + 1 < to ? s[i + 1] : 0);
        }
        return w;
    };

    // Greedy word wrap, paragraph by paragraph.
    std::vector<Line> lines;
    std::size_t start = 0;
    // The <= lets a trailing newline add an empty last line: "a\n" has size 2, and the pass at
    // start 2 still runs.
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != U'\n') {
            ++end;
        }
        Line line;
        std::size_t i = start;
        while (i < end) {
            std::size_t wordEnd = i;
            while (wordEnd < end && text[wordEnd] != U' ') {
                ++wordEnd;
            }
            std::vector<char32_t> candidate = line.text;
            if (!candidate.empty()) {
                candidate.push_back(U' ');
            }
            candidate.insert(candidate.end(), text.begin() + static_cast<std::ptrdiff_t>(i),
                             text.begin() + static_cast<std::ptrdiff_t>(wordEnd));
            // The whole candidate is measured again because joining a word also brings in kerning
            // around the space.
            const float candidateWidth = measure(candidate, 0, candidate.size());
            // A word that is too wide by itself stays whole on its own line, since an empty line
            // is never broken.
            if (width > 0.0f && candidateWidth > width && !line.text.empty()) {
                lines.push_back(std::move(line));
                line = Line{};
                line.text.assign(text.begin() + static_cast<std::ptrdiff_t>(i),
                                 text.begin() + static_cast<std::ptrdiff_t>(wordEnd));
                line.width = measure(line.text, 0, line.text.size());
            } else {
                line.text = std::move(candidate);
                line.width = candidateWidth;
            }
            i = wordEnd < end ? wordEnd + 1 : end;
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }

    const float blockHeight = page.lineHeight * static_cast<float>(lines.size());
    // Relies on TextAnchor counting row by row in threes: 5 gives column 2 and row 1, right and
    // middle.
    const int anchor = static_cast<int>(alignment);
    const int column = anchor % 3; // left, centre, right
    const int row = anchor / 3;    // upper, middle, lower
    float top = height;
    if (row == 1) {
        // Leaves equal space above and below: height 100 and block 40 put the top at 70 and the
        // bottom at 30.
        top = (height + blockHeight) * 0.5f;
    }
    if (row == 2) {
        top = blockHeight;
    }

    const auto& chars = static_cast<const Glyphs*>(page.glyphs.get())->chars;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float x = 0.0f;
        if (column == 1) {
            x = (width - line.width) * 0.5f;
        }
        if (column == 2) {
            x = width - line.width;
        }
        const float baseline = top - page.ascent - page.lineHeight * static_cast<float>(l);
        float penX = std::round(x);
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            const char32_t cp = line.text[i];
            float penY = 0.0f;
            stbtt_aligned_quad q;
            const float before = penX;
            stbtt_GetPackedQuad(chars.data(), page.width, page.height, GlyphIndex(cp), &penX, &penY, &q, 1);
            if (cp != U' ' && q.x1 > q.x0) {
                // The packed quad has y running down from the baseline, so it is flipped: baseline
                // 50 with y0 -12 and y1 3 spans 47 to 62. t0 still belongs to the glyph's top
                // edge.
                out.push_back({q.x0, std::round(baseline) - q.y1, q.x1, std::round(baseline) - q.y0, q.s0,
                               q.t0, q.s1, q.t1});
            }
            // stbtt_GetPackedQuad moved penX without kerning; stepping from `before` keeps the
            // drawn line as wide as the measured one.
            penX = before + Advance(page, cp, i + 1 < line.text.size() ? line.text[i + 1] : 0);
        }
    }
}

} // namespace engine
