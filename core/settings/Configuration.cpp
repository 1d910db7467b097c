// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Configuration.h"

#include "io/FileRead.h"
#include "io/SafeSave.h"
#include "layout/MonitorChoice.h"
#include "model/NoteList.h"
#include "model/NoteRecord.h"
#include "settings/AutoStart.h"
#include "settings/IniFile.h"
#include "settings/KnownLanguages.h"
#include "settings/LanguageTables.h"
#include "settings/SettingText.h"
#include "settings/Settings.h"
#include "settings/TextIds.h"
#include "text/CodePage.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

// Text values are UTF-8 in memory; the file holds them as the rule in SettingText.h says.
std::string readText(const IniFile& ini, const char* section, const char* key, const std::string& fallback,
                     int codePage)
{
    // A missing key returns the fallback unconverted, since it is already UTF-8; only stored
    // values go through the file's text rule.
    const std::optional<std::string> stored = ini.value(section, key);
    return stored ? settingTextFromFile(*stored, codePage) : fallback;
}

void writeText(IniFile& ini, const char* section, const char* key, const std::string& value, int codePage)
{
    ini.writeString(section, key, settingTextForFile(value, codePage));
}

// The language's display name as the known-language table spells it (bytes in its own code page),
// also when the file holds it in UTF-8.
std::string languageName(const std::string& stored)
{
    // Only non-ASCII text that is valid UTF-8 is matched: each known display name is converted
    // from its own code page and compared.
    if (hasNonAscii(stored) && isUtf8(stored)) {
        for (const KnownLanguage& known : knownLanguages()) {
            if (toUtf8(known.displayName, known.nameCodePage) == stored) {
                return std::string(known.displayName);
            }
        }
    }
    // ASCII names, names already in code-page bytes and unknown UTF-8 names are returned as
    // stored.
    return stored;
}

void readFont(const IniFile& ini, const char* section, FontDescription& font, const FontDescription& fallback,
              int codePage)
{
    // Only the name and size take the fallback's values; the style flags default to false whatever
    // the fallback holds.
    font.name = readText(ini, section, "Name", fallback.name, codePage);
    font.bold = ini.readFlag(section, "Bold flag", false);
    font.italic = ini.readFlag(section, "Italic flag", false);
    font.strikeOut = ini.readFlag(section, "Strike flag", false);
    // The key must match the one writeFont uses, or the flag will not read back.
    font.underline = ini.readFlag(section, "Undeline flag", false);
    font.size = ini.readInt(section, "Size", fallback.size);
}

void writeFont(IniFile& ini, const char* section, const FontDescription& font, int codePage)
{
    writeText(ini, section, "Name", font.name, codePage);
    ini.writeFlag(section, "Bold flag", font.bold);
    ini.writeFlag(section, "Italic flag", font.italic);
    ini.writeFlag(section, "Strike flag", font.strikeOut);
    ini.writeFlag(section, "Undeline flag", font.underline);
    ini.writeInt(section, "Size", font.size);
}

// Colours are written as the signed 32-bit numbers the reader takes, so that one with the high bit
// set (a system colour) reads back unchanged.
void writeColor(IniFile& ini, const char* section, const char* key, std::uint32_t color)
{
    // For example, 0x80000005 is stored as -2147483643, and readColor's cast restores the same
    // bits.
    ini.writeInt(section, key, static_cast<std::int32_t>(color));
}

std::uint32_t readColor(const IniFile& ini, const char* section, const char* key, std::uint32_t fallback)
{
    // The fallback is cast the same way, so a missing key yields the fallback unchanged.
    return static_cast<std::uint32_t>(ini.readInt(section, key, static_cast<std::int32_t>(fallback)));
}

// The options dialog offers 1 to 60 minutes; anything else would hide a postponed sticker.
std::int32_t readRemindInterval(const IniFile& ini, std::int32_t fallback)
{
    // Intervals are in milliseconds, so 60000 to 3600000 are accepted; 0 or 30000 fall back.
    constexpr std::int32_t minute = 60000;
    const std::int32_t interval = ini.readInt("General", "Remind Interval", fallback);
    return interval >= minute && interval <= 60 * minute ? interval : fallback;
}

// Places one coordinate of the panel on its monitor: an edge beyond the work area moves the panel
// to 4 pixels inside it, a start before the work area to its edge, so that a panel left on a
// monitor unplugged since comes back. Worked out in 64 bits, as a stored place may lie anywhere in
// the 32-bit range.
std::int32_t placeInside(std::int32_t start, std::int32_t size, std::int32_t areaStart, std::int32_t areaSize)
{
    // Example: start 1900, size 200, area 0..1920; 2100 > 1920, so max(1716, 0) = 1716.
    const std::int64_t areaEnd = std::int64_t{areaStart} + areaSize;
    if (std::int64_t{start} + size > areaEnd) {
        // A panel wider than its area would land before areaStart, so the max pins it to the
        // area's start.
        return static_cast<std::int32_t>(std::max<std::int64_t>(areaEnd - size - 4, areaStart));
    }
    // A start before the area, e.g. -50 with areaStart 0, becomes 0.
    return std::max(start, areaStart);
}

// The editor's default place centres it in the work area, whatever size was stored.
std::int32_t centred(std::int32_t areaStart, std::int32_t areaSize, std::int32_t size)
{
    // Example: area 0..1920 with an 800-wide editor gives 560; an editor larger than the area gets
    // an offset before areaStart.
    return static_cast<std::int32_t>(areaStart + (std::int64_t{areaSize} - size) / 2);
}

bool isDirectory(const std::string& path)
{
    std::error_code ec;
    // The error_code form does not throw: any error counts as not a directory.
    return std::filesystem::is_directory(path, ec);
}

} // namespace

// Only references are held, so all four objects must outlive this Configuration.
Configuration::Configuration(Settings& settings, NoteList& notes, LanguageTables& language,
                             AutoStart& autoStart)
    : m_settings(settings), m_notes(notes), m_language(language), m_autoStart(autoStart)
{
}

int Configuration::read(PanelPlace& panel)
{
    // The config file's read error is not checked; whatever bytes came back are parsed.
    const FileReadResult config = readFileBytes(m_settings.configFile);
    const FileReadResult defaultNote = readFileBytes(m_settings.defaultNoteFile, NoteRecord::recordSize);
    // On a failed read the default-note bytes are empty, which readDefaultNote ignores, so the
    // current default note is kept.
    return readFrom(config.bytes, defaultNote.error == 0 ? defaultNote.bytes : std::vector<std::uint8_t>(),
                    panel);
}

int Configuration::readFrom(std::span<const std::uint8_t> configBytes,
                            std::span<const std::uint8_t> defaultNoteBytes, PanelPlace& panel)
{
    const IniFile ini = IniFile::parse(configBytes);
    // Fallbacks come from a fresh Settings built on the same folders and screens, so they are
    // built-in values rather than ones read earlier.
    const Settings defaults(m_settings.exeDir, m_settings.dataDir, m_settings.screen, m_settings.workAreas);
    const int cp = m_settings.ansiCodePage;

    m_settings.skinFile = readText(ini, "Skins", "FileName", "", cp);
    m_settings.randomSkin = ini.readFlag("Skins", "Random Color", false);
    m_settings.skinDir = readText(ini, "Skins", "Dir", m_settings.defaultSkinDir, cp);
    m_settings.skinWarning = ini.readFlag("Skins", "Warning", true);
    // The skin folder ends with its separator: files are named by appending to it.
    if (!m_settings.skinDir.empty() && m_settings.skinDir.back() != '/') {
        m_settings.skinDir += '/';
    }
    // Applies to an empty folder name too: a missing folder is replaced by the default one, which
    // is created if possible; a failure to create it is ignored.
    if (!isDirectory(m_settings.skinDir)) {
        m_settings.skinDir = m_settings.defaultSkinDir;
        std::error_code ec;
        std::filesystem::create_directories(m_settings.skinDir, ec);
    }

    readFont(ini, "Header Font", m_settings.headerFont, defaults.headerFont, cp);
    readFont(ini, "Text Font", m_settings.textFont, defaults.textFont, cp);

    m_settings.remindInterval = readRemindInterval(ini, defaults.remindInterval);
    m_settings.autoRun = ini.readFlag("General", "Use AutoRun", defaults.autoRun);
    // The system entry is brought into line with the flag on every read.
    m_autoStart.apply(m_settings.autoRun);
    m_settings.trayOnStartup = ini.readFlag("General", "Tray on startup", defaults.trayOnStartup);
    m_settings.warnOnDelete = ini.readFlag("General", "Warning", defaults.warnOnDelete);

    // defaultSounds holds the remind, late, default and VIP sounds at indices 0 to 3.
    m_settings.soundRemind =
        readText(ini, "Sound shemes", "Remind messages", m_settings.defaultSounds[0], cp);
    m_settings.soundLate = readText(ini, "Sound shemes", "Late messages", m_settings.defaultSounds[1], cp);
    m_settings.soundDefault = readText(ini, "Sound shemes", "Default", m_settings.defaultSounds[2], cp);
    m_settings.soundVip = readText(ini, "Sound shemes", "VIP", m_settings.defaultSounds[3], cp);

    const ScreenRect area = m_settings.workArea;
    // The caller must set panel.width and panel.height first. The default sits 4 pixels in from
    // the work area's bottom-right corner, e.g. area 1920x1040 with panel 100x50 gives 1816, 986.
    panel.left = ini.readInt("Others", "Panel X", area.left + area.width - panel.width - 4);
    panel.top = ini.readInt("Others", "Panel Y", area.top + area.height - panel.height - 4);
    // The monitor is picked from the stored place, then each axis is pulled inside that monitor's
    // work area.
    const ScreenRect& panelArea =
        workAreaOf({panel.left, panel.top, panel.width, panel.height}, m_settings.workAreas);
    panel.left = placeInside(panel.left, panel.width, panelArea.left, panelArea.width);
    panel.top = placeInside(panel.top, panel.height, panelArea.top, panelArea.height);
    m_settings.optionsTab = ini.readInt("Others", "Options Tab", defaults.optionsTab);
    // Custom colours fall back to colour scheme 0.
    const ColorScheme scheme0 = defaults.colorScheme(0);
    m_settings.customHeader = readColor(ini, "Others", "CustomColor Head", scheme0.header);
    m_settings.customText = readColor(ini, "Others", "CustomColor Text", scheme0.text);
    m_settings.customBack = readColor(ini, "Others", "CustomColor Backgr", scheme0.back);

    // Only the low byte is kept, e.g. 300 becomes 44.
    m_settings.minAlpha =
        static_cast<std::uint8_t>(ini.readInt("Alpha", "MinAValue", defaults.minAlpha) & 0xFF);
    m_settings.maxAlpha =
        static_cast<std::uint8_t>(ini.readInt("Alpha", "MaxAValue", defaults.maxAlpha) & 0xFF);
    m_settings.useAlpha = ini.readFlag("Alpha", "UseAlpha", defaults.useAlpha);
    m_settings.fadeSpeed = ini.readFloat("Alpha", "Speed", defaults.fadeSpeed);
    // This runs only after all four alpha values have been read.
    m_settings.updateAlpha();

    m_settings.classicShowAll = ini.readFlag("Others", "Classic Show All", false);
    m_settings.classicScheduled = ini.readFlag("Others", "Classic Scheduled", false);
    m_settings.classicHideAll = ini.readFlag("Others", "Classic Hide All", false);

    auto readHotKey = [&](const char* key, Settings::HotKey which) {
        // Hot keys fall back to the static defaults table, not to the fresh defaults object.
        m_settings.hotKeys[which] = ini.readInt("HOTKEYS", key, Settings::defaultHotKeys[which]);
    };
    readHotKey("Quick note", Settings::HotQuickNote);
    readHotKey("New note", Settings::HotNewNote);
    readHotKey("Editor", Settings::HotEditor);
    readHotKey("Options", Settings::HotOptions);
    readHotKey("Clipboard note", Settings::HotClipboardNote);

    m_settings.maxTextLen = ini.readInt("Others", "MaxTextLen", defaults.maxTextLen);
    m_settings.editableClipboard = ini.readFlag("Others", "Editable Clipboard", defaults.editableClipboard);

    m_settings.dbWidth = ini.readInt("Editor", "Width", defaults.dbWidth);
    m_settings.dbHeight = ini.readInt("Editor", "Height", defaults.dbHeight);
    // Left and Top default to centring with the width and height just read, so those reads must
    // come first.
    m_settings.dbLeft = ini.readInt("Editor", "Left", centred(area.left, area.width, m_settings.dbWidth));
    m_settings.dbTop = ini.readInt("Editor", "Top", centred(area.top, area.height, m_settings.dbHeight));
    // Column keys are C0, C1 and so on, one for each entry of dbColumns.
    for (std::size_t i = 0; i < m_settings.dbColumns.size(); ++i) {
        m_settings.dbColumns[i] = ini.readInt("Editor", "C" + std::to_string(i), defaults.dbColumns[i]);
    }

    readFont(ini, "Printer", m_settings.printFont, defaults.printFont, cp);
    // readFont sets neither charset nor colour, so they are read separately.
    m_settings.printFont.charset = ini.readInt("Printer", "Charset", defaults.printFont.charset);
    m_settings.printFont.color = readColor(ini, "Printer", "Color", defaults.printFont.color);
    m_settings.useSignature = ini.readFlag("Printer", "Use Signature", defaults.useSignature);
    // The signature is stored as hex bytes; when it is empty, the language tables' program title
    // is used, converted from their code page.
    const std::string sign = ini.readHexBytes("Printer", "Sign");
    m_settings.signature = sign.empty()
                               ? toUtf8(m_language.captions(Caption::ProgramTitle), m_language.codePage())
                               : settingTextFromFile(sign, cp);

    readDefaultNote(defaultNoteBytes);

    m_settings.randomColor = ini.readFlag("Notes", "Random Color", defaults.randomColor);
    m_settings.randomPosition = ini.readFlag("Notes", "Random Position", defaults.randomPosition);

    // The name is read raw rather than as text, as write stores it, and languageName maps a UTF-8
    // spelling back to the table's bytes.
    m_language.selectLanguage(languageName(ini.readString("General", "Language", "English")));
    return 0;
}

void Configuration::readDefaultNote(std::span<const std::uint8_t> bytes)
{
    // Any size other than exactly one record, including an empty span, leaves the current default
    // note untouched.
    if (bytes.size() != NoteRecord::recordSize) {
        return;
    }
    m_defaultRecord = NoteRecord::readFrom(bytes.first<NoteRecord::recordSize>());
    m_defaultRecord.terminateTexts();
    // Only the template is kept: a countdown, a list position or a parked place belong to a
    // sticker, and would reach every new note.
    m_defaultRecord.id = 0;
    m_defaultRecord.laterTicks = -1;
    m_defaultRecord.tucked = 0;
    // The working copy in the note list is what new notes are built from; m_defaultRecord keeps
    // the raw record for writing.
    m_defaultRecord.loadInto(m_notes.defaultNote);
}

std::array<std::uint8_t, NoteRecord::recordSize> Configuration::defaultNoteBytes() const
{
    // Starting from the record as read keeps the bytes the working form does not hold (those after
    // each text's end, the padding) for every field that did not change.
    NoteRecord record = m_defaultRecord;
    // The working form's fields overwrite the record, while untouched bytes keep their read
    // values.
    record.store(m_notes.defaultNote);
    std::array<std::uint8_t, NoteRecord::recordSize> bytes{};
    record.writeTo(bytes);
    return bytes;
}

void Configuration::writeDefaultNote()
{
    // This writes the default note's own file, separate from the configuration file.
    saveFileSafely(m_settings.defaultNoteFile, defaultNoteBytes());
}

int Configuration::write(const PanelPlace& panel)
{
    // Keys are written into the stored file's contents rather than into an empty file.
    IniFile ini = IniFile::load(m_settings.configFile);
    const int cp = m_settings.ansiCodePage;

    writeFont(ini, "Header Font", m_settings.headerFont, cp);
    writeFont(ini, "Text Font", m_settings.textFont, cp);
    ini.writeInt("General", "Remind Interval", m_settings.remindInterval);
    ini.writeFlag("General", "Use AutoRun", m_settings.autoRun);
    ini.writeFlag("General", "Tray on startup", m_settings.trayOnStartup);
    ini.writeFlag("General", "Warning", m_settings.warnOnDelete);
    writeText(ini, "Sound shemes", "Remind messages", m_settings.soundRemind, cp);
    writeText(ini, "Sound shemes", "Late messages", m_settings.soundLate, cp);
    writeText(ini, "Sound shemes", "Default", m_settings.soundDefault, cp);
    writeText(ini, "Sound shemes", "VIP", m_settings.soundVip, cp);
    ini.writeInt("Others", "Panel X", panel.left);
    ini.writeInt("Others", "Panel Y", panel.top);
    ini.writeInt("Others", "Options Tab", m_settings.optionsTab);
    writeColor(ini, "Others", "CustomColor Head", m_settings.customHeader);
    writeColor(ini, "Others", "CustomColor Text", m_settings.customText);
    writeColor(ini, "Others", "CustomColor Backgr", m_settings.customBack);
    ini.writeInt("Alpha", "MinAValue", m_settings.minAlpha);
    ini.writeInt("Alpha", "MaxAValue", m_settings.maxAlpha);
    ini.writeFlag("Alpha", "UseAlpha", m_settings.useAlpha);
    ini.writeFloat("Alpha", "Speed", m_settings.fadeSpeed, m_settings.decimalSeparator);
    ini.writeFlag("Others", "Classic Show All", m_settings.classicShowAll);
    ini.writeFlag("Others", "Classic Scheduled", m_settings.classicScheduled);
    ini.writeFlag("Others", "Classic Hide All", m_settings.classicHideAll);
    ini.writeInt("HOTKEYS", "Quick note", m_settings.hotKeys[Settings::HotQuickNote]);
    ini.writeInt("HOTKEYS", "New note", m_settings.hotKeys[Settings::HotNewNote]);
    ini.writeInt("HOTKEYS", "Editor", m_settings.hotKeys[Settings::HotEditor]);
    ini.writeInt("HOTKEYS", "Options", m_settings.hotKeys[Settings::HotOptions]);
    // The language name is written raw, matching the readString in readFrom.
    ini.writeString("General", "Language", m_language.name);

    // The default-note file is saved before the configuration file.
    writeDefaultNote();

    ini.writeFlag("Notes", "Random Color", m_settings.randomColor);
    ini.writeFlag("Notes", "Random Position", m_settings.randomPosition);
    // This shares the skin keys with the standalone writeSkinKeys, so both writers store them the
    // same way.
    writeSkinKeys(ini);
    ini.writeInt("HOTKEYS", "Clipboard note", m_settings.hotKeys[Settings::HotClipboardNote]);
    ini.writeInt("Others", "MaxTextLen", m_settings.maxTextLen);
    ini.writeFlag("Others", "Editable Clipboard", m_settings.editableClipboard);
    ini.writeInt("Editor", "Width", m_settings.dbWidth);
    ini.writeInt("Editor", "Height", m_settings.dbHeight);
    ini.writeInt("Editor", "Left", m_settings.dbLeft);
    ini.writeInt("Editor", "Top", m_settings.dbTop);
    for (std::size_t i = 0; i < m_settings.dbColumns.size(); ++i) {
        ini.writeInt("Editor", "C" + std::to_string(i), m_settings.dbColumns[i]);
    }
    ini.writeFlag("Printer", "Use Signature", m_settings.useSignature);
    // The hex form matches readHexBytes in readFrom.
    ini.writeHexBytes("Printer", "Sign", settingTextForFile(m_settings.signature, cp));
    // The print font is written key by key rather than through writeFont, adding Charset and Color
    // under the same key names readFont reads.
    writeText(ini, "Printer", "Name", m_settings.printFont.name, cp);
    ini.writeFlag("Printer", "Bold flag", m_settings.printFont.bold);
    ini.writeFlag("Printer", "Italic flag", m_settings.printFont.italic);
    ini.writeFlag("Printer", "Strike flag", m_settings.printFont.strikeOut);
    ini.writeFlag("Printer", "Undeline flag", m_settings.printFont.underline);
    ini.writeInt("Printer", "Size", m_settings.printFont.size);
    ini.writeInt("Printer", "Charset", m_settings.printFont.charset);
    writeColor(ini, "Printer", "Color", m_settings.printFont.color);

    ini.save(m_settings.configFile);
    // Always returns 0, whatever the save did.
    return 0;
}

void Configuration::writeSkinKeys(IniFile& ini) const
{
    // Folder and file names go through the code-page text rule, like the other text values.
    writeText(ini, "Skins", "FileName", m_settings.skinFile, m_settings.ansiCodePage);
    ini.writeFlag("Skins", "Random Color", m_settings.randomSkin);
    writeText(ini, "Skins", "Dir", m_settings.skinDir, m_settings.ansiCodePage);
    ini.writeFlag("Skins", "Warning", m_settings.skinWarning);
}

int Configuration::writeSkinKeys()
{
    // Load, update and save, so only the four skin keys change in the stored file.
    IniFile ini = IniFile::load(m_settings.configFile);
    writeSkinKeys(ini);
    ini.save(m_settings.configFile);
    return 0;
}
