/*
 * Turns layer names into bit masks and back, and teaches the type registry to read and write masks
 * as data. Names resolve through the settings of the current engine, fetched anew on each call, so
 * the same name can give another bit, or none, once those settings change.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Engine.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"

namespace engine {

namespace {

const Settings* CurrentSettings() {
    return Engine::HasCurrent() ? &Engine::Current().GetSettings() : nullptr;
}

// Adds one bit and leaves the others, so a name listed twice does no harm. On an unknown name the
// mask stays as it was.
bool AddLayerByName(const Value& v, LayerMask& mask, ReadContext& ctx) {
    const int layer = LayerMask::NameToLayer(v.AsString());
    if (layer < 0)
        return ctx.Fail(v, "unknown layer \"" + v.AsString() + "\"");
    mask.value |= std::uint32_t{1} << layer;
    return true;
}

// A mask in a data file: its bits as a number, one layer name, or an array of layer names.
bool ReadLayerMask(const Value& v, LayerMask& out, ReadContext& ctx) {
    if (v.IsNumber()) {
        const double n = v.AsNumber();
        if (!v.IsInteger() || n < -2147483648.0 || n > 4294967295.0) {
            return ctx.Fail(v, "expected a whole number of layer bits");
        }
        // A negative double can't be cast straight to an unsigned type with a defined result, so
        // it goes through int32: -1 becomes 0xFFFFFFFF, the same mask as 4294967295.
        out.value =
            n < 0 ? static_cast<std::uint32_t>(static_cast<std::int32_t>(n)) : static_cast<std::uint32_t>(n);
        return true;
    }
    // Names are gathered in a local mask, so a bad name halfway through an array leaves out
    // untouched. An empty array gives an empty mask.
    LayerMask mask;
    if (v.IsString()) {
        if (!AddLayerByName(v, mask, ctx))
            return false;
    } else if (v.IsArray()) {
        for (const Value& item : v.Items()) {
            if (!item.IsString())
                return ctx.Fail(item, std::string("expected a layer name, found a ") + item.KindName());
            if (!AddLayerByName(item, mask, ctx))
                return false;
        }
    } else {
        return ctx.Fail(
            v, std::string("expected a layer mask (number, layer name or array of names), found a ") +
                   v.KindName());
    }
    out = mask;
    return true;
}

} // namespace

CATGAME_REGISTER_SETUP() {
    // Written back as its bits: the layer names of another project would read differently.
    registry.ValueKind<LayerMask>(ReadLayerMask, [](const LayerMask& mask) -> std::optional<Value> {
        // A double holds each 32-bit value exactly. A mask read as -1 is written as 4294967295.
        return Value(static_cast<double>(mask.value));
    });
}

LayerMask LayerMask::DefaultRaycastLayers() {
    const int ignore = NameToLayer("Ignore Raycast");
    // With the name on layer 2 this gives 0xFFFFFFFB.
    return ignore < 0 ? Everything() : LayerMask(~(std::uint32_t{1} << ignore));
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    LayerMask mask;
    for (std::string_view name : layerNames) {
        const int layer = NameToLayer(name);
        if (layer >= 0)
            mask.value |= std::uint32_t{1} << layer;
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view layerName) {
    const Settings* settings = CurrentSettings();
    return settings != nullptr ? settings->NameToLayer(layerName) : -1;
}

std::string LayerMask::LayerToName(int layer) {
    const Settings* settings = CurrentSettings();
    return settings != nullptr ? settings->LayerToName(layer) : std::string();
}

} // namespace engine
