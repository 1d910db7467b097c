// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/ImportConversion.h"

#include "layout/MonitorChoice.h"
#include "model/AlarmChecks.h"
#include "model/NoteImportName.h"
#include "model/NoteList.h"
#include "settings/Settings.h"
#include "text/EditBoxText.h"
#include "text/NoteTexts.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

// An exact colour this close to a scheme's background (RGB distance, squared) takes the scheme.
constexpr int schemeSnapDistance2 = 24 * 24;

// Unpacks a stored colour value with red in the low byte: 0x00FF8040 gives red 0x40, green 0x80,
// blue 0xFF.
ImportColor colorOf(std::uint32_t value)
{
    return {static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
            static_cast<int>((value >> 16) & 0xFF)};
}

// Packs the channels back the same way. For channels in 0..255 it is the inverse of colorOf.
std::uint32_t valueOf(const ImportColor& color)
{
    return static_cast<std::uint32_t>(color.red) | static_cast<std::uint32_t>(color.green) << 8 |
           static_cast<std::uint32_t>(color.blue) << 16;
}

// Squared RGB distance, so no square root is needed. The largest value, 3 × 255² = 195075, fits an
// int.
int distance2(const ImportColor& a, const ImportColor& b)
{
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

// A note or a stored record.
template <class Stored> std::pair<std::string, std::string> headerAndTextOf(const Stored& note, int codePage)
{
    // Only header and text take part in the duplicate checks of addImportedNotes. The note's other
    // fields play no part.
    NoteTexts texts = readNoteTexts(note, codePage);
    return {std::move(texts.header), std::move(texts.text)};
}

// A note that never comes up by itself but stays listed: no kind of the layout means "put away",
// and a date kind would come up late.
void keepInList(Note& note)
{
    note.alarm.setKind(AlarmKind::EveryWithoutTime);
    // With no month or weekday ticked, the schedule has no day on which it could fire.
    storeChecks(note.alarm.schedule, MonthTicks{}, WeekdayTicks{});
}

} // namespace

// The scan starts from scheme 0, and the strict less-than keeps the lower index on a tie. The
// result is therefore always below Settings::customScheme.
int nearestScheme(const ImportColor& back, const Settings& settings)
{
    int best = 0;
    for (int k = 1; k < Settings::customScheme; ++k) {
        if (distance2(back, colorOf(settings.colorScheme(k).back)) <
            distance2(back, colorOf(settings.colorScheme(best).back))) {
            best = k;
        }
    }
    return best;
}

ColorScheme importedColors(const ImportColors& colors, const Settings& settings)
{
    if (!colors.back) {
        return settings.colorScheme(0);
    }
    const ColorScheme scheme = settings.colorScheme(nearestScheme(*colors.back, settings));
    // Example: a background 10 off in each channel has distance 300, which is within 576, so it
    // takes the scheme. One 20 off gives 1200 and keeps its exact colours.
    if (colors.named || distance2(*colors.back, colorOf(scheme.back)) <= schemeSnapDistance2) {
        return scheme;
    }
    // Without an imported text colour, text and header come from the scheme while the background
    // stays exact. With one, header and text both take it.
    const std::uint32_t text = colors.text ? valueOf(*colors.text) : scheme.text;
    return {valueOf(*colors.back), colors.text ? text : scheme.header, text};
}

Note importedToNote(const ImportedNote& imported, const Note& defaultNote, const Settings& settings,
                    double now)
{
    // Fields not set below keep the default note's values.
    Note note = defaultNote;
    note.id = 0;
    // A NUL would end the stored field early, and the note would no longer match itself on a
    // second import.
    std::string content = imported.content;
    std::erase(content, '\0');
    const HeaderAndText split = splitEditBoxText(content);
    // The sound file comes from the default note; only header and text come from the import.
    storeNoteTexts(note,
                   {split.header, split.text, readNoteTexts(defaultNote, settings.ansiCodePage).soundFile},
                   settings.ansiCodePage);

    const ColorScheme colors = importedColors(imported.colors, settings);
    note.backColor = colors.back;
    note.headerColor = colors.header;
    note.textColor = colors.text;

    StickerRect rect{imported.left, imported.top, imported.width, imported.height};
    const ScreenRect& area = workAreaOf(rect, settings.workAreas);
    // Size is first capped by the work area and then raised to the minimum, so on an area smaller
    // than the minimum the minimum wins. Example: width 5000 on a 1920-wide area becomes 1920;
    // width 10 becomes Settings::minCustomWidth.
    rect.width = std::max(Settings::minCustomWidth, std::min(rect.width, area.width));
    rect.height = std::max(Settings::minCustomHeight, std::min(rect.height, area.height));
    // Clamping comes after the size is settled, so it works with the final width and height.
    clampIntoWorkArea(rect, area);
    note.left = rect.left;
    note.top = rect.top;
    note.width = rect.width;
    note.height = rect.height;
    note.tucked = 0;
    note.laterTicks = -1;

    Schedule& schedule = note.alarm.schedule;
    schedule.setUseSkin(0);
    schedule.setRemindOn(0);
    if (schedule.showModDate() != 0) {
        schedule.setModDate(now);
    }
    if (imported.hidden) {
        keepInList(note);
    } else {
        note.alarm.setKind(AlarmKind::Now);
    }
    return note;
}

std::string importName(std::string_view source, const ImportedNote& imported)
{
    // Line breaks are refused because the names file keeps one name per line. Source "sticky" with
    // name "42" gives "sticky:42".
    if (imported.name.empty() || imported.name.find_first_of("\r\n") != std::string::npos) {
        return {};
    }
    return std::string(source) + ":" + imported.name;
}

ImportAdded addImportedNotes(NoteList& list, std::vector<Note> notes, int codePage,
                             const std::set<std::string>& importedBefore)
{
    // `present` grows with each added note, so a repeat later in the same batch is skipped too.
    // `named` joins importedBefore with the names the list's notes already carry.
    std::set<std::pair<std::string, std::string>> present;
    std::set<std::string> named = importedBefore;
    for (std::size_t i = 0; i < list.count(); ++i) {
        present.insert(headerAndTextOf(list.at(i).note(), codePage));
        named.insert(noteImportName(list.at(i).note().alarm));
    }
    const auto blank = [](const std::string& text) {
        return text.find_first_not_of(" \t\r\n") == std::string::npos;
    };
    ImportAdded result;
    for (Note& note : notes) {
        const std::pair<std::string, std::string> texts = headerAndTextOf(note, codePage);
        // Blank notes are dropped before their name is recorded, so a later import with text under
        // that name can still add it.
        if (blank(texts.first) && blank(texts.second)) {
            continue;
        }
        const std::string name = noteImportName(note.alarm);
        // The name is recorded before the duplicate checks. A note left out because its name or
        // text is already present is therefore still recorded and not tried again.
        if (!name.empty()) {
            result.imported.insert(name);
            if (!named.insert(name).second) {
                continue;
            }
        }
        if (!present.insert(texts).second) {
            continue;
        }
        // Only notes that would come up count towards the cap. Those past it switch to the
        // kept-in-list alarm, are still added, and count in `held`.
        if (note.alarm.kind() == AlarmKind::Now) {
            if (result.shown < maxImportedStickers) {
                ++result.shown;
            } else {
                keepInList(note);
                ++result.held;
            }
        }
        list.addNote(note, 0);
        ++result.added;
    }
    return result;
}
