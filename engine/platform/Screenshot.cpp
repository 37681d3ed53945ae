/*
 * Turns a bottom-up RGBA frame into a top-down RGB PNG. The size is checked first, the rows are
 * then flipped and repacked in memory, and the image is written beside the target and renamed over
 * it, so `path` changes only once a whole file is ready.
 */
#include "engine/platform/Screenshot.h"

#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine {

bool Screenshot::WritePng(const std::string& path, int width, int height,
                          const std::vector<std::uint8_t>& pixels, std::string& error) {
    // Widening before multiplying keeps large sizes from overflowing int. A 2 x 2 frame must hold
    // exactly 16 bytes.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = path + ": nothing was drawn to write";
        return false;
    }
    // Top row first, and no alpha: the window shows the frame opaque.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        // With height 4, y = 0 reads row 3 and y = 3 reads row 0.
        const std::uint8_t* from =
            pixels.data() + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) * 4;
        std::uint8_t* to = rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3;
        for (int x = 0; x < width; ++x) {
            to[x * 3 + 0] = from[x * 4 + 0];
            to[x * 3 + 1] = from[x * 4 + 1];
            to[x * 3 + 2] = from[x * 4 + 2];
        }
    }
    const std::string temporary = path + ".tmp";
    if (stbi_write_png(temporary.c_str(), width, height, 3, rgb.data(), width * 3) == 0) {
        // A write that fails midway can leave a partial temporary behind.
        std::remove(temporary.c_str());
        error = path + ": cannot be written";
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        error = path + ": cannot be written (" + ec.message() + ")";
        return false;
    }
    return true;
}

} // namespace engine
