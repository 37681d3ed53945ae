#pragma once

#include <string>
#include <vector>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshSourceGeometry.h"

namespace engine {

/// Bakes source geometry into navigation mesh data with Recast (a single tile, loaded by NavMeshGraph).
class NavMeshBaker {
public:
    /// Returns false with `error` set when the settings are out of range, or when nothing walkable
    /// is left (no floor facing up, or every floor carved away).
    static bool Bake(const NavMeshSourceGeometry& source, const NavMeshBuildSettings& settings,
                     std::vector<unsigned char>& data, std::string& error);
    /// Empty when the settings can be baked with, else what is wrong with them.
    static std::string Validate(const NavMeshBuildSettings& settings);
};

} // namespace engine
