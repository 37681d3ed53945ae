/*
 * Sets the default tags, layers and collision masks and answers layer queries.
 */
#include "engine/core/Settings.h"

namespace engine {

Settings::Settings() : tags{"Untagged", "MainCamera", "Player"} {
    layers[0] = "Default";
    layers[1] = "Ignore Raycast";
    layers[2] = "UI";
    layers[3] = "Player";
    layers[4] = "Ground";
    layerCollisionMask.fill(0xFFFFFFFFu);
}

int Settings::NameToLayer(std::string_view name) const {
    // Unnamed layers hold "", so without this check an empty name would match the first of them.
    if (name.empty())
        return -1;
    for (int i = 0; i < 32; ++i) {
        if (layers[static_cast<std::size_t>(i)] == name)
            return i;
    }
    return -1;
}

std::string Settings::LayerToName(int layer) const {
    if (layer < 0 || layer >= 32)
        return "";
    return layers[static_cast<std::size_t>(layer)];
}

bool Settings::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32)
        return false;
    return (layerCollisionMask[static_cast<std::size_t>(a)] >> b & 1u) != 0;
}

// Both directions are written to keep the matrix symmetric, since LayersCollide reads only row a.
// Turning off 3 and 4 makes mask[3] 0xFFFFFFEF and mask[4] 0xFFFFFFF7.
void Settings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32)
        return;
    auto set = [&](int i, int j) {
        std::uint32_t bit = 1u << j;
        auto& mask = layerCollisionMask[static_cast<std::size_t>(i)];
        mask = collide ? (mask | bit) : (mask & ~bit);
    };
    set(a, b);
    set(b, a);
}

} // namespace engine
