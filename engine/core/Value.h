#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// A small JSON-like tree read from data files: null, bool, number, string, array, or object with
/// its keys in file order. Each node may carry where it came from (line/column, 1-based; 0 = unknown).
class Value {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : kind(Kind::Bool), boolean(b) {}
    Value(double n) : kind(Kind::Number), number(n) {}
    Value(float n) : kind(Kind::Number), number(n) {}
    Value(int n) : kind(Kind::Number), number(n) {}
    Value(std::string s) : kind(Kind::String), text(std::move(s)) {}
    Value(const char* s) : kind(Kind::String), text(s) {}
    static Value Array();
    static Value Object();

    Kind GetKind() const { return kind; }
    bool IsNull() const { return kind == Kind::Null; }
    bool IsBool() const { return kind == Kind::Bool; }
    bool IsNumber() const { return kind == Kind::Number; }
    bool IsString() const { return kind == Kind::String; }
    bool IsArray() const { return kind == Kind::Array; }
    bool IsObject() const { return kind == Kind::Object; }
    /// A number with no fractional part.
    bool IsInteger() const;

    /// Wrong kinds read as false / 0 / "".
    bool AsBool() const { return kind == Kind::Bool && boolean; }
    double AsNumber() const { return kind == Kind::Number ? number : 0.0; }
    const std::string& AsString() const;

    /// Elements of an array, members of an object, 0 otherwise.
    std::size_t Size() const;
    /// Array element (index < Size()).
    const Value& operator[](std::size_t index) const;
    Value& operator[](std::size_t index);
    const std::vector<Value>& Items() const { return items; }
    void Append(Value v);

    /// Object member, nullptr when missing (or not an object).
    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    /// Replaces an existing member or adds it at the end; turns a null into an object.
    Value& Set(std::string key, Value v);
    /// Adds a member at the end without looking for one of the same key (the caller knows it is new).
    void AppendMember(std::string key, Value v);
    const std::vector<std::pair<std::string, Value>>& Members() const { return members; }

    /// "null", "bool", "number", "string", "array", "object".
    static const char* KindName(Kind k);
    const char* KindName() const { return KindName(kind); }

    /// Where and why a text is not JSON (line and column 1-based).
    struct ParseError {
        int line = 0;
        int column = 0;
        std::string message;
    };
    /// Parses JSON text (duplicate keys and numbers beyond a double are errors). On failure returns
    /// nothing and sets `error`.
    static std::optional<Value> Parse(std::string_view text, ParseError& error);
    /// The same, with `error` set to "line L, column C: what".
    static std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);
    /// JSON text; `indent` < 0 gives one line.
    std::string Dump(int indent = 2) const;

    bool operator==(const Value& other) const; ///< by content, ignoring positions

    int line = 0;
    int column = 0;

private:
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0.0;
    std::string text;
    std::vector<Value> items;
    std::vector<std::pair<std::string, Value>> members;
};

} // namespace engine
