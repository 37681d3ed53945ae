#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// PNG files of the drawn frame.
class Screenshot {
public:
    /// Writes RGBA `pixels` (rows bottom-up, as GL reads them) as an opaque PNG at `path`, through a
    /// temporary file, so a failed write leaves no half file. False with `error` naming the file.
    static bool WritePng(const std::string& path, int width, int height,
                         const std::vector<std::uint8_t>& pixels, std::string& error);
};

} // namespace engine
