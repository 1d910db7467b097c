// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/Json.h"

#include "text/CodePage.h"

#include <charconv>
#include <cmath>
#include <system_error>

// Scans every member instead of stopping at the first match, so a key that appears twice resolves
// to its later value. Only the parser fills `members`, and only for objects, so any other value
// finds nothing and gets nullptr.
const JsonValue* JsonValue::member(std::string_view key) const
{
    const JsonValue* found = nullptr;
    for (const JsonMember& entry : members) {
        if (entry.key == key) {
            found = &entry.value;
        }
    }
    return found;
}

namespace {

// A recursive-descent reader over one string_view, with a single cursor `m_at` that every method
// moves forward. Each parse step returns false once `fail` has stored the error, and every caller
// passes that false straight up, so `m_error` holds the first failure found. The text is viewed,
// not copied, and must outlive the parser.
class Parser
{
public:
    Parser(std::string_view text, JsonLimits limits) : m_text(text), m_limits(limits) {}

    // Reads exactly one value starting at depth 0; after it only whitespace may remain. For
    // example, with "1 2" the value 1 parses and the space is skipped, but the cursor then stops
    // at offset 2 short of the end, so the document is refused there.
    std::variant<JsonValue, JsonError> document()
    {
        // A byte order mark is skipped only at the very first byte, never later in the text.
        if (m_text.starts_with("\xEF\xBB\xBF")) {
            m_at = 3;
        }
        JsonValue value;
        // A partly built value is dropped here; `m_error` was already set at the place that
        // failed.
        if (!parseValue(value, 0)) {
            return m_error;
        }
        skipSpace();
        if (m_at != m_text.size()) {
            return JsonError{"unexpected text after the end", m_at};
        }
        return value;
    }

private:
    // Records the message together with the current offset. Callers can write `return fail(...)`
    // because it always returns false.
    bool fail(const char* what)
    {
        m_error = {what, m_at};
        return false;
    }

    // Skips only JSON's four whitespace bytes; a form feed, for example, stays in place and is
    // then refused as "not a value".
    void skipSpace()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' ||
                                        m_text[m_at] == '\r')) {
            ++m_at;
        }
    }

    bool literal(std::string_view word)
    {
        // substr clamps at the end of the text, so a word cut short by the end simply fails to
        // match. Trailing letters, as in "trueX", are left for the caller, which then refuses
        // them.
        if (m_text.substr(m_at, word.size()) != word) {
            return fail("unknown word");
        }
        m_at += word.size();
        return true;
    }

    // Every value counts against `maxValues` before anything else, containers and member values
    // included. With the default of 200000, the 200001st value fails. The depth rises once per
    // container: opening at depth 63 is still allowed (63 < 64), so at most 64 containers can
    // nest, and the 65th fails.
    bool parseValue(JsonValue& value, std::size_t depth)
    {
        if (++m_values > m_limits.maxValues) {
            return fail("too many values");
        }
        skipSpace();
        if (m_at == m_text.size()) {
            return fail("the text ends where a value should be");
        }
        switch (m_text[m_at]) {
        case '{':
            value.type = JsonValue::Type::Object;
            return depth < m_limits.maxDepth ? parseObject(value, depth + 1) : fail("nested too deeply");
        case '[':
            value.type = JsonValue::Type::Array;
            return depth < m_limits.maxDepth ? parseArray(value, depth + 1) : fail("nested too deeply");
        case '"':
            value.type = JsonValue::Type::String;
            return parseString(value.string);
        case 't':
            value.type = JsonValue::Type::Boolean;
            value.boolean = true;
            return literal("true");
        case 'f':
            value.type = JsonValue::Type::Boolean;
            return literal("false");
        // Nothing is set here: every slot the parser fills starts as a default JsonValue, whose
        // type is already Null.
        case 'n':
            return literal("null");
        // Anything else is treated as a number; parseNumber reports "not a value" when no digit
        // starts it.
        default:
            value.type = JsonValue::Type::Number;
            return parseNumber(value.number);
        }
    }

    // Called with the cursor on '{'. Each entry is appended before its key is read, so a failure
    // leaves a half-filled entry behind; the caller discards the whole result anyway. Repeated
    // keys are all kept, in document order.
    bool parseObject(JsonValue& value, std::size_t depth)
    {
        ++m_at;
        skipSpace();
        if (m_at < m_text.size() && m_text[m_at] == '}') {
            ++m_at;
            return true;
        }
        while (true) {
            skipSpace();
            // A trailing comma, as in {"a":1,}, fails here because a '}' is found where a name
            // must start.
            if (m_at == m_text.size() || m_text[m_at] != '"') {
                return fail("a member name should be here");
            }
            JsonMember& entry = value.members.emplace_back();
            if (!parseString(entry.key)) {
                return false;
            }
            skipSpace();
            if (m_at == m_text.size() || m_text[m_at] != ':') {
                return fail("a ':' should be here");
            }
            ++m_at;
            // No skipSpace is needed after ':' because parseValue skips leading whitespace itself.
            if (!parseValue(entry.value, depth)) {
                return false;
            }
            skipSpace();
            if (m_at < m_text.size() && m_text[m_at] == ',') {
                ++m_at;
                continue;
            }
            if (m_at < m_text.size() && m_text[m_at] == '}') {
                ++m_at;
                return true;
            }
            return fail("a ',' or '}' should be here");
        }
    }

    // A trailing comma, as in [1,], sends ']' to parseValue, which falls through to parseNumber
    // and fails with "not a value".
    bool parseArray(JsonValue& value, std::size_t depth)
    {
        ++m_at;
        skipSpace();
        if (m_at < m_text.size() && m_text[m_at] == ']') {
            ++m_at;
            return true;
        }
        while (true) {
            if (!parseValue(value.items.emplace_back(), depth)) {
                return false;
            }
            skipSpace();
            if (m_at < m_text.size() && m_text[m_at] == ',') {
                ++m_at;
                continue;
            }
            if (m_at < m_text.size() && m_text[m_at] == ']') {
                ++m_at;
                return true;
            }
            return fail("a ',' or ']' should be here");
        }
    }

    bool digitAt(std::size_t at) const
    {
        return at < m_text.size() && m_text[at] >= '0' && m_text[at] <= '9';
    }

    // Checks JSON's number grammar by hand first, so that from_chars only ever sees forms JSON
    // allows, and it must consume that exact span. The cursor moves only on success, so a failure
    // reports the offset where the number starts.
    bool parseNumber(double& number)
    {
        const std::size_t start = m_at;
        std::size_t at = m_at;
        if (at < m_text.size() && m_text[at] == '-') {
            ++at;
        }
        if (!digitAt(at)) {
            return fail("not a value");
        }
        // "0" and "-0" are accepted, but "01" is refused.
        if (m_text[at] == '0' && digitAt(at + 1)) {
            return fail("a number with a leading zero");
        }
        while (digitAt(at)) {
            ++at;
        }
        // "1." fails here. ".5" never gets this far, because its first byte is not a digit.
        if (at < m_text.size() && m_text[at] == '.') {
            if (!digitAt(++at)) {
                return fail("a number with nothing after its point");
            }
            while (digitAt(at)) {
                ++at;
            }
        }
        if (at < m_text.size() && (m_text[at] == 'e' || m_text[at] == 'E')) {
            ++at;
            if (at < m_text.size() && (m_text[at] == '+' || m_text[at] == '-')) {
                ++at;
            }
            if (!digitAt(at)) {
                return fail("a number with an empty exponent");
            }
            while (digitAt(at)) {
                ++at;
            }
        }
        const char* first = m_text.data() + start;
        const auto [end, error] = std::from_chars(first, m_text.data() + at, number);
        // Values too large for a double, such as 1e400, are refused instead of becoming infinity.
        if (error != std::errc() || end != m_text.data() + at || !std::isfinite(number)) {
            return fail("a number too large to use");
        }
        m_at = at;
        return true;
    }

    // Four hex digits at m_at.
    bool hex4(unsigned& code)
    {
        // Exactly four bytes must follow. An input like "12 4" parses only two hex digits, so
        // `end` falls short of first + 4 and the escape is refused.
        if (m_at + 4 > m_text.size()) {
            return fail("a cut \\u escape");
        }
        const char* first = m_text.data() + m_at;
        const auto [end, error] = std::from_chars(first, first + 4, code, 16);
        if (error != std::errc() || end != first + 4) {
            return fail("a bad \\u escape");
        }
        m_at += 4;
        return true;
    }

    // Encodes one code point as 1 to 4 UTF-8 bytes. For example, U+00E9 becomes 0xC3 (0xC0 | 0xE9
    // >> 6) followed by 0xA9 (0x80 | 0xE9 & 0x3F).
    static void appendUtf8(std::string& out, unsigned code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool parseEscape(std::string& out)
    {
        if (m_at == m_text.size()) {
            return fail("the text ends inside a string");
        }
        const char c = m_text[m_at++];
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            // Steps back so the error offset points at the unknown escape letter.
            --m_at;
            return fail("an unknown escape");
        }
        unsigned code = 0;
        if (!hex4(code)) {
            return false;
        }
        if (code >= 0xDC00 && code <= 0xDFFF) {
            return fail("a lone low surrogate");
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (m_text.substr(m_at, 2) != "\\u") {
                return fail("a lone high surrogate");
            }
            m_at += 2;
            if (!hex4(low)) {
                return false;
            }
            if (low < 0xDC00 || low > 0xDFFF) {
                return fail("a lone high surrogate");
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    // Called with the cursor on the opening quote. Plain bytes are copied a whole run at a time. A
    // run stops only at a quote, a backslash or a byte below 0x20. All of these are single-byte
    // ASCII, so a run can end inside a multi-byte sequence only when the text is broken there
    // anyway.
    bool parseString(std::string& out)
    {
        ++m_at;
        while (true) {
            const std::size_t runStart = m_at;
            while (m_at < m_text.size() && m_text[m_at] != '"' && m_text[m_at] != '\\' &&
                   static_cast<unsigned char>(m_text[m_at]) >= 0x20) {
                ++m_at;
            }
            const std::string_view run = m_text.substr(runStart, m_at - runStart);
            if (!isUtf8(run)) {
                // Moves the error offset back to the start of the run that failed the isUtf8
                // check.
                m_at = runStart;
                return fail("a string that is not UTF-8");
            }
            out += run;
            if (m_at == m_text.size()) {
                return fail("the text ends inside a string");
            }
            const char c = m_text[m_at++];
            if (c == '"') {
                return true;
            }
            if (c != '\\') {
                --m_at;
                return fail("a control character inside a string");
            }
            if (!parseEscape(out)) {
                return false;
            }
        }
    }

    // The viewed text, which is not owned.
    std::string_view m_text;
    JsonLimits m_limits;
    std::size_t m_at = 0;
    // Counts values across the whole document, not per container.
    std::size_t m_values = 0;
    JsonError m_error;
};

} // namespace

// Uses a new Parser for each call, so the value count and the error start fresh every time.
std::variant<JsonValue, JsonError> parseJson(std::string_view text, JsonLimits limits)
{
    return Parser(text, limits).document();
}
