/*
 * Keeps baked navigation data on disk, one file per scene name, and hands it back while the inputs
 * of the bake are unchanged. KeyOf condenses geometry and settings into a 64-bit key, Store writes
 * a header with that key followed by the data, and Find returns the data when the header matches
 * in full. A lookup that fails for whatever reason gives an empty vector, which callers treat as a
 * miss. Storing a scene again replaces its earlier file.
 */
#include "engine/navigation/internal/NavMeshBakeCache.h"

#include <DetourNavMesh.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>

#include "engine/core/DataFile.h"
#include "engine/core/SafeFile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'C', 'G', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raise when the layout of the baked data or of this file changes.
constexpr std::uint32_t kFormat = 1;

// Copied to and from the file as raw memory, so field order, sizes and byte order are part of the
// file layout.
struct Header {
    char magic[8];
    std::uint32_t format;
    std::uint32_t detourVersion;
    std::uint64_t key;
    std::uint64_t size;
    std::uint64_t checksum;
};

// 64-bit FNV-1a: not for secrets, only to tell one bake's inputs from another's.
class Hash {
public:
    void Bytes(const void* data, std::size_t count) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < count; ++i) {
            value ^= bytes[i];
            value *= 0x100000001b3ull;
        }
    }
    // Hashes the object's bytes, so T must have no padding; stray padding bytes would make equal
    // inputs give different keys.
    template <typename T> void Add(const T& item) { Bytes(&item, sizeof(item)); }
    // The count goes in first so that neighbouring lists cannot blur together: {1,2},{3} and
    // {1},{2,3} hash differently.
    template <typename T> void AddAll(std::span<const T> items) {
        Add(items.size());
        Bytes(items.data(), items.size_bytes());
    }
    [[nodiscard]] std::uint64_t Value() const { return value; }

private:
    std::uint64_t value = 0xcbf29ce484222325ull;
};

std::uint64_t Checksum(std::span<const unsigned char> data) {
    Hash hash;
    hash.Bytes(data.data(), data.size());
    return hash.Value();
}

// Dots and slashes are refused, so a scene name cannot lead to another folder. PathOf then returns
// an empty path and the scene is not cached.
bool SuitsAFileName(std::string_view name) {
    return !name.empty() && name.size() <= 100 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

} // namespace

NavMeshBakeCache::NavMeshBakeCache(std::string cacheFolder) : folder(std::move(cacheFolder)) {}

// Whatever changes the baked result must be added here, or Find would return data baked from other
// inputs. Order counts as well: the same triangles listed differently give another key.
std::uint64_t NavMeshBakeCache::KeyOf(const NavMeshSourceGeometry& source,
                                      const NavMeshBuildSettings& settings) {
    Hash hash;
    hash.Add(kFormat);
    hash.Add(settings.agentRadius);
    hash.Add(settings.agentHeight);
    hash.Add(settings.agentClimb);
    hash.Add(settings.agentSlope);
    // Resolved sizes are hashed, so an automatic cell size and the same size set by hand share a
    // key.
    hash.Add(settings.ResolvedCellSize());
    hash.Add(settings.ResolvedCellHeight());
    hash.Add(settings.minRegionArea);
    hash.AddAll(std::span<const Vector3>(source.GetVertices()));
    hash.AddAll(std::span<const int>(source.GetIndices()));
    // std::vector<bool> packs its values into bits and offers no array of bytes to hash, so they
    // are added one at a time.
    const std::vector<bool>& walkable = source.GetTriangleWalkable();
    hash.Add(walkable.size());
    for (bool w : walkable)
        hash.Add(static_cast<unsigned char>(w));
    const std::vector<NavMeshCarveVolume>& volumes = source.GetCarveVolumes();
    hash.Add(volumes.size());
    for (const NavMeshCarveVolume& volume : volumes) {
        hash.AddAll(std::span<const Vector2>(volume.footprint));
        hash.Add(volume.minY);
        hash.Add(volume.maxY);
    }
    return hash.Value();
}

std::string NavMeshBakeCache::PathOf(std::string_view scene) const {
    if (folder.empty() || !SuitsAFileName(scene))
        return {};
    return (fs::path(folder) / ("navmesh-" + std::string(scene) + ".bin")).string();
}

std::vector<unsigned char> NavMeshBakeCache::Find(std::string_view scene, std::uint64_t key) const {
    const std::string path = PathOf(scene);
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec))
        return {};
    std::string text;
    std::string what;
    // The length is checked before the header is copied out, since a shorter file would be read
    // past its end.
    if (!DataFile::ReadText(path, text, what) || text.size() < sizeof(Header))
        return {};
    Header header{};
    std::memcpy(&header, text.data(), sizeof(header));
    const std::span<const unsigned char> data(
        reinterpret_cast<const unsigned char*>(text.data()) + sizeof(header), text.size() - sizeof(header));
    // The checksum comes last, so the data is hashed only once the cheap comparisons have passed.
    // A cut-off file already fails on its size, and another Detour version is refused because the
    // data layout belongs to it.
    if (std::memcmp(header.magic, kMagic, sizeof(kMagic)) != 0 || header.format != kFormat ||
        header.detourVersion != DT_NAVMESH_VERSION || header.key != key || header.size != data.size() ||
        header.checksum != Checksum(data))
        return {};
    return {data.begin(), data.end()};
}

bool NavMeshBakeCache::Store(std::string_view scene, std::uint64_t key,
                             const std::vector<unsigned char>& data, std::string& error) const {
    const std::string path = PathOf(scene);
    // Having no place to store counts as success and leaves error untouched.
    if (path.empty())
        return true;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof(kMagic));
    header.format = kFormat;
    header.detourVersion = DT_NAVMESH_VERSION;
    header.key = key;
    header.size = data.size();
    header.checksum = Checksum(data);
    std::string bytes(sizeof(header) + data.size(), '\0');
    std::memcpy(bytes.data(), &header, sizeof(header));
    std::memcpy(bytes.data() + sizeof(header), data.data(), data.size());
    std::error_code ec;
    // The error code is passed to keep this call from throwing; its value is not looked at.
    fs::create_directories(folder, ec);
    // A damaged file is found by its checksum and baked over: no need to wait for the disk.
    return SafeFile::Replace(path, bytes, error, /*flush=*/false);
}

} // namespace engine
