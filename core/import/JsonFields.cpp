// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/JsonFields.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds messages such as "a note's x is not a number" and throws them; each reader catches the
// exception and reports the whole file as unreadable.
[[noreturn]] void wrong(std::string_view what, std::string_view expected)
{
    throw JsonFieldError(std::string(what) + " is not " + std::string(expected));
}

// Rounds half away from zero, so 0.5 × 255 = 127.5 becomes 128.
int channel(double fraction)
{
    return static_cast<int>(std::lround(fraction * 255.0));
}

} // namespace

const JsonValue& jsonObject(const JsonValue& value, std::string_view what)
{
    if (value.type != JsonValue::Type::Object) {
        wrong(what, "an object");
    }
    return value;
}

const JsonValue& jsonArray(const JsonValue& value, std::string_view what)
{
    if (value.type != JsonValue::Type::Array) {
        wrong(what, "a list");
    }
    return value;
}

const std::string& jsonString(const JsonValue& value, std::string_view what)
{
    if (value.type != JsonValue::Type::String) {
        wrong(what, "a text");
    }
    return value.string;
}

int jsonInt(const JsonValue& value, int low, int high, std::string_view what)
{
    if (value.type != JsonValue::Type::Number) {
        wrong(what, "a number");
    }
    // The range is checked before rounding, so the result always lies inside it. For example, with
    // low 1 and high 10, the value 0.6 is refused instead of rounding up to 1.
    if (!(value.number >= low && value.number <= high)) {
        wrong(what, "a number from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return static_cast<int>(std::lround(value.number));
}

double jsonFraction(const JsonValue& value, std::string_view what)
{
    if (value.type != JsonValue::Type::Number || !(value.number >= 0.0 && value.number <= 1.0)) {
        wrong(what, "a number from 0 to 1");
    }
    return value.number;
}

void jsonIntPair(const JsonValue& value, int low, int high, int& first, int& second, std::string_view what)
{
    // The size is checked before indexing, so items[0] and items[1] always exist.
    if (jsonArray(value, what).items.size() != 2) {
        wrong(what, "a pair of numbers");
    }
    first = jsonInt(value.items[0], low, high, what);
    second = jsonInt(value.items[1], low, high, what);
}

ImportColor jsonRgbFractions(const JsonValue& value, std::string_view what)
{
    if (jsonArray(value, what).items.size() != 3) {
        wrong(what, "three numbers");
    }
    return {channel(jsonFraction(value.items[0], what)), channel(jsonFraction(value.items[1], what)),
            channel(jsonFraction(value.items[2], what))};
}

// Standard HSV-to-RGB conversion by sixths of the hue circle. The hue is clamped just below 1, so
// `i` stays within 0 to 5 and hue 1 gives red, like hue 0. For example, h 0.5, s 1, v 1 gives
// sector 3 with f 0, so p = 0, q = 1 and the row {p, q, v} yields (0, 255, 255).
ImportColor jsonHsvFractions(const JsonValue& value, std::string_view what)
{
    if (jsonArray(value, what).items.size() != 3) {
        wrong(what, "three numbers");
    }
    const double hue = jsonFraction(value.items[0], what);
    const double saturation = jsonFraction(value.items[1], what);
    const double brightness = jsonFraction(value.items[2], what);
    const double sector = std::min(hue, 0.999999) * 6.0;
    const int i = static_cast<int>(sector);
    const double f = sector - i;
    const double p = brightness * (1.0 - saturation);
    const double q = brightness * (1.0 - saturation * f);
    const double t = brightness * (1.0 - saturation * (1.0 - f));
    const double rgb[6][3] = {{brightness, t, p}, {q, brightness, p}, {p, brightness, t},
                              {p, q, brightness}, {t, p, brightness}, {brightness, p, q}};
    return {channel(rgb[i][0]), channel(rgb[i][1]), channel(rgb[i][2])};
}

std::string jsonErrorText(std::string_view text, const JsonError& error)
{
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(
                text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(error.offset, text.size())),
                '\n'));
    return "not a readable notes file (" + error.what + ", line " + std::to_string(line) + ")";
}
