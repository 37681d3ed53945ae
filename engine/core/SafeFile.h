#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Writes files so that a kill at any moment leaves either the old file or the new one, whole.
class SafeFile {
public:
    /// Writes `text` to a temporary file beside `path`, flushes it to disk and renames it over
    /// `path`. `path` must be a regular file or not exist yet: a link, a device or a folder there is
    /// refused (never replaced). False with `error` ("<path>: why") when nothing was replaced.
    /// Without `flush` a kill still leaves a whole file, but a power cut may leave a damaged one: for
    /// files that can be made again (caches), which then need no wait for the disk.
    static bool Replace(const std::string& path, std::string_view text, std::string& error,
                        bool flush = true);
    /// True when `path` does not exist or is a regular file (a link to one is not); else `error`.
    static bool CheckWritable(const std::string& path, std::string& error);
};

} // namespace engine
