#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A set of layers (bit i: layer i). Scene files give one as a number (the bits), a layer name or
/// an array of layer names.
struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (std::uint32_t{1} << layer)) != 0;
    }
    constexpr bool operator==(const LayerMask&) const = default;

    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    /// Every layer but "Ignore Raycast" of the current project settings.
    static LayerMask DefaultRaycastLayers();
    /// The layers of these names in the current project settings; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> layerNames);
    /// -1 for an unknown name.
    static int NameToLayer(std::string_view layerName);
    static std::string LayerToName(int layer);
};

} // namespace engine
