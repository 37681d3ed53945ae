#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/fixtures/ScratchPath.h"

namespace iotest {

/// The repository (tests run with CATGAME_SOURCE_DIR set, from the repository's root).
inline std::filesystem::path SourceDir() {
    const char* dir = std::getenv("CATGAME_SOURCE_DIR");
    return dir != nullptr && *dir != '\0' ? std::filesystem::path(dir) : std::filesystem::current_path();
}

/// tests/engine/io/assets: a project, scenes and prefabs for the loader's tests.
inline std::filesystem::path TestAssets() {
    return SourceDir() / "tests" / "engine" / "io" / "assets";
}

/// A scratch assets folder for one test, removed afterwards.
class ScratchAssets {
public:
    ScratchAssets() {
        dir = ScratchPath("catgame-io-");
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "prefabs");
        std::filesystem::copy_file(TestAssets() / "project.json", dir / "project.json");
    }
    ~ScratchAssets() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    void Write(const std::string& relative, std::string_view text) const {
        std::ofstream out(dir / relative, std::ios::binary);
        out << text;
    }
    std::string Path() const { return dir.string(); }

private:
    std::filesystem::path dir;
};

} // namespace iotest
