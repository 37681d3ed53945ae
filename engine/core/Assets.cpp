/*
 * Maps a type and a name to a shared asset through two tables: the loaders, one per type and
 * shared by the whole process, and the cache in the current engine's state. LoadErased checks the
 * name, completes it with the type's folder, looks in the cache and only then runs the loader.
 * PutErased builds its key the same way, so a later load finds the stored asset without running
 * the loader.
 */
#include "engine/core/Assets.h"

#include <map>

#include "engine/core/EngineState.h"

namespace engine {

namespace {

struct LoaderEntry {
    std::string folder;
    Assets::ErasedLoader load;
};

// The function-local static is built on the first call, so loaders can register during static
// initialization, whatever the order of the source files.
std::map<std::type_index, LoaderEntry>& Loaders() {
    static std::map<std::type_index, LoaderEntry> loaders;
    return loaders;
}

// With folder "sounds", both "boxIn" and "sounds/boxIn" give "sounds/boxIn", so they share one
// cache entry.
std::string FullName(const LoaderEntry& entry, std::string_view name) {
    std::string prefix = entry.folder + "/";
    if (entry.folder.empty() || name.substr(0, prefix.size()) == prefix)
        return std::string(name);
    return prefix + std::string(name);
}

} // namespace

void Assets::RegisterErased(std::type_index type, std::string folder, ErasedLoader loader) {
    // FullName adds its own slash, so "sounds/" is stored as "sounds".
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    Loaders()[type] = LoaderEntry{std::move(folder), std::move(loader)};
}

bool Assets::HasLoader(std::type_index type) {
    return Loaders().count(type) != 0;
}

std::shared_ptr<void> Assets::LoadErased(std::type_index type, std::string_view name, std::string* error) {
    auto it = Loaders().find(type);
    if (it == Loaders().end()) {
        if (error != nullptr)
            *error = "no loader for assets like \"" + std::string(name) + "\"";
        return nullptr;
    }
    // Names come from data files: keep them inside the assets folder.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos ||
        name.find('\\') != std::string_view::npos) {
        if (error != nullptr)
            *error = "\"" + std::string(name) + "\" is not an asset name (a path below assets/, no \"..\")";
        return nullptr;
    }
    std::string full = FullName(it->second, name);
    // Without a current engine the loader still runs, with an empty assets folder, and nothing is
    // cached.
    EngineState* state = CurrentStateOrNull();
    if (state != nullptr) {
        auto cached = state->assetCache.find({type, full});
        if (cached != state->assetCache.end())
            return cached->second;
    }
    std::string message;
    std::shared_ptr<void> asset =
        it->second.load(full, state != nullptr ? state->settings.assetsDir : std::string(), message);
    if (!asset) {
        if (error != nullptr)
            *error = message.empty() ? "asset \"" + full + "\" cannot be loaded" : message;
        return nullptr;
    }
    if (state != nullptr)
        state->assetCache[{type, full}] = asset;
    return asset;
}

std::string Assets::NameOf(std::type_index type, const void* asset) {
    EngineState* state = CurrentStateOrNull();
    if (state == nullptr || asset == nullptr)
        return "";
    for (const auto& [key, cached] : state->assetCache) {
        if (key.first == type && cached.get() == asset)
            return key.second;
    }
    return "";
}

void Assets::PutErased(std::type_index type, std::string_view name, std::shared_ptr<void> asset) {
    EngineState& state = CurrentState();
    std::string full(name);
    // The key gets its folder only if the loader is already registered, so register first.
    if (auto it = Loaders().find(type); it != Loaders().end())
        full = FullName(it->second, name);
    state.assetCache[{type, full}] = std::move(asset);
}

void Assets::Clear() {
    if (EngineState* state = CurrentStateOrNull())
        state->assetCache.clear();
}

} // namespace engine
