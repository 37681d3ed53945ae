#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

/// Loads and caches asset files under assets/ by name without extension ("sounds/boxIn"). Each
/// module registers a loader for its kind by folder (usually at load time, beside the kind):
///   Assets::RegisterLoader<AudioClip>("sounds", [](const std::string& name, const std::string& assetsDir,
///                                                  std::string& error) -> std::shared_ptr<AudioClip> {...});
/// The cache belongs to the current engine; a name without its folder gets the kind's folder.
class Assets {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& name, const std::string& assetsDir,
                                                    std::string& error)>;

    template <class T> static void RegisterLoader(std::string folder, Loader<T> loader) {
        RegisterErased(typeid(T), std::move(folder),
                       [loader = std::move(loader)](const std::string& name, const std::string& dir,
                                                    std::string& error) {
                           return std::static_pointer_cast<void>(loader(name, dir, error));
                       });
    }
    template <class T> static bool HasLoader() { return HasLoader(typeid(T)); }

    /// nullptr with `error` set (naming the file and what is wrong) when it cannot be loaded. A
    /// failure is not cached: a later call tries again.
    template <class T> static std::shared_ptr<T> Load(std::string_view name, std::string* error = nullptr) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), name, error));
    }
    /// Puts an asset into the current engine's cache under a name (tests, generated assets).
    template <class T> static void Put(std::string_view name, std::shared_ptr<T> asset) {
        PutErased(typeid(T), name, std::static_pointer_cast<void>(std::move(asset)));
    }
    /// Empties the current engine's cache.
    static void Clear();
    /// The name `asset` was loaded or put under ("sounds/boxIn"), "" when it came some other way.
    static std::string NameOf(std::type_index type, const void* asset);

    using ErasedLoader = std::function<std::shared_ptr<void>(
        const std::string& name, const std::string& assetsDir, std::string& error)>;

    // The type-erased forms behind the templates (engine code).
    static void RegisterErased(std::type_index type, std::string folder, ErasedLoader loader);
    static bool HasLoader(std::type_index type);
    static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view name, std::string* error);
    static void PutErased(std::type_index type, std::string_view name, std::shared_ptr<void> asset);
};

} // namespace engine
