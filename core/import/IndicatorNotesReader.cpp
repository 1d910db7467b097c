// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/IndicatorNotesReader.h"

#include "import/ImportBudget.h"
#include "import/JsonFields.h"
#include "import/SourceFile.h"
#include "import/SourceLimits.h"

#include <map>
#include <utility>

namespace {

// Maps each category's key to its colours. A category without bgcolor_hsv leaves `back` unset,
// which importedColors turns into the first scheme.
std::map<std::string, ImportColors, std::less<>> categoriesOf(const JsonValue* categories)
{
    std::map<std::string, ImportColors, std::less<>> result;
    if (categories == nullptr) {
        return result;
    }
    for (const JsonMember& entry : jsonObject(*categories, "\"categories\"").members) {
        const JsonValue& category = jsonObject(entry.value, "a category");
        ImportColors colors;
        if (const JsonValue* back = category.member("bgcolor_hsv")) {
            colors.back = jsonHsvFractions(*back, "a category's bgcolor_hsv");
        }
        if (const JsonValue* text = category.member("textcolor")) {
            colors.text = jsonRgbFractions(*text, "a category's textcolor");
        }
        // If the object repeats a key, the later entry's colours overwrite the earlier ones.
        result[entry.key] = colors;
    }
    return result;
}

ImportedNote noteOf(const JsonValue& value,
                    const std::map<std::string, ImportColors, std::less<>>& categories,
                    const std::string& defaultCategory, bool allVisible)
{
    const JsonValue& note = jsonObject(value, "a note");
    ImportedNote imported;
    // Defaults for notes whose properties give no position or size.
    imported.left = 10;
    imported.top = 10;
    imported.width = 200;
    imported.height = 150;
    // Visibility is one flag for the whole file, so either every note is hidden or none is.
    imported.hidden = !allVisible;
    // A uuid of any other type is ignored rather than rejected, and the note then has no name.
    if (const JsonValue* uuid = note.member("uuid");
        uuid != nullptr && uuid->type == JsonValue::Type::String) {
        imported.name = jsonString(*uuid, "a note's uuid");
    }
    // A missing body leaves the content empty, and addImportedNotes later drops such a note as
    // blank.
    if (const JsonValue* body = note.member("body")) {
        imported.content = jsonString(*body, "a note's body");
    }
    if (const JsonValue* properties = note.member("properties")) {
        jsonObject(*properties, "a note's properties");
        if (const JsonValue* position = properties->member("position")) {
            // Positions may be negative, down to -maxImportCoordinate; sizes start at 1.
            jsonIntPair(*position, -maxImportCoordinate, maxImportCoordinate, imported.left, imported.top,
                        "a note's position");
        }
        if (const JsonValue* size = properties->member("size")) {
            jsonIntPair(*size, 1, maxImportCoordinate, imported.width, imported.height, "a note's size");
        }
    }
    std::string category = defaultCategory;
    // A null cat, or one that names no category, falls back to the file's default. If that names
    // none either, the colours stay unset.
    if (const JsonValue* cat = note.member("cat"); cat != nullptr && cat->type != JsonValue::Type::Null) {
        const std::string& named = jsonString(*cat, "a note's cat");
        if (categories.contains(named)) {
            category = named;
        }
    }
    if (const auto found = categories.find(category); found != categories.end()) {
        imported.colors = found->second;
    }
    return imported;
}

} // namespace

ImportRead readIndicatorNotes(std::string_view json)
{
    ImportRead read;
    auto parsed = parseJson(json);
    if (const JsonError* error = std::get_if<JsonError>(&parsed)) {
        read.error = jsonErrorText(json, *error);
        return read;
    }
    const JsonValue& root = std::get<JsonValue>(parsed);
    try {
        jsonObject(root, "the file");
        const JsonValue* notes = root.member("notes");
        if (notes == nullptr) {
            throw JsonFieldError("the file has no \"notes\" list");
        }
        bool allVisible = true;
        std::string defaultCategory;
        if (const JsonValue* properties = root.member("properties")) {
            jsonObject(*properties, "\"properties\"");
            if (const JsonValue* visible = properties->member("all_visible")) {
                if (visible->type != JsonValue::Type::Boolean) {
                    throw JsonFieldError("all_visible is not true or false");
                }
                allVisible = visible->boolean;
            }
            if (const JsonValue* category = properties->member("default_cat");
                category != nullptr && category->type != JsonValue::Type::Null) {
                defaultCategory = jsonString(*category, "default_cat");
            }
        }
        const auto categories = categoriesOf(root.member("categories"));
        ImportBudget budget;
        for (const JsonValue& note : jsonArray(*notes, "\"notes\"").items) {
            ImportedNote imported = noteOf(note, categories, defaultCategory, allVisible);
            // Each note is counted before it is kept. Once the budget runs out, the notes read so
            // far are dropped and only the budget's message is returned.
            if (!budget.takeNotes(1) || !budget.takeText(imported.content.size())) {
                return {{}, {}, budget.exceeded()};
            }
            read.notes.push_back(std::move(imported));
        }
    } catch (const JsonFieldError& error) {
        // A field error throws away every note already read, so a file is taken whole or not at
        // all.
        read.notes.clear();
        read.error = std::string("not a readable notes file (") + error.what() + ")";
    }
    return read;
}

ImportRead readIndicatorNotesFile(const std::string& path)
{
    const SourceFile file = readSourceFile(path, maxJsonSourceBytes);
    if (!file.error.empty()) {
        return {{}, {}, file.error};
    }
    ImportRead read = readIndicatorNotes(file.bytes);
    if (!read.error.empty()) {
        // Content errors get the path in front and a closing period. A file-reading error is
        // passed on as readSourceFile gave it.
        read.error = path + ": " + read.error + ".";
    }
    return read;
}
