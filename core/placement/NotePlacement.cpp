// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement/NotePlacement.h"

#include "layout/StickerGeometry.h"
#include "model/Note.h"
#include "model/NoteList.h"
#include "settings/Settings.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The same 16 serves as the shift per cascade step and as the nearness limit. Since 16 is not <
// 16, one step moves a note off an exact overlap.
constexpr int cascadeStep = 16;
constexpr int edgeMargin = 16;
// edgeMargin is the least offset from the work area's top and left; farMargin is the gap kept from
// its bottom and right.
constexpr int farMargin = 4;

int draw(const RandomInt& random, int low, int high)
{
    // With a single possible value the generator is not called, so a fixed test sequence is not
    // consumed; its [low, high) range would be empty anyway.
    return low == high ? low : random(low, high);
}

bool withinStep(std::int64_t a, std::int64_t b)
{
    // The 64-bit difference of two ints cannot overflow.
    return std::llabs(a - b) < cascadeStep;
}

bool anotherNoteNear(const Note& note, const NoteList& notes)
{
    // Only top-left corners are compared, and both axes must be within 15 pixels.
    for (std::size_t i = 0; i < notes.count(); ++i) {
        const NoteRecord& other = notes.at(i).note();
        if (withinStep(other.top, note.top) && withinStep(other.left, note.left)) {
            return true;
        }
    }
    return false;
}

} // namespace

void placeNewNote(Note& note, const NoteList& notes, const Settings& settings, const RandomInt& random)
{
    if (settings.randomColor) {
        const ColorScheme scheme = settings.colorScheme(random(0, Settings::schemeCount));
        note.backColor = scheme.back;
        note.headerColor = scheme.header;
        note.textColor = scheme.text;
    }

    // The size the note actually takes sets the draw ranges below and the cascade's stopping test.
    const AreaSize size = effectiveSize(note.width, note.height, settings.screen, Settings::sizeDivisors,
                                        {Settings::minCustomWidth, Settings::minCustomHeight});
    // New notes go on the primary monitor.
    const ScreenRect& workArea = settings.workArea;
    if (settings.randomPosition) {
        // With a work area 1040 high and a note 200 high, the offset from workArea.top is drawn
        // from 16 up to 1040 - 200 - 4 = 836.
        note.top = workArea.top + draw(random, edgeMargin, workArea.height - size.height - farMargin);
        note.left = workArea.left + draw(random, edgeMargin, workArea.width - size.width - farMargin);
    }

    // Both limits are 64-bit so that the sums of screen ints cannot overflow.
    const std::int64_t bottom = std::int64_t{workArea.top} + workArea.height - farMargin;
    const std::int64_t right = std::int64_t{workArea.left} + workArea.width - farMargin;
    while (anotherNoteNear(note, notes)) {
        note.left += cascadeStep;
        note.top += cascadeStep;
        // The test follows the move, so the last step may leave the note past the limit. The note
        // can also still be near another note when the loop stops.
        if (std::int64_t{note.top} + size.height >= bottom || std::int64_t{note.left} + size.width >= right) {
            break;
        }
    }
}
