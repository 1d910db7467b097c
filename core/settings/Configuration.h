// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/NoteRecord.h"
#include "settings/PanelPlace.h"

#include <array>
#include <cstdint>
#include <span>

class AutoStart;
class IniFile;
class LanguageTables;
class Settings;
class NoteList;

// Reads and writes notes.cfg and dnote.dat: the settings, the panel's place, the language and the
// default note. Holds references only; the caller owns every object.
class Configuration
{
public:
    Configuration(Settings& settings, NoteList& notes, LanguageTables& language, AutoStart& autoStart);

    // Reads everything, falling back to the defaults for whatever is missing or does not parse,
    // places `panel` inside the work area, loads the default note and selects the stored language.
    // Always returns 0.
    int read(PanelPlace& panel);
    // The same from the bytes of notes.cfg and of dnote.dat (read no further than one record);
    // dnote.dat bytes shorter than a record leave the default note as it is.
    int readFrom(std::span<const std::uint8_t> configBytes, std::span<const std::uint8_t> defaultNoteBytes,
                 PanelPlace& panel);
    // Writes every setting to notes.cfg and the default note to dnote.dat, both crash-safely.
    // Keys and sections the file holds beyond the program's own are kept. Returns 0 (write errors
    // are not reported).
    int write(const PanelPlace& panel);
    // Writes only the four keys of the "Skins" section.
    int writeSkinKeys();
    // dnote.dat as write() stores it: the record as last read with the default note stored into it.
    std::array<std::uint8_t, NoteRecord::recordSize> defaultNoteBytes() const;

private:
    void readDefaultNote(std::span<const std::uint8_t> bytes);
    void writeDefaultNote();
    void writeSkinKeys(IniFile& ini) const;

    Settings& m_settings;
    NoteList& m_notes;
    LanguageTables& m_language;
    AutoStart& m_autoStart;
    // dnote.dat as last read, so that writing it back changes only what the default note changed.
    NoteRecord m_defaultRecord;
};
