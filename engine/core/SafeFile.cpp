/*
 * Replaces a file as a whole: the text goes into a sibling ".tmp" file, which is then renamed over
 * the target, so a reader finds either the old content or the new. Replace checks the target
 * before writing and again before the rename, and removes the temporary file if a later step
 * fails. With `flush`, the data is synced before the rename and the folder after it.
 */
#include "engine/core/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // A write may take only part of the text: if 6 of 10 bytes are accepted, the loop goes on
        // with the last 4. An interrupted call is repeated.
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool SafeFile::CheckWritable(const std::string& path, std::string& error) {
    std::error_code ec;
    // Does not follow links, so a link is seen as one and refused; a missing file passes.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        error = path + ": cannot be examined (" + ec.message() + ")";
        return false;
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        error = path + ": not a regular file (a link, a folder or a device); it is left as it is";
        return false;
    }
    return true;
}

bool SafeFile::Replace(const std::string& path, std::string_view text, std::string& error, bool flush) {
    if (!CheckWritable(path, error))
        return false;
    const std::string temporary = path + ".tmp";
    ::unlink(temporary.c_str()); // a leftover of a run that was killed while writing
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = path + ": cannot be written (" + temporary + ": " + std::strerror(errno) + ")";
        return false;
    }
    const bool written = WriteAll(fd, text) && (!flush || ::fsync(fd) == 0);
    // Saved because close may overwrite errno before the message is built.
    const int writeErrno = errno;
    // Close comes first in the test so that the descriptor is released even when writing failed.
    if (::close(fd) != 0 || !written) {
        error = path + ": writing failed (" + std::strerror(written ? errno : writeErrno) + ")";
        ::unlink(temporary.c_str());
        return false;
    }
    // Checked again just before the rename, so a link put there meanwhile is not replaced either.
    if (!CheckWritable(path, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": cannot be replaced (" + std::strerror(errno) + ")";
        ::unlink(temporary.c_str());
        return false;
    }
    if (flush)
        SyncFolder(fs::path(path).parent_path());
    return true;
}

} // namespace engine
