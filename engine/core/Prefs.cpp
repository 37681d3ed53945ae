/*
 * Keeps integer preferences in a sorted in-memory map and mirrors them to a JSON file. The
 * constructor loads the file once; the static calls then find the current engine's instance
 * through Current and work on its map, so a change reaches the disk only when Save runs Write.
 * Load and Write share two pieces of state: onDisk, the set last known to be in the file, lets
 * Write skip an unchanged save, and saveBlocked stops it from replacing a file that Load could
 * neither read nor set aside.
 */
#include "engine/core/Prefs.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/DataFile.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Value.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Null when no engine is current: reads then give their defaults, changes are dropped and Save
// returns false.
Prefs* Current() {
    EngineState* s = CurrentStateOrNull();
    return s != nullptr ? &s->prefs : nullptr;
}

// Reads the whole file; false with `what` set (with the place, "line:column: ...") when it is not a
// JSON object of whole numbers.
bool ParseFile(const std::string& path, std::map<std::string, int, std::less<>>& out, std::string& what) {
    DataFile file;
    if (!file.Load(path)) {
        const ReadContext::Failure& failure = file.GetFailure();
        what = failure.line > 0 ? "it is not valid JSON: line " + std::to_string(failure.line) + ", column " +
                                      std::to_string(failure.column) + ": " + failure.message
                                : failure.message;
        return false;
    }
    const Value& root = file.GetRoot();
    const auto place = [](const Value& at) {
        return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": ";
    };
    if (!root.IsObject()) {
        what = place(root) + "it does not hold an object of keys";
        return false;
    }
    // Entries go into `out` as they are checked, so a bad third key leaves the first two behind;
    // Load clears the map after a failure for that reason.
    for (const auto& [key, v] : root.Members()) {
        if (key.empty()) {
            what = place(v) + "a key cannot be empty";
            return false;
        }
        if (!v.IsInteger()) {
            what = place(v) + "the value of \"" + key + "\" is not a whole number";
            return false;
        }
        // Tested before the narrowing cast below: 2147483648, one past the largest int, is refused
        // here instead of becoming some other number.
        if (v.AsNumber() < std::numeric_limits<int>::min() ||
            v.AsNumber() > std::numeric_limits<int>::max()) {
            what = place(v) + "the value of \"" + key + "\" is out of range";
            return false;
        }
        out[key] = static_cast<int>(v.AsNumber());
    }
    return true;
}

} // namespace

// An empty folder leaves filePath empty, which Load and Write both take to mean memory only.
Prefs::Prefs(std::string folder) : dataDir(std::move(folder)) {
    if (!dataDir.empty())
        filePath = (fs::path(dataDir) / "prefs.json").string();
    Load();
}

void Prefs::Load() {
    values.clear();
    saveBlocked = false;
    onDisk.reset();
    if (filePath.empty())
        return;
    std::error_code ec;
    if (!fs::exists(filePath, ec))
        return;
    std::string what;
    if (ParseFile(filePath, values, what)) {
        onDisk = values;
        return;
    }
    values.clear();
    // Keep the bad file under a new name so nothing is lost, then play on with none.
    std::string aside;
    // The first free number wins: with .corrupt-1 already there, the file becomes .corrupt-2. If
    // every number is taken, `aside` stays empty and saving is blocked below.
    for (int n = 1; n < 10000; ++n) {
        std::string candidate = filePath + ".corrupt-" + std::to_string(n);
        if (!fs::exists(candidate, ec)) {
            aside = candidate;
            break;
        }
    }
    bool kept = false;
    if (!aside.empty()) {
        fs::rename(filePath, aside, ec);
        kept = !ec;
        if (!kept) {
            // A copy keeps the content as well as a rename does. The unreadable original then
            // stays in place, and a later Write may replace it.
            fs::copy_file(filePath, aside, ec);
            kept = !ec;
        }
    }
    if (kept) {
        Log::Error("Preferences file " + filePath + " could not be read (" + what + "); it was kept as " +
                   aside + " and the game goes on with no preferences");
    } else {
        saveBlocked = true;
        Log::Error(
            "Preferences file " + filePath + " could not be read (" + what +
            ") and could not be set aside; the game goes on with no preferences and will not overwrite it");
    }
}

bool Prefs::Write() {
    if (filePath.empty())
        return true;
    if (saveBlocked) {
        Log::Error("Preferences were not saved: " + filePath +
                   " holds an unreadable file that could not be set aside");
        return false;
    }
    // An empty set is still written when a file exists, so DeleteAll followed by Save clears the
    // stored keys. The regular-file test makes an unchanged set be written again if the file has
    // been deleted since.
    std::error_code ec;
    // Nothing to keep and nothing to replace, or the file already holds these values.
    if ((values.empty() && !fs::exists(filePath, ec)) ||
        (onDisk == values && fs::is_regular_file(filePath, ec)))
        return true;
    Value doc = Value::Object();
    for (const auto& [key, value] : values)
        doc.AppendMember(key, Value(value));
    // The error code is not looked at: if the folder is still missing, Replace fails to create its
    // temporary file and reports that.
    fs::create_directories(dataDir, ec);
    // A kill at any moment leaves the old file or the new one, whole.
    std::string error;
    if (!SafeFile::Replace(filePath, doc.Dump(2) + "\n", error)) {
        Log::Error("Preferences could not be saved: " + error);
        return false;
    }
    // Updated only after a successful replace, so a failed save is tried again by the next one.
    onDisk = values;
    return true;
}

bool Prefs::HasKey(std::string_view key) {
    Prefs* p = Current();
    return p != nullptr && p->values.find(key) != p->values.end();
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    Prefs* p = Current();
    if (p == nullptr)
        return defaultValue;
    auto it = p->values.find(key);
    return it != p->values.end() ? it->second : defaultValue;
}

void Prefs::SetInt(std::string_view key, int value) {
    if (Prefs* p = Current())
        p->values[std::string(key)] = value;
}

void Prefs::DeleteKey(std::string_view key) {
    Prefs* p = Current();
    if (p == nullptr)
        return;
    auto it = p->values.find(key);
    if (it != p->values.end())
        p->values.erase(it);
}

void Prefs::DeleteAll() {
    if (Prefs* p = Current())
        p->values.clear();
}

bool Prefs::Save() {
    Prefs* p = Current();
    return p != nullptr && p->Write();
}

} // namespace engine
