#include "settings/Configuration.h"

#include "io/FileRead.h"
#include "io/SafeSave.h"
#include "model/File_Note.h"
#include "model/TNote.h"
#include "settings/AutoStart.h"
#include "settings/IniFile.h"
#include "settings/MLanguage.h"
#include "settings/MVARS.h"

#include <filesystem>

namespace {

void readFont(const IniFile& ini, const char* section, FontDescription& font, const FontDescription& fallback)
{
    font.name = ini.readString(section, "Name", fallback.name);
    font.bold = ini.readFlag(section, "Bold flag", false);
    font.italic = ini.readFlag(section, "Italic flag", false);
    font.strikeOut = ini.readFlag(section, "Strike flag", false);
    font.underline = ini.readFlag(section, "Undeline flag", false);
    font.size = ini.readInt(section, "Size", fallback.size);
}

void writeFont(IniFile& ini, const char* section, const FontDescription& font)
{
    ini.writeString(section, "Name", font.name);
    ini.writeFlag(section, "Bold flag", font.bold);
    ini.writeFlag(section, "Italic flag", font.italic);
    ini.writeFlag(section, "Strike flag", font.strikeOut);
    ini.writeFlag(section, "Undeline flag", font.underline);
    ini.writeInt(section, "Size", font.size);
}

bool isDirectory(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

} // namespace

Configuration::Configuration(MVARS& mv, TNote& notes, MLanguage& language, AutoStart& autoStart)
    : MV(mv), N(notes), ML(language), m_autoStart(autoStart)
{
}

int Configuration::read(PanelPlace& panel)
{
    const IniFile ini = IniFile::load(MV.configFile);
    const MVARS defaults(MV.exeDir, MV.dataDir, MV.screen, MV.workArea);

    MV.skinFile = ini.readString("Skins", "FileName", "");
    MV.randomSkin = ini.readFlag("Skins", "Random Color", false);
    MV.skinDir = ini.readString("Skins", "Dir", MV.defaultSkinDir);
    MV.skinWarning = ini.readFlag("Skins", "Warning", true);
    if (!isDirectory(MV.skinDir)) {
        MV.skinDir = MV.defaultSkinDir;
        std::error_code ec;
        std::filesystem::create_directories(MV.skinDir, ec);
    }

    readFont(ini, "Header Font", MV.headerFont, defaults.headerFont);
    readFont(ini, "Text Font", MV.textFont, defaults.textFont);

    MV.remindInterval = ini.readInt("General", "Remind Interval", defaults.remindInterval);
    MV.autoRun = ini.readFlag("General", "Use AutoRun", defaults.autoRun);
    m_autoStart.apply(MV.autoRun);
    MV.trayOnStartup = ini.readFlag("General", "Tray on startup", defaults.trayOnStartup);
    MV.warnOnDelete = ini.readFlag("General", "Warning", defaults.warnOnDelete);

    MV.soundRemind = ini.readString("Sound shemes", "Remind messages", MV.defaultSounds[0]);
    MV.soundLate = ini.readString("Sound shemes", "Late messages", MV.defaultSounds[1]);
    MV.soundDefault = ini.readString("Sound shemes", "Default", MV.defaultSounds[2]);
    MV.soundVip = ini.readString("Sound shemes", "VIP", MV.defaultSounds[3]);

    const AreaSize area = MV.workArea;
    panel.left = ini.readInt("Others", "Panel X", area.width - panel.width - 4);
    panel.top = ini.readInt("Others", "Panel Y", area.height - panel.height - 4);
    if (panel.left + panel.width > area.width) {
        panel.left = area.width - panel.width - 4;
    }
    if (panel.top + panel.height > area.height) {
        panel.top = area.height - panel.height - 4;
    }
    MV.optionsTab = ini.readInt("Others", "Options Tab", defaults.optionsTab);
    const ColorScheme scheme0 = defaults.colorScheme(0);
    MV.customHeader = static_cast<std::uint32_t>(
        ini.readInt("Others", "CustomColor Head", static_cast<std::int32_t>(scheme0.header)));
    MV.customText = static_cast<std::uint32_t>(
        ini.readInt("Others", "CustomColor Text", static_cast<std::int32_t>(scheme0.text)));
    MV.customBack = static_cast<std::uint32_t>(
        ini.readInt("Others", "CustomColor Backgr", static_cast<std::int32_t>(scheme0.back)));

    MV.minAlpha = static_cast<std::uint8_t>(ini.readInt("Alpha", "MinAValue", defaults.minAlpha) & 0xFF);
    MV.maxAlpha = static_cast<std::uint8_t>(ini.readInt("Alpha", "MaxAValue", defaults.maxAlpha) & 0xFF);
    MV.useAlpha = ini.readFlag("Alpha", "UseAlpha", defaults.useAlpha);
    MV.fadeSpeed = ini.readFloat("Alpha", "Speed", defaults.fadeSpeed);
    MV.updateAlpha();

    MV.classicShowAll = ini.readFlag("Others", "Classic Show All", false);
    MV.classicScheduled = ini.readFlag("Others", "Classic Scheduled", false);
    MV.classicHideAll = ini.readFlag("Others", "Classic Hide All", false);

    auto readHotKey = [&](const char* key, MVARS::HotKey which) {
        MV.hotKeys[which] = ini.readInt("HOTKEYS", key, MVARS::defaultHotKeys[which]);
    };
    readHotKey("Quick note", MVARS::HotQuickNote);
    readHotKey("New note", MVARS::HotNewNote);
    readHotKey("Editor", MVARS::HotEditor);
    readHotKey("Options", MVARS::HotOptions);
    readHotKey("Clipboard note", MVARS::HotClipboardNote);

    MV.maxTextLen = ini.readInt("Others", "MaxTextLen", defaults.maxTextLen);
    MV.editableClipboard = ini.readFlag("Others", "Editable Clipboard", defaults.editableClipboard);

    MV.dbWidth = ini.readInt("Editor", "Width", defaults.dbWidth);
    MV.dbHeight = ini.readInt("Editor", "Height", defaults.dbHeight);
    MV.dbLeft = ini.readInt("Editor", "Left", (area.width - MV.dbWidth) / 2);
    MV.dbTop = ini.readInt("Editor", "Top", (area.height - MV.dbHeight) / 2);
    for (std::size_t i = 0; i < MV.dbColumns.size(); ++i) {
        MV.dbColumns[i] = ini.readInt("Editor", "C" + std::to_string(i), defaults.dbColumns[i]);
    }

    readFont(ini, "Printer", MV.printFont, defaults.printFont);
    MV.printFont.charset = ini.readInt("Printer", "Charset", defaults.printFont.charset);
    MV.printFont.color = static_cast<std::uint32_t>(
        ini.readInt("Printer", "Color", static_cast<std::int32_t>(defaults.printFont.color)));
    MV.useSignature = ini.readFlag("Printer", "Use Signature", defaults.useSignature);
    const std::string sign = ini.readHexBytes("Printer", "Sign");
    MV.signature = sign.empty() ? ML.captions(0) : sign;

    readDefaultNote();

    MV.randomColor = ini.readFlag("Notes", "Random Color", defaults.randomColor);
    MV.randomPosition = ini.readFlag("Notes", "Random Position", defaults.randomPosition);

    ML.selectLanguage(ini.readString("General", "Language", "English"));
    return 0;
}

void Configuration::readDefaultNote()
{
    const FileReadResult file = readFileBytes(MV.defaultNoteFile, File_Note::recordSize);
    if (file.error != 0 || file.bytes.size() != File_Note::recordSize) {
        return;
    }
    File_Note record = File_Note::readFrom(std::span<const std::uint8_t, File_Note::recordSize>(file.bytes));
    record.terminateTexts();
    record.loadInto(N.defaultNote);
}

void Configuration::writeDefaultNote()
{
    File_Note record;
    record.clear();
    record.store(N.defaultNote);
    std::array<std::uint8_t, File_Note::recordSize> bytes{};
    record.writeTo(bytes);
    saveFileSafely(MV.defaultNoteFile, bytes);
}

int Configuration::write(const PanelPlace& panel)
{
    IniFile ini = IniFile::load(MV.configFile);

    writeFont(ini, "Header Font", MV.headerFont);
    writeFont(ini, "Text Font", MV.textFont);
    ini.writeInt("General", "Remind Interval", MV.remindInterval);
    ini.writeFlag("General", "Use AutoRun", MV.autoRun);
    ini.writeFlag("General", "Tray on startup", MV.trayOnStartup);
    ini.writeFlag("General", "Warning", MV.warnOnDelete);
    ini.writeString("Sound shemes", "Remind messages", MV.soundRemind);
    ini.writeString("Sound shemes", "Late messages", MV.soundLate);
    ini.writeString("Sound shemes", "Default", MV.soundDefault);
    ini.writeString("Sound shemes", "VIP", MV.soundVip);
    ini.writeInt("Others", "Panel X", panel.left);
    ini.writeInt("Others", "Panel Y", panel.top);
    ini.writeInt("Others", "Options Tab", MV.optionsTab);
    ini.writeInt("Others", "CustomColor Head", MV.customHeader);
    ini.writeInt("Others", "CustomColor Text", MV.customText);
    ini.writeInt("Others", "CustomColor Backgr", MV.customBack);
    ini.writeInt("Alpha", "MinAValue", MV.minAlpha);
    ini.writeInt("Alpha", "MaxAValue", MV.maxAlpha);
    ini.writeFlag("Alpha", "UseAlpha", MV.useAlpha);
    ini.writeFloat("Alpha", "Speed", MV.fadeSpeed, MV.decimalSeparator);
    ini.writeFlag("Others", "Classic Show All", MV.classicShowAll);
    ini.writeFlag("Others", "Classic Scheduled", MV.classicScheduled);
    ini.writeFlag("Others", "Classic Hide All", MV.classicHideAll);
    ini.writeInt("HOTKEYS", "Quick note", MV.hotKeys[MVARS::HotQuickNote]);
    ini.writeInt("HOTKEYS", "New note", MV.hotKeys[MVARS::HotNewNote]);
    ini.writeInt("HOTKEYS", "Editor", MV.hotKeys[MVARS::HotEditor]);
    ini.writeInt("HOTKEYS", "Options", MV.hotKeys[MVARS::HotOptions]);
    ini.writeString("General", "Language", ML.name);

    writeDefaultNote();

    ini.writeFlag("Notes", "Random Color", MV.randomColor);
    ini.writeFlag("Notes", "Random Position", MV.randomPosition);
    writeSkinKeys(ini);
    ini.writeInt("HOTKEYS", "Clipboard note", MV.hotKeys[MVARS::HotClipboardNote]);
    ini.writeInt("Others", "MaxTextLen", MV.maxTextLen);
    ini.writeFlag("Others", "Editable Clipboard", MV.editableClipboard);
    ini.writeInt("Editor", "Width", MV.dbWidth);
    ini.writeInt("Editor", "Height", MV.dbHeight);
    ini.writeInt("Editor", "Left", MV.dbLeft);
    ini.writeInt("Editor", "Top", MV.dbTop);
    for (std::size_t i = 0; i < MV.dbColumns.size(); ++i) {
        ini.writeInt("Editor", "C" + std::to_string(i), MV.dbColumns[i]);
    }
    ini.writeFlag("Printer", "Use Signature", MV.useSignature);
    ini.writeHexBytes("Printer", "Sign", MV.signature);
    ini.writeString("Printer", "Name", MV.printFont.name);
    ini.writeFlag("Printer", "Bold flag", MV.printFont.bold);
    ini.writeFlag("Printer", "Italic flag", MV.printFont.italic);
    ini.writeFlag("Printer", "Strike flag", MV.printFont.strikeOut);
    ini.writeFlag("Printer", "Undeline flag", MV.printFont.underline);
    ini.writeInt("Printer", "Size", MV.printFont.size);
    ini.writeInt("Printer", "Charset", MV.printFont.charset);
    ini.writeInt("Printer", "Color", MV.printFont.color);

    ini.save(MV.configFile);
    return 0;
}

void Configuration::writeSkinKeys(IniFile& ini) const
{
    ini.writeString("Skins", "FileName", MV.skinFile);
    ini.writeFlag("Skins", "Random Color", MV.randomSkin);
    ini.writeString("Skins", "Dir", MV.skinDir);
    ini.writeFlag("Skins", "Warning", MV.skinWarning);
}

int Configuration::writeSkinKeys()
{
    IniFile ini = IniFile::load(MV.configFile);
    writeSkinKeys(ini);
    ini.save(MV.configFile);
    return 0;
}
