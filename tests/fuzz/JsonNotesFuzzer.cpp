// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzCheck.h"
#include "import/ImportConversion.h"
#include "import/IndicatorNotesReader.h"
#include "import/Json.h"
#include "import/StickyReader.h"
#include "model/FieldLimits.h"
#include "model/NoteList.h"
#include "settings/Settings.h"
#include "text/CodePage.h"

#include <cstdint>
#include <string_view>

namespace {

// Every string of a document that parsed is UTF-8.
void checkStrings(const JsonValue& value)
{
    FUZZ_CHECK(isUtf8(value.string));
    for (const JsonValue& item : value.items) {
        checkStrings(item);
    }
    for (const JsonMember& member : value.members) {
        FUZZ_CHECK(isUtf8(member.key));
        checkStrings(member.value);
    }
}

// A reader gives notes or an error, never both; every note becomes one of ours that fits its
// fields and lies on the work area.
void checkRead(const ImportRead& read)
{
    FUZZ_CHECK(read.error.empty() || read.notes.empty());
    static const Settings settings("/exe/", "/data/", {1024, 768}, {{0, 0, 1024, 744}});
    static const Note base = factoryDefaultNote(settings.colorScheme(0), settings.workArea, 46000.0);
    for (const ImportedNote& imported : read.notes) {
        FUZZ_CHECK(isUtf8(imported.content));
        const Note note = importedToNote(imported, base, settings, 46000.0);
        FUZZ_CHECK(note.header.size() <= maxHeaderBytes && note.text.size() <= maxTextBytes);
        FUZZ_CHECK(note.left >= 0 && note.top >= 0 && note.left + note.width <= 1024 &&
                   note.top + note.height <= 744);
    }
}

} // namespace

// The JSON reader and the two JSON notes readers over any bytes, with their notes converted.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = parseJson(text);
    if (const JsonValue* value = std::get_if<JsonValue>(&parsed)) {
        checkStrings(*value);
    } else {
        FUZZ_CHECK(std::get<JsonError>(parsed).offset <= size);
    }
    checkRead(readIndicatorNotes(text));
    checkRead(readStickyNotes(text));
    return 0;
}
