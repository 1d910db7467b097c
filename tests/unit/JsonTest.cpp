// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool accepted(std::string_view text, JsonLimits limits = {})
{
    // True when parseJson yields a value rather than a JsonError; limits default to JsonLimits{}.
    return std::holds_alternative<JsonValue>(parseJson(text, limits));
}

TEST(Json, AcceptsOnlyStrictDocuments)
{
    struct Case
    {
        std::string text;
        bool ok;
    };
    // Besides one leading UTF-8 byte-order mark and whitespace, only strict JSON passes. Trailing
    // commas, leading zeros, bare dots, plus signs, numbers that overflow a double, comments,
    // single quotes, raw control characters, bad escapes, unpaired surrogates, invalid UTF-8,
    // non-string keys and trailing content are all refused.
    const Case cases[] = {
        {R"({"a": [1, -2.5e3, true, false, null, "x"]})", true},
        {"\xEF\xBB\xBF[]", true},
        {" \t\r\n{} \n", true},
        {"", false},
        {"{", false},
        {R"({"a": [1, 2)", false},
        {R"({"a": "cut)", false},
        {"[1,]", false},
        {R"({"a":1,})", false},
        {"[01]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[1e]", false},
        {"[+1]", false},
        {"[1e999]", false},
        {"[-1e999]", false},
        {"[NaN]", false},
        {"[tru]", false},
        {"[] []", false},
        {"// note\n[]", false},
        {"['a']", false},
        {"[\"tab\there\"]", false},
        {R"(["\x"])", false},
        {R"(["\u12"])", false},
        {R"(["\ud83d"])", false},
        {R"(["\ude00"])", false},
        {R"(["\ud83d\u0041"])", false},
        {"[\"\xC3\"]", false},
        {"[\"\xED\xA0\x80\"]", false},
        {R"({1: 2})", false},
        {R"({"a" 2})", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(accepted(c.text), c.ok) << c.text;
    }
}

TEST(Json, ReadsStringsNumbersAndMembers)
{
    // Escapes decode to UTF-8, and a surrogate pair becomes a single four-byte sequence.
    const auto parsed =
        parseJson(R"({"s": "a\"\\\/\b\f\n\r\t\u00e9\u0416\ud83d\ude00", "n": -0.25E+2, "k": 1, "k": 2})");
    ASSERT_TRUE(std::holds_alternative<JsonValue>(parsed));
    const JsonValue& root = std::get<JsonValue>(parsed);
    EXPECT_EQ(root.member("s")->string, "a\"\\/\b\f\n\r\t\xC3\xA9\xD0\x96\xF0\x9F\x98\x80");
    EXPECT_EQ(root.member("n")->number, -25.0);
    EXPECT_EQ(root.member("k")->number, 2.0); // a repeated key: the last one counts
    // member returns nullptr for a key that is absent.
    EXPECT_EQ(root.member("none"), nullptr);
}

// JsonLimits is given as {depth, values}. Three nested arrays pass a depth of 3 and four do not.
// Five values (the array and four zeros) pass a limit of 5, and six do not.
TEST(Json, LimitsDepthAndValueCount)
{
    // 100000 open brackets must be refused under the default limits.
    const std::string deep(100000, '[');
    EXPECT_FALSE(accepted(deep));
    EXPECT_TRUE(accepted("[[[]]]", {3, 100}));
    EXPECT_FALSE(accepted("[[[[]]]]", {3, 100}));
    EXPECT_TRUE(accepted("[0,0,0,0]", {64, 5}));
    EXPECT_FALSE(accepted("[0,0,0,0,0]", {64, 5}));
}

// offset is the zero-based byte position where parsing fails. Here it is 15, the ']' after the
// trailing comma: the two newlines and the spaces count.
TEST(Json, SaysWhereTheFaultIs)
{
    const auto parsed = parseJson("{\"a\": [1,\n 2,\n ]}");
    ASSERT_TRUE(std::holds_alternative<JsonError>(parsed));
    EXPECT_EQ(std::get<JsonError>(parsed).offset, 15u);
}

} // namespace
