/*
 * Exercises the JSON value tree in both directions: text parsed into values, and trees built by
 * hand and dumped as text. A failed Parse returns an empty result and fills the error string, so
 * the failing inputs check both. Dumped text is parsed again to compare what comes back.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Value.h"

using namespace engine;

TEST(Value, ParsesJsonKeepingKeyOrderAndPositions) {
    std::string error;
    auto v = Value::Parse("{\n  \"b\": [1, 2.5, -3e2],\n  \"a\": {\"s\": \"k\\u00f6t \\ud83d\\ude00\", "
                          "\"t\": true, \"n\": null}\n}",
                          &error);
    ASSERT_TRUE(v) << error;
    ASSERT_TRUE(v->IsObject());
    ASSERT_EQ(v->Members().size(), 2u);
    EXPECT_EQ(v->Members()[0].first, "b");
    EXPECT_EQ(v->Members()[1].first, "a");
    const Value& b = *v->Find("b");
    EXPECT_EQ(b.line, 2);
    // Columns count from 1 and point at the value, not its key: two spaces, the quoted b, a colon
    // and a space fill columns 1 to 7, so the bracket sits at 8.
    EXPECT_EQ(b.column, 8);
    EXPECT_EQ(b.Size(), 3u);
    EXPECT_TRUE(b[0].IsInteger());
    EXPECT_FALSE(b[1].IsInteger());
    EXPECT_EQ(b[2].AsNumber(), -300.0);
    EXPECT_EQ(v->Find("a")->Find("s")->AsString(), "köt 😀");
    EXPECT_TRUE(v->Find("a")->Find("t")->AsBool());
    EXPECT_TRUE(v->Find("a")->Find("n")->IsNull());
    EXPECT_EQ(v->Find("missing"), nullptr);

    auto again = Value::Parse(v->Dump(), &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(*again, *v);
    EXPECT_EQ(Value::Parse(v->Dump(-1))->Dump(-1), v->Dump(-1));
}

TEST(Value, ReportsWhereTheTextIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{\"a\": 1,}", "line 1, column 9: expected a key in quotes"},
        {"{\"a\": 1 \"b\": 2}", "line 1, column 9: expected ',' or '}' in an object"},
        {"[1, 2", "line 1, column 6: unterminated array"},
        {"{\"a\": tru}", "line 1, column 7: expected a value"},
        {"\n\n  \"abc", "line 3, column 7: unterminated string"},
        {"{\"a\": 1, \"a\": 2}", "duplicate key \"a\""},
        {"01", "unexpected text after the end of the document"},
        {"", "unexpected end of the document"},
        {"[1e999]", "number out of range"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Value::Parse(c.text, &error)) << c.text;
        // Only a fragment is compared, so a case may leave out the position. Text that ends too
        // early is placed just past its last character: the five characters of "[1, 2" give column
        // 6.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(Value, BuildsTrees) {
    Value root = Value::Object();
    root.Set("x", 1);
    // Set hands back the stored value, so the append lands in the tree and not in a copy.
    root.Set("list", Value::Array()).Append("a");
    root.Set("x", 2.5); // replaces in place
    EXPECT_EQ(root.Members()[0].first, "x");
    EXPECT_EQ(root.Find("x")->AsNumber(), 2.5);
    EXPECT_EQ(root.Find("list")->Size(), 1u);
    EXPECT_EQ(root.Dump(-1), "{\"x\": 2.5, \"list\": [\"a\"]}");
    Value odd = Value::Array();
    // JSON has no spelling for NaN or infinity, so both are dumped as null and the text stays
    // readable for the Parse below.
    odd.Append(std::numeric_limits<double>::quiet_NaN());
    odd.Append(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(odd.Dump(-1), "[null, null]") << "still JSON";
    EXPECT_TRUE(Value::Parse(odd.Dump()));
    EXPECT_EQ(Value(3).AsString(), "") << "wrong kinds read as empty";
}
