/*
 * Loads JSON text into a Value tree and reports problems with their place in the file. Load reads
 * the bytes through ReadText and passes them to Parse, which replaces the root. Both reset the
 * shared ReadContext first, so one DataFile can be used for several files in turn. Later checks
 * and reads record their failures in that same context.
 */
#include "engine/core/DataFile.h"

#include <filesystem>
#include <fstream>

namespace engine {

bool DataFile::ReadText(const std::string& filePath, std::string& text, std::string& what,
                        std::size_t limit) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Only a regular file: a FIFO would block the read and a device could be endless.
    const fs::file_status status = fs::status(filePath, ec);
    if (ec || !fs::exists(status)) {
        what = "cannot open the file";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        what = "not a regular file";
        return false;
    }
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        what = "cannot open the file";
        return false;
    }
    text.clear();
    char buffer[64 * 1024];
    // The last, short read sets the stream's fail state but still delivers bytes, so gcount is
    // appended before the loop condition is tested again.
    while (in) {
        in.read(buffer, sizeof buffer);
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each chunk, so an oversized file stops the read at most one buffer past
        // the limit.
        if (text.size() > limit) {
            what = "larger than " + std::to_string(limit / (1024 * 1024)) + " MiB, too large for a data file";
            return false;
        }
    }
    // Reaching the end sets eof and fail as well; only bad marks a real read error.
    if (in.bad()) {
        what = "cannot read the file";
        return false;
    }
    return true;
}

bool DataFile::Load(const std::string& filePath) {
    std::string text;
    std::string what;
    if (!ReadText(filePath, text, what)) {
        path = filePath;
        context.ClearError();
        context.SetFile(path);
        // No node exists yet, so an empty Value stands in for the place.
        return context.Fail(Value(), what);
    }
    return Parse(text, filePath);
}

bool DataFile::Parse(std::string_view text, std::string filePath) {
    path = std::move(filePath);
    context.ClearError();
    context.SetFile(path);
    Value::ParseError error;
    std::optional<Value> parsed = Value::Parse(text, error);
    if (!parsed) {
        root = Value();
        // Fail takes its position from a Value, so the parser's line and column travel in a
        // temporary one.
        Value at;
        at.line = error.line;
        at.column = error.column;
        return context.Fail(at, error.message);
    }
    root = std::move(*parsed);
    return true;
}

std::string DataFile::Where(const Value& at) const {
    std::string where = path;
    if (at.line > 0) {
        where += ":" + std::to_string(at.line);
        if (at.column > 0)
            where += ":" + std::to_string(at.column);
    }
    return where;
}

bool DataFile::Fail(const Value& at, std::string_view message) {
    return context.Fail(at, std::string(message));
}

// Stops at the first unlisted key and leaves the message untouched when there is none. With
// "color" and "emission" allowed, a key "colour" gives: unknown key "colour" in a material (known:
// "color", "emission").
const Value* DataFile::FindUnknownKey(const Value& object, std::initializer_list<std::string_view> allowed,
                                      std::string_view what, std::string& message) {
    for (const auto& [key, value] : object.Members()) {
        bool known = false;
        for (std::string_view name : allowed)
            known = known || name == key;
        if (!known) {
            std::string list;
            for (std::string_view name : allowed)
                list += (list.empty() ? "\"" : ", \"") + std::string(name) + "\"";
            message = "unknown key \"" + key + "\" in " + std::string(what) + " (known: " + list + ")";
            return &value;
        }
    }
    return nullptr;
}

bool DataFile::CheckKeys(const Value& object, std::initializer_list<std::string_view> allowed,
                         std::string_view what) {
    // An earlier error makes this return false without looking at the object, so the first message
    // stays the one reported.
    if (HasError())
        return false;
    if (!object.IsObject()) {
        return Fail(object, std::string("expected ") + std::string(what) + " (an object), found " +
                                object.KindName());
    }
    std::string message;
    if (const Value* at = FindUnknownKey(object, allowed, what, message))
        return Fail(*at, message);
    return true;
}

} // namespace engine
