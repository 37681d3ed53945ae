#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/ReadContext.h"
#include "engine/core/Value.h"
#include "engine/core/ValueReader.h"

namespace engine {

/// One JSON data file (a scene, a prefab, an animator, a material...) read as a Value tree, with
/// errors that name the file and the place: "<file>:<line>:<column>: <what>". Only the first error
/// is kept, so a caller can go on reading and report one clear message at the end.
///
///   DataFile file;
///   if (!file.Load(assetsDir + "/materials/Wood.json")) return Fail(file.GetError());
///   const Value& root = file.GetRoot();
///   file.CheckKeys(root, {"color", "emission"}, "a material");
///   file.Read(root, "color", material.color, /*required=*/true);
///   if (file.HasError()) ...
class DataFile {
public:
    /// The largest data file read (the project's largest are well under a megabyte).
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

    /// Reads and parses the file. False with GetError() set when it is missing, unreadable, not a
    /// regular file, too large or not JSON.
    bool Load(const std::string& path);
    /// The whole text of a regular file of at most `limit` bytes; false with `what` saying why not.
    static bool ReadText(const std::string& path, std::string& text, std::string& what,
                         std::size_t limit = kMaxFileBytes);
    /// Parses text given directly; `path` names it in errors.
    bool Parse(std::string_view text, std::string path);

    const Value& GetRoot() const { return root; }
    const std::string& GetPath() const { return path; }

    /// "<file>:<line>:<column>" of a node ("<file>" alone when its place is unknown).
    std::string Where(const Value& at) const;
    /// Records "<file>:<line>:<column>: <message>" unless an error is already kept; returns false.
    bool Fail(const Value& at, std::string_view message);
    bool HasError() const { return context.HasFailed(); }
    const std::string& GetError() const { return context.GetError(); }
    /// The first error's file, line, column, object, field and message.
    const ReadContext::Failure& GetFailure() const { return context.GetFailure(); }

    /// True when `object` is an object and every key is one of `allowed`; else fails naming the
    /// first other key. `what` says what the object is ("a component", "the transform").
    bool CheckKeys(const Value& object, std::initializer_list<std::string_view> allowed,
                   std::string_view what);

    /// The first member of `object` whose key is not in `allowed` (nullptr when there is none),
    /// with the message that says so.
    static const Value* FindUnknownKey(const Value& object, std::initializer_list<std::string_view> allowed,
                                       std::string_view what, std::string& message);

    /// Reads member `key` of `object` into `out` with the engine's value readers (bool, numbers,
    /// strings, enums by name, vectors, colours, lists, asset names...). A missing member leaves
    /// `out` as it is: true, or a failure when `required`.
    template <class T> bool Read(const Value& object, std::string_view key, T& out, bool required = false) {
        if (HasError())
            return false;
        const Value* member = object.Find(key);
        if (member == nullptr) {
            if (!required)
                return true;
            return Fail(object, "\"" + std::string(key) + "\" is missing");
        }
        context.SetFieldName(std::string(key));
        const bool ok = ReadValue(*member, out, context);
        context.SetFieldName("");
        return ok;
    }

    /// The context readers report through (its file is this file); for calling ReadValue directly.
    ReadContext& GetContext() { return context; }

private:
    std::string path;
    Value root;
    ReadContext context;
};

} // namespace engine
