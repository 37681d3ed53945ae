#include "engine/core/Prefs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

Prefs* Current() {
    EngineState* s = CurrentStateOrNull();
    return s != nullptr ? &s->prefs : nullptr;
}

// Reads the whole file; false with `what` set when it is not a JSON object of integers.
bool ParseFile(const std::string& path, std::map<std::string, int, std::less<>>& out, std::string& what) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        what = "it cannot be opened";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        what = "it cannot be read";
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (doc.is_discarded()) {
        what = "it is not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        what = "it does not hold an object of keys";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const nlohmann::json& v = it.value();
        bool whole = v.is_number_integer() || v.is_number_unsigned();
        if (!whole) {
            what = "the value of \"" + it.key() + "\" is not a whole number";
            return false;
        }
        auto n = v.is_number_unsigned() ? static_cast<long double>(v.get<std::uint64_t>())
                                        : static_cast<long double>(v.get<std::int64_t>());
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            what = "the value of \"" + it.key() + "\" is out of range";
            return false;
        }
        out[it.key()] = static_cast<int>(v.get<std::int64_t>());
    }
    return true;
}

} // namespace

Prefs::Prefs(std::string folder) : dataDir(std::move(folder)) {
    if (!dataDir.empty())
        filePath = (fs::path(dataDir) / "prefs.json").string();
    Load();
}

void Prefs::Load() {
    values.clear();
    saveBlocked = false;
    if (filePath.empty())
        return;
    std::error_code ec;
    if (!fs::exists(filePath, ec))
        return;
    std::string what;
    if (ParseFile(filePath, values, what))
        return;
    values.clear();
    // Keep the bad file under a new name so nothing is lost, then play on with none.
    std::string aside;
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
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values)
        doc[key] = value;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    std::string temp = filePath + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // Keys are the game's own text; a key that is not valid UTF-8 is written with U+FFFD
        // rather than failing the whole save.
        out << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        out.flush();
        if (!out) {
            Log::Error("Preferences could not be saved: " + temp + " cannot be written");
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, filePath, ec);
    if (ec) {
        Log::Error("Preferences could not be saved: " + temp + " cannot replace " + filePath + " (" +
                   ec.message() + ")");
        fs::remove(temp, ec);
        return false;
    }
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
