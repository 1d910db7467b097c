// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/AreaSize.h"
#include "layout/ScreenRect.h"
#include "model/ColorScheme.h"
#include "model/FontDescription.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The one settings object: stored settings with their defaults, built-in colour schemes and
// constants, and values worked out at start-up. Run-time state lives with the program.
class Settings
{
public:
    // `exeDir` holds the resources (language files, sounds, skins, help), `dataDir` the user's
    // files; both end in '/'. `screen` (the primary screen's size) and `workAreas` (each
    // monitor's, the primary's first) give the screen-dependent defaults.
    Settings(std::string exeDir, std::string dataDir, AreaSize screen, std::vector<ScreenRect> workAreas);

    static constexpr int schemeCount = 9;
    static constexpr int customScheme = 8;
    static constexpr int charset = 1;
    static constexpr std::array<int, 3> sizeDivisors{5, 4, 3};
    static constexpr int minCustomWidth = 240;
    static constexpr int minCustomHeight = 150;
    static constexpr int tickMs = 1000;
    static constexpr int dueTolerance = 1;
    static constexpr int fadeDelayTicks = 3;

    // Hot key values: virtual-key code x 65536 + modifiers (1 Alt, 2 Ctrl, 4 Shift, 8 Win), in the
    // order new note, editor, options, quick note, clipboard note.
    enum HotKey
    {
        HotNewNote,
        HotEditor,
        HotOptions,
        HotQuickNote,
        HotClipboardNote,
        HotKeyCount
    };
    static constexpr std::array<std::int32_t, HotKeyCount> defaultHotKeys{
        121 * 65536 + 2, 122 * 65536 + 4, 122 * 65536 + 2, 121 * 65536 + 0, 86 * 65536 + 6};

    // Scheme k of the nine; scheme 8 ("Other") is the user's custom colours.
    ColorScheme colorScheme(int k) const;
    // The first built-in scheme with exactly these colours, or customScheme when none has them.
    int schemeOf(const ColorScheme& colors) const;
    // Works out alphaRange and alphaStep from minAlpha and maxAlpha.
    void updateAlpha();

    // Paths and web addresses.
    const std::string exeDir;
    const std::string dataDir;
    const std::string configFile;
    const std::string notesFile;
    const std::string defaultNoteFile;
    const std::string langDir;
    const std::string helpFile;
    const std::string homePage = "https://memvara-lite.example.org/";
    const std::string supportPage = "https://memvara-lite.example.org/support/";
    const std::string helpPage = "https://memvara-lite.example.org/help/";
    const std::string skinsPage = "https://memvara-lite.example.org/skins/";
    const AreaSize screen;
    // The monitors' work areas at start-up, never empty; the primary's first, also as workArea.
    const std::vector<ScreenRect> workAreas;
    const ScreenRect workArea;

    // Stored settings.
    FontDescription headerFont;
    FontDescription textFont;
    std::int32_t remindInterval = 900000;
    bool autoRun = true;
    bool trayOnStartup = false;
    bool warnOnDelete = true;
    std::string soundRemind;
    std::string soundLate;
    std::string soundDefault;
    std::string soundVip;
    std::int32_t optionsTab = 0;
    std::uint32_t customBack = 0;
    std::uint32_t customHeader = 0;
    std::uint32_t customText = 0;
    bool useAlpha = true;
    std::uint8_t minAlpha = 100;
    std::uint8_t maxAlpha = 255;
    float fadeSpeed = 2.0f;
    bool classicShowAll = false;
    bool classicScheduled = false;
    bool classicHideAll = false;
    std::array<std::int32_t, HotKeyCount> hotKeys = defaultHotKeys;
    std::int32_t maxTextLen = 36;
    bool editableClipboard = false;
    static constexpr std::int32_t defaultDbWidth = 400;
    static constexpr std::int32_t defaultDbHeight = 300;
    std::int32_t dbWidth = defaultDbWidth;
    std::int32_t dbHeight = defaultDbHeight;
    std::int32_t dbLeft = 0;
    std::int32_t dbTop = 0;
    static constexpr std::array<std::int32_t, 4> defaultDbColumns{30, 100, 100, 70};
    std::array<std::int32_t, 4> dbColumns = defaultDbColumns;
    FontDescription printFont;
    bool useSignature = true;
    std::string signature = "Printed with Memvara Lite - https://memvara-lite.example.org/";
    bool randomColor = true;
    bool randomPosition = false;
    std::string skinFile;
    bool randomSkin = false;
    std::string skinDir;
    bool skinWarning = true;

    // Built-in tables and derived values.
    std::array<std::string, 4> defaultSounds; // remind, late, default, VIP
    std::string defaultSkinDir; // the user's skin directory unless notes.cfg names another
    std::string shippedSkinDir; // the skins that come with the program, always listed
    std::int64_t screenArea = 0;
    int alphaRange = 0;
    double alphaStep = 1.0;
    // Decimal separator of the user's locale, for the floats of the configuration file.
    char decimalSeparator = '.';
    // The ANSI code page of the user's locale: what stored texts are in unless marked UTF-8.
    int ansiCodePage = 1252;

    // Whether windows can be made partly transparent on this display.
    bool alphaAvailable = false;

private:
    static const std::array<ColorScheme, schemeCount - 1> builtInSchemes;
};
