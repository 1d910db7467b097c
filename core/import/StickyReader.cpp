// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/StickyReader.h"

#include "import/ImportBudget.h"
#include "import/JsonFields.h"
#include "import/SourceFile.h"
#include "import/SourceLimits.h"

#include <array>
#include <utility>

namespace {

struct NamedColor
{
    std::string_view name;
    ImportColor color;
};

// Sticky names its colours; these stand for them when the nearest scheme is looked for.
constexpr std::array<NamedColor, 8> stickyColors{{
    {"red", {255, 200, 200}},
    {"green", {200, 240, 200}},
    {"blue", {190, 215, 250}},
    {"yellow", {250, 240, 170}},
    {"purple", {220, 200, 240}},
    {"teal", {190, 235, 230}},
    {"orange", {255, 215, 170}},
    {"magenta", {245, 200, 235}},
}};

bool tagNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The length of a "#tag:NAME:" mark at the start of `text`, or 0.
std::size_t tagMarkLength(std::string_view text)
{
    constexpr std::string_view open = "#tag:";
    if (!text.starts_with(open)) {
        return 0;
    }
    std::size_t at = open.size();
    while (at < text.size() && tagNameChar(text[at])) {
        ++at;
    }
    // A mark needs at least one name character and a closing colon. "#tag:work:x" gives 10, while
    // "#tag::" and "#tag:work" each give 0.
    return at > open.size() && at < text.size() && text[at] == ':' ? at + 1 : 0;
}

// Every key is optional. Size defaults to 250 × 250; width and height must be from 1 to
// maxImportCoordinate, and x and y from -maxImportCoordinate to the same bound. The key's first
// letter tells sizes from positions.
ImportedNote noteOf(const JsonValue& value, const std::string& group, bool nameGroup)
{
    const JsonValue& note = jsonObject(value, "a note");
    ImportedNote imported;
    imported.width = 250;
    imported.height = 250;
    const std::pair<const char*, int*> places[] = {{"x", &imported.left},
                                                   {"y", &imported.top},
                                                   {"width", &imported.width},
                                                   {"height", &imported.height}};
    for (const auto& [key, target] : places) {
        if (const JsonValue* number = note.member(key)) {
            const bool size = *key == 'w' || *key == 'h';
            *target = jsonInt(*number, size ? 1 : -maxImportCoordinate, maxImportCoordinate,
                              std::string("a note's ") + key);
        }
    }
    std::string title;
    if (const JsonValue* field = note.member("title")) {
        title = jsonString(*field, "a note's title");
    }
    std::string text;
    if (const JsonValue* field = note.member("text")) {
        text = stickyPlainText(jsonString(*field, "a note's text"));
    }
    // The title and text are joined by a newline. With group names on, a Work group gives "Work:
    // Title\nbody", and a note with empty content gives just "Work".
    imported.content = title.empty() ? text : title + "\n" + text;
    if (nameGroup) {
        imported.content = group + (imported.content.empty() ? "" : ": " + imported.content);
    }
    if (const JsonValue* field = note.member("color")) {
        const std::string& name = jsonString(*field, "a note's color");
        // An unknown colour name leaves `colors` as it was; the names in the table are distinct,
        // so at most one can match.
        for (const NamedColor& named : stickyColors) {
            if (named.name == name) {
                imported.colors = {named.color, std::nullopt, true};
            }
        }
    }
    return imported;
}

} // namespace

// Walks the text byte by byte. At each '#', a tag mark is tried first, then the fixed marks in
// order; once `used` is set, no later mark can match. So "##check:0" becomes "#" followed by
// "check:0", and "#check:1done" becomes "☑ done". Other bytes, UTF-8 included, pass through
// unchanged.
std::string stickyPlainText(std::string_view marked)
{
    struct Mark
    {
        std::string_view mark;
        std::string_view plain;
    };
    static constexpr std::array<Mark, 4> marks{{
        {"##", "#"},
        {"#check:0", "\u2610 "},
        {"#check:1", "\u2611 "},
        {"#bullet:", "\u2022 "},
    }};
    std::string plain;
    plain.reserve(marked.size());
    std::size_t at = 0;
    while (at < marked.size()) {
        const std::string_view rest = marked.substr(at);
        if (rest[0] != '#') {
            plain += rest[0];
            ++at;
            continue;
        }
        std::size_t used = tagMarkLength(rest);
        for (const Mark& mark : marks) {
            if (used == 0 && rest.starts_with(mark.mark)) {
                plain += mark.plain;
                used = mark.mark.size();
            }
        }
        // A '#' that starts no mark is kept as it is.
        if (used == 0) {
            plain += '#';
            used = 1;
        }
        at += used;
    }
    return plain;
}

// The root must be an object whose members are groups, each of them an array of notes. A field of
// the wrong type throws JsonFieldError from the helpers; that is caught below, and the whole file
// is refused.
ImportRead readStickyNotes(std::string_view json)
{
    ImportRead read;
    auto parsed = parseJson(json);
    if (const JsonError* error = std::get_if<JsonError>(&parsed)) {
        read.error = jsonErrorText(json, *error);
        return read;
    }
    const JsonValue& root = std::get<JsonValue>(parsed);
    ImportBudget budget;
    try {
        const auto& groups = jsonObject(root, "the file").members;
        for (const JsonMember& group : groups) {
            for (const JsonValue& note : jsonArray(group.value, "a group").items) {
                ImportedNote imported = noteOf(note, group.key, groups.size() > 1);
                // Counted note by note: the group's name is copied into each of them.
                if (!budget.takeNotes(1) || !budget.takeText(imported.content.size())) {
                    // Notes already read are dropped, so a file over the budget yields none.
                    return {{}, {}, budget.exceeded()};
                }
                read.notes.push_back(std::move(imported));
            }
        }
    } catch (const JsonFieldError& error) {
        // Clears notes collected before the bad field, so a refused file yields none.
        read.notes.clear();
        read.error = std::string("not a readable notes file (") + error.what() + ")";
    }
    return read;
}

ImportRead readStickyNotesFile(const std::string& path)
{
    const SourceFile file = readSourceFile(path, maxJsonSourceBytes);
    // File errors already name the path; parse errors get the path and a final period added below.
    if (!file.error.empty()) {
        return {{}, {}, file.error};
    }
    ImportRead read = readStickyNotes(file.bytes);
    if (!read.error.empty()) {
        read.error = path + ": " + read.error + ".";
    }
    return read;
}
