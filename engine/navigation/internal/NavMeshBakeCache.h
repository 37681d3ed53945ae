#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshSourceGeometry.h"

namespace engine {

/// Baked navigation data kept on disk, so a scene whose geometry has not changed loads its mesh
/// instead of baking it again: <folder>/navmesh-<scene>.bin holds the key of what it was baked
/// from (every source triangle, carve volume and setting) and a checksum of the data. A file that
/// is missing, of another key, torn or corrupt is simply not used; the next bake replaces it.
class NavMeshBakeCache {
public:
    /// "" keeps nothing (every scene is baked).
    explicit NavMeshBakeCache(std::string folder);

    [[nodiscard]] static std::uint64_t KeyOf(const NavMeshSourceGeometry& source,
                                             const NavMeshBuildSettings& settings);
    /// The data stored for `scene` if it was baked from `key`; empty otherwise.
    [[nodiscard]] std::vector<unsigned char> Find(std::string_view scene, std::uint64_t key) const;
    /// Keeps `data` for `scene` (a temporary file renamed into place). False with `error` when it
    /// could not be written; the game goes on without it.
    bool Store(std::string_view scene, std::uint64_t key, const std::vector<unsigned char>& data,
               std::string& error) const;
    /// The file a scene's data is kept in; "" when there is no folder or the name does not suit a file.
    [[nodiscard]] std::string PathOf(std::string_view scene) const;

private:
    std::string folder;
};

} // namespace engine
