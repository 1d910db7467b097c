// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/ImportedNote.h"
#include "import/Json.h"

#include <stdexcept>
#include <string>
#include <string_view>

// A JSON notes file whose values have the wrong type or size. Thrown and caught inside one reader.
struct JsonFieldError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// `value` as an object, array or string, or a JsonFieldError naming `what`.
const JsonValue& jsonObject(const JsonValue& value, std::string_view what);
const JsonValue& jsonArray(const JsonValue& value, std::string_view what);
const std::string& jsonString(const JsonValue& value, std::string_view what);
// A number held between `low` and `high`, rounded to a whole number.
int jsonInt(const JsonValue& value, int low, int high, std::string_view what);
// A number from 0 to 1.
double jsonFraction(const JsonValue& value, std::string_view what);
// An array of exactly two whole numbers between `low` and `high`.
void jsonIntPair(const JsonValue& value, int low, int high, int& first, int& second, std::string_view what);
// A colour from three fractions 0 to 1 (red, green, blue), or hue, saturation and value.
ImportColor jsonRgbFractions(const JsonValue& value, std::string_view what);
ImportColor jsonHsvFractions(const JsonValue& value, std::string_view what);
// The text of a parse failure: what went wrong, and on which line.
std::string jsonErrorText(std::string_view text, const JsonError& error);
