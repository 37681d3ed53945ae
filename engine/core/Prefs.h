#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Integer preferences under text keys, kept in memory and saved to <dataDir>/prefs.json
/// (a temporary file, then renamed over the old one). The statics use the current engine's.
/// A file that cannot be read is renamed aside (prefs.json.corrupt-<n>), reported once with
/// Log::Error, and play goes on with no preferences.
class Prefs {
public:
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes the file now (nothing when there is no data folder). False when it cannot be written
    /// (reported with Log::Error; the previous file is left as it was).
    static bool Save();

    /// Engine code: loads <dataDir>/prefs.json ("" = memory only).
    explicit Prefs(std::string dataDir);
    /// The file it reads and writes, "" when memory only.
    const std::string& GetFilePath() const { return filePath; }
    const std::map<std::string, int, std::less<>>& GetAll() const { return values; }

private:
    void Load();
    bool Write();
    std::string dataDir;
    std::string filePath;
    std::map<std::string, int, std::less<>> values;
    bool saveBlocked = false; // an unreadable file is still in place: never write over it
    // What the file holds, as read or last written: an unchanged set is not written again.
    std::optional<std::map<std::string, int, std::less<>>> onDisk;
};

} // namespace engine
