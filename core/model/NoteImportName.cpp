// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteImportName.h"

#include "model/Alarm.h"
#include "model/NoteFields.h"

namespace {

constexpr std::string_view importNameKey = "imp";
// The third spare text holds the program's own line.
constexpr std::size_t importNameSpare = 2;

} // namespace

std::string noteImportName(const Alarm& alarm)
{
    const std::optional<NoteFields> fields = NoteFields::read(alarm.spareText[importNameSpare].view());
    // Unlike the identity, the value is returned as it stands, with no check of its form.
    return fields ? fields->value(importNameKey) : std::string();
}

bool setNoteImportName(Alarm& alarm, std::string_view name)
{
    std::optional<NoteFields> fields = NoteFields::read(alarm.spareText[importNameSpare].view());
    if (!fields) {
        return false;
    }
    fields->set(importNameKey, name);
    const std::string line = fields->line();
    // The same limit applies as for the identity: a line of spareTextSize characters or more
    // leaves the spare text unchanged.
    if (line.size() >= Alarm::spareTextSize) {
        return false;
    }
    alarm.spareText[importNameSpare].assign(line);
    return true;
}
