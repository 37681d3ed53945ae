/*
 * Holds the operations of a JSON-like tree node and turns text into such a tree and back.
 * Value::Parse runs a recursive-descent Parser over the text: ParseValue looks at one character
 * and hands over to the routine for that kind, which calls ParseValue again for nested elements.
 * The Parser's routines share one cursor (pos, line, column) and one error record, so a failure
 * anywhere unwinds as false with its place already noted. Dump walks the finished tree the other
 * way, appending to a single string.
 */
#include "engine/core/Value.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace engine {

// Gives an array that is empty yet not null. A default Value turns into an array only at its first
// Append, so without this an empty list would stay null.
Value Value::Array() {
    Value v;
    v.kind = Kind::Array;
    return v;
}

Value Value::Object() {
    Value v;
    v.kind = Kind::Object;
    return v;
}

bool Value::IsInteger() const {
    return kind == Kind::Number && std::isfinite(number) && std::floor(number) == number;
}

// Returns a reference, so the fallback for other kinds has to outlive the call; hence the static
// empty string.
const std::string& Value::AsString() const {
    static const std::string kEmpty;
    return kind == Kind::String ? text : kEmpty;
}

std::size_t Value::Size() const {
    if (kind == Kind::Array)
        return items.size();
    if (kind == Kind::Object)
        return members.size();
    return 0;
}

// Reads only the array storage. On any other kind items is empty, so every index trips the assert;
// in a build with NDEBUG the check is gone and the caller alone keeps index below the size.
const Value& Value::operator[](std::size_t index) const {
    assert(index < items.size());
    return items[index];
}

Value& Value::operator[](std::size_t index) {
    assert(index < items.size());
    return items[index];
}

// A null becomes an array on its first element; any other kind is a caller's mistake, caught only
// by the assert. Growing the vector may move the elements, so references taken earlier with
// operator[] do not survive an Append.
void Value::Append(Value v) {
    if (kind == Kind::Null)
        kind = Kind::Array;
    assert(kind == Kind::Array);
    items.push_back(std::move(v));
}

// Scans the members in order and stops at the first match, so a lookup costs time in proportion to
// the object's size. The pointer is good until the member list next grows or is replaced.
const Value* Value::Find(std::string_view key) const {
    if (kind != Kind::Object)
        return nullptr;
    for (const auto& [k, v] : members) {
        if (k == key)
            return &v;
    }
    return nullptr;
}

// Reuses the const search. Casting const away is legitimate because this overload runs only on a
// non-const Value, whose members are non-const too.
Value* Value::Find(std::string_view key) {
    return const_cast<Value*>(static_cast<const Value*>(this)->Find(key));
}

// A replaced member keeps its place in the order but takes the line and column of the new value
// along with its content. The returned reference is into the member vector, so adding another
// member may invalidate it.
Value& Value::Set(std::string key, Value v) {
    if (kind == Kind::Null)
        kind = Kind::Object;
    assert(kind == Kind::Object);
    if (Value* existing = Find(key)) {
        *existing = std::move(v);
        return *existing;
    }
    members.emplace_back(std::move(key), std::move(v));
    return members.back().second;
}

// Skips the scan that Set makes, which keeps building an object of n members from costing n
// squared comparisons. If the key is present already, both entries stay and Find sees only the
// first.
void Value::AppendMember(std::string key, Value v) {
    if (kind == Kind::Null)
        kind = Kind::Object;
    assert(kind == Kind::Object);
    members.emplace_back(std::move(key), std::move(v));
}

const char* Value::KindName(Kind k) {
    switch (k) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "bool";
    case Kind::Number:
        return "number";
    case Kind::String:
        return "string";
    case Kind::Array:
        return "array";
    case Kind::Object:
        return "object";
    }
    return "?";
}

// Compares only the field that belongs to the kind. Members are compared in order, so {"a": 1,
// "b": 2} and {"b": 2, "a": 1} are unequal; a NaN number makes a tree unequal even to itself.
bool Value::operator==(const Value& other) const {
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::Null:
        return true;
    case Kind::Bool:
        return boolean == other.boolean;
    case Kind::Number:
        return number == other.number;
    case Kind::String:
        return text == other.text;
    case Kind::Array:
        return items == other.items;
    case Kind::Object:
        return members == other.members;
    }
    return false;
}

namespace {

// One-use reader of a single text. It keeps a view, so the characters must outlive it, and after a
// failure the cursor stands wherever reading stopped.
class Parser {
public:
    explicit Parser(std::string_view t) : text(t) {}

    // The root is at depth 0. Space is skipped on both sides of it, and anything else left over is
    // an error, so "1 2" fails instead of reading as 1.
    bool ParseDocument(Value& out) {
        SkipSpace();
        if (!ParseValue(out, 0))
            return false;
        SkipSpace();
        if (pos < text.size())
            return Fail("unexpected text after the end of the document");
        return true;
    }

    Value::ParseError error;

private:
    // Bounds the recursion of ParseValue, and so the stack used by hostile or broken nesting. A
    // value at depth 256 is still read, one at depth 257 fails.
    static constexpr int kMaxDepth = 256;
    std::string_view text;
    std::size_t pos = 0;
    int line = 1;
    int column = 1;

    // Keeps the first failure only, since it is the most exact: outer routines may call Fail again
    // while unwinding. An empty message means no error yet, so the text passed must not be empty.
    // Returns false so that callers can return it directly.
    bool Fail(const std::string& what) {
        if (error.message.empty())
            error = {line, column, what};
        return false;
    }
    bool AtEnd() const { return pos >= text.size(); }
    // Yields a zero character at the end, which matches none of the characters tested for, so the
    // number and hex loops stop without checks of their own. A real zero byte looks the same,
    // hence AtEnd where the two must be told apart.
    char Peek() const { return AtEnd() ? '\0' : text[pos]; }
    // The only place that moves pos, so that line and column stay in step with it. Must not be
    // called at the end. In a two-byte character such as C3 A9 the first byte counts as a column
    // and the second does not.
    void Advance() {
        if (text[pos] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
            ++column; // columns count characters, not UTF-8 continuation bytes
        }
        ++pos;
    }
    void SkipSpace() {
        while (!AtEnd()) {
            char c = Peek();
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                Advance();
            } else {
                break;
            }
        }
    }
    // Consumes the word only if all of it is there; otherwise the cursor stays and no error is
    // noted, which lets the caller choose the message. What follows is not looked at: in "truex"
    // the "x" is refused by whoever reads next.
    bool Literal(std::string_view word) {
        if (text.substr(pos, word.size()) != word)
            return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            Advance();
        return true;
    }

    bool ParseValue(Value& out, int depth) {
        if (depth > kMaxDepth)
            return Fail("nested too deeply");
        // Taken before reading, as the cursor will be past the value when its position is stored.
        int startLine = line;
        int startColumn = column;
        bool ok = false;
        if (AtEnd())
            return Fail("unexpected end of the document");
        char c = Peek();
        if (c == '{')
            ok = ParseObject(out, depth);
        else if (c == '[')
            ok = ParseArray(out, depth);
        else if (c == '"') {
            std::string s;
            ok = ParseString(s);
            if (ok)
                out = Value(std::move(s));
        } else if (c == 't') {
            ok = Literal("true") || Fail("expected a value");
            if (ok)
                out = Value(true);
        } else if (c == 'f') {
            ok = Literal("false") || Fail("expected a value");
            if (ok)
                out = Value(false);
        } else if (c == 'n') {
            ok = Literal("null") || Fail("expected a value");
            if (ok)
                out = Value();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            ok = ParseNumber(out);
        } else {
            return Fail(std::string("unexpected character '") + c + "'");
        }
        // Has to come after the branches: each assigns a whole new Value to out, which resets the
        // position to 0.
        if (ok) {
            out.line = startLine;
            out.column = startColumn;
        }
        return ok;
    }

    // Checks the JSON grammar by hand before converting, because from_chars by itself takes forms
    // that JSON forbids, such as "-inf" or "1.".
    bool ParseNumber(Value& out) {
        std::size_t start = pos;
        const int startColumn = column;
        if (Peek() == '-')
            Advance();
        // A leading zero ends the whole part. For "012" the number is 0 and the "12" is left for
        // the caller to refuse.
        if (Peek() == '0') {
            Advance();
        } else if (Peek() >= '1' && Peek() <= '9') {
            while (Peek() >= '0' && Peek() <= '9')
                Advance();
        } else {
            return Fail("a number needs digits");
        }
        if (Peek() == '.') {
            Advance();
            if (!(Peek() >= '0' && Peek() <= '9'))
                return Fail("a number needs digits after the point");
            while (Peek() >= '0' && Peek() <= '9')
                Advance();
        }
        if (Peek() == 'e' || Peek() == 'E') {
            Advance();
            if (Peek() == '+' || Peek() == '-')
                Advance();
            if (!(Peek() >= '0' && Peek() <= '9'))
                return Fail("a number needs digits in its exponent");
            while (Peek() >= '0' && Peek() <= '9')
                Advance();
        }
        double d = 0.0;
        std::string_view digits = text.substr(start, pos - start);
        auto result = std::from_chars(digits.data(), digits.data() + digits.size(), d);
        // Text such as "1e999" is well formed but fits no double. Resetting the column is enough
        // to point back at it, as a number never spans lines.
        if (result.ec != std::errc() || !std::isfinite(d)) {
            column = startColumn; // the place of the number, not of what follows it
            return Fail("number out of range");
        }
        out = Value(d);
        return true;
    }

    // Spreads the code point over one to four bytes, six bits in each continuation byte. U+20AC
    // takes three: 0x20AC >> 12 is 2, giving E2, the middle six bits are 2, giving 82, and the low
    // six are 2C, giving AC. Surrogates have to be ruled out or combined beforehand.
    static void AppendUtf8(std::string& s, unsigned cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Reads exactly four digits, so the result is at most 0xFFFF. At the end of the text Peek
    // gives a zero character, which falls into the failing branch.
    bool ParseHex4(unsigned& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char c = Peek();
            unsigned d;
            if (c >= '0' && c <= '9')
                d = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                d = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                d = static_cast<unsigned>(c - 'A' + 10);
            else
                return Fail("bad \\u escape");
            out = out * 16 + d;
            Advance();
        }
        return true;
    }

    // Expects the cursor on the opening quote and leaves it after the closing one. Decoded text is
    // appended to out, so callers pass an empty string.
    bool ParseString(std::string& out) {
        Advance(); // opening quote
        while (true) {
            if (AtEnd())
                return Fail("unterminated string");
            char c = Peek();
            if (c == '"') {
                Advance();
                return true;
            }
            // The cast matters where char is signed: bytes of UTF-8 from 0x80 up would be negative
            // there and count as control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                return Fail("control character in a string");
            if (c != '\\') {
                out += c;
                Advance();
                continue;
            }
            Advance();
            if (AtEnd())
                return Fail("unterminated string");
            char e = Peek();
            Advance();
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned cp = 0;
                if (!ParseHex4(cp))
                    return false;
                // Characters above U+FFFF come as two escapes. D83D then DE00 gives 0x10000 +
                // (0x3D << 10) + 0x200 = 0x1F600. A high half without a low one, or a low half
                // alone, is refused. If the second ParseHex4 has failed already, its own message
                // stands.
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    unsigned low = 0;
                    if (!Literal("\\u") || !ParseHex4(low) || low < 0xDC00 || low > 0xDFFF) {
                        return Fail("bad surrogate pair in a \\u escape");
                    }
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    return Fail("bad surrogate pair in a \\u escape");
                }
                AppendUtf8(out, cp);
                break;
            }
            default:
                return Fail(std::string("unknown escape '\\") + e + "'");
            }
        }
    }

    bool ParseArray(Value& out, int depth) {
        Advance();
        out = Value::Array();
        SkipSpace();
        // The empty array is recognised only here, before the first element. After a comma
        // ParseValue must find a value, so "[1,]" fails on the bracket.
        if (Peek() == ']') {
            Advance();
            return true;
        }
        while (true) {
            SkipSpace();
            Value element;
            if (!ParseValue(element, depth + 1))
                return false;
            out.Append(std::move(element));
            SkipSpace();
            if (Peek() == ',') {
                Advance();
                continue;
            }
            if (Peek() == ']') {
                Advance();
                return true;
            }
            return AtEnd() ? Fail("unterminated array") : Fail("expected ',' or ']' in an array");
        }
    }

    // Reads members in file order into out. A trailing comma fails as in an array, because a
    // quoted key must follow each comma.
    bool ParseObject(Value& out, int depth) {
        Advance();
        out = Value::Object();
        std::unordered_map<std::string, std::pair<int, int>> seen;
        SkipSpace();
        if (Peek() == '}') {
            Advance();
            return true;
        }
        while (true) {
            SkipSpace();
            if (Peek() != '"')
                return AtEnd() ? Fail("unterminated object") : Fail("expected a key in quotes");
            const int keyLine = line;
            const int keyColumn = column;
            std::string key;
            if (!ParseString(key))
                return false;
            // A set of the keys seen keeps a large object linear to read.
            const auto [first, added] = seen.try_emplace(key, std::pair{keyLine, keyColumn});
            if (!added) {
                line = keyLine;
                column = keyColumn;
                return Fail("duplicate key \"" + key + "\" (first at line " +
                            std::to_string(first->second.first) + ", column " +
                            std::to_string(first->second.second) + ")");
            }
            SkipSpace();
            if (Peek() != ':')
                return Fail("expected ':' after a key");
            Advance();
            SkipSpace();
            Value member;
            if (!ParseValue(member, depth + 1))
                return false;
            // Adding without a lookup is right because the test above has shown the key to be new.
            // The key may be moved out, as seen holds its own copy.
            out.AppendMember(std::move(key), std::move(member));
            SkipSpace();
            if (Peek() == ',') {
                Advance();
                continue;
            }
            if (Peek() == '}') {
                Advance();
                return true;
            }
            return AtEnd() ? Fail("unterminated object") : Fail("expected ',' or '}' in an object");
        }
    }
};

void DumpString(const std::string& s, std::string& out) {
    out += '"';
    for (char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x",
                              static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void DumpNumber(double d, std::string& out) {
    // JSON has no infinities or NaN: such a number is written as null, so the text stays readable.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    // Whole numbers go through an integer because the shortest form from to_chars may be an
    // exponent: 100000 would come out as 1e+05. Below 1e15 the conversion to long long is exact.
    if (std::floor(d) == d && std::fabs(d) < 1e15) {
        out += std::to_string(static_cast<long long>(d));
        return;
    }
    char buf[32];
    // Without a precision to_chars writes the shortest text that reads back as the same double.
    // That takes at most 24 characters, so the buffer cannot run out and the error code needs no
    // test.
    auto result = std::to_chars(buf, buf + sizeof buf, d);
    out.append(buf, result.ptr);
}

// The level is the depth of v itself, so children go to level + 1 and the closing bracket returns
// to level. With indent 2 an array of 1 and 2 takes four lines, the numbers indented by two
// spaces; with -1 it is [1, 2]. An indent of 0 still breaks lines.
void DumpValue(const Value& v, int indent, int level, std::string& out) {
    auto newline = [&](int l) {
        if (indent < 0)
            return;
        out += '\n';
        out.append(static_cast<std::size_t>(indent * l), ' ');
    };
    switch (v.GetKind()) {
    case Value::Kind::Null:
        out += "null";
        break;
    case Value::Kind::Bool:
        out += v.AsBool() ? "true" : "false";
        break;
    case Value::Kind::Number:
        DumpNumber(v.AsNumber(), out);
        break;
    case Value::Kind::String:
        DumpString(v.AsString(), out);
        break;
    case Value::Kind::Array:
        out += '[';
        for (std::size_t i = 0; i < v.Size(); ++i) {
            if (i > 0)
                out += indent < 0 ? ", " : ",";
            newline(level + 1);
            DumpValue(v[i], indent, level + 1, out);
        }
        // Skipped for an empty array, which is written as [] on one line.
        if (v.Size() > 0)
            newline(level);
        out += ']';
        break;
    case Value::Kind::Object: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : v.Members()) {
            if (!first)
                out += indent < 0 ? ", " : ",";
            first = false;
            newline(level + 1);
            DumpString(key, out);
            out += ": ";
            DumpValue(member, indent, level + 1, out);
        }
        if (v.Size() > 0)
            newline(level);
        out += '}';
        break;
    }
    }
}

} // namespace

std::optional<Value> Value::Parse(std::string_view text, ParseError& error) {
    // Dropped before the Parser sees it, since it would be refused as an unexpected character.
    // Columns therefore count from the character after the mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3); // a byte-order mark
    Parser parser(text);
    Value result;
    if (!parser.ParseDocument(result)) {
        error = parser.error;
        return std::nullopt;
    }
    return result;
}

// Wraps the overload above and formats its failure. On success the caller's string is left as it
// was, so the returned optional, not the string, tells whether parsing worked.
std::optional<Value> Value::Parse(std::string_view text, std::string* error) {
    ParseError failure;
    std::optional<Value> result = Parse(text, failure);
    if (!result && error != nullptr) {
        *error = "line " + std::to_string(failure.line) + ", column " + std::to_string(failure.column) +
                 ": " + failure.message;
    }
    return result;
}

std::string Value::Dump(int indent) const {
    std::string out;
    DumpValue(*this, indent, 0, out);
    return out;
}

} // namespace engine
