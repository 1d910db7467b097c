// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct JsonMember;

// One value of a JSON document. Numbers are doubles; strings are UTF-8.
struct JsonValue
{
    enum class Type
    {
        Null,
        Boolean,
        Number,
        String,
        Array,
        Object
    };
    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::vector<JsonValue> items;    // Array
    std::vector<JsonMember> members; // Object, in document order

    // The member named `key` (the last one when a key repeats), or nullptr when there is none or
    // this is not an object.
    const JsonValue* member(std::string_view key) const;
};

struct JsonMember
{
    std::string key;
    JsonValue value;
};

// Limits that keep a hostile document from costing unbounded stack or memory.
struct JsonLimits
{
    std::size_t maxDepth = 64;
    std::size_t maxValues = 200000;
};

// Why a document was refused: what was wrong and the byte offset where it was found.
struct JsonError
{
    std::string what;
    std::size_t offset = 0;
};

// Reads one JSON document (RFC 8259, strict: no comments, no trailing commas, no leading zeros,
// well-formed UTF-8, no lone surrogates, whitespace only around the value; a byte order mark is
// skipped). Numbers that do not fit a double are refused.
std::variant<JsonValue, JsonError> parseJson(std::string_view text, JsonLimits limits = {});
