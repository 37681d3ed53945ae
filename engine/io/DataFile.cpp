/*
 * Loads a data file into a parsed value tree and reports errors with their place in the file. Load
 * reads the whole text and hands it to Parse, which fills root; readers then check objects with
 * CheckKeys. Failures go through context, whose error is cleared at the start of each parse.
 */
#include "engine/io/DataFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

bool DataFile::Load(const std::string& filePath) {
    std::error_code ec;
    std::ifstream in(filePath, std::ios::binary);
    // The directory check is needed because on some platforms opening a directory as a stream
    // succeeds.
    if (!in || std::filesystem::is_directory(filePath, ec)) {
        path = filePath;
        context.ClearError();
        context.SetFile(path);
        return context.Fail(Value(), "cannot open the file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        path = filePath;
        context.ClearError();
        context.SetFile(path);
        return context.Fail(Value(), "cannot read the file");
    }
    return Parse(text.str(), filePath);
}

bool DataFile::Parse(std::string_view text, std::string filePath) {
    path = std::move(filePath);
    context.ClearError();
    context.SetFile(path);
    std::string error;
    std::optional<Value> parsed = Value::Parse(text, &error);
    if (!parsed) {
        // A failed parse leaves a default root, so values of an earlier document do not linger.
        root = Value();
        // Value::Parse says "line L, column C: what"; keep the usual "<file>:L:C: what" shape.
        int line = 0;
        int column = 0;
        std::string what = error;
        if (std::sscanf(error.c_str(), "line %d, column %d", &line, &column) == 2) {
            const auto colon = error.find(": ");
            if (colon != std::string::npos)
                what = error.substr(colon + 2);
        }
        Value at;
        at.line = line;
        at.column = column;
        return context.Fail(at, what);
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

// Stops at the first key outside the allowed list and returns its value, so the error can point
// there. The message is written only in that case.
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
    // An error already reported ends the check at once, so the first one is kept.
    if (HasError())
        return false;
    if (!object.IsObject()) {
        return Fail(object, std::string("expected ") + std::string(what) + " (an object), found " +
                                object.KindName());
    }
    std::string message;
    // Only unknown keys are refused; an allowed key that is absent passes, so callers must check
    // for required ones themselves.
    if (const Value* at = FindUnknownKey(object, allowed, what, message))
        return Fail(*at, message);
    return true;
}

} // namespace engine
