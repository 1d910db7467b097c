// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Settings.h"

#include <algorithm>

// Row k is scheme k for k below customScheme, each as background, header and text colour, the
// order colorScheme builds the custom one in.
const std::array<ColorScheme, Settings::schemeCount - 1> Settings::builtInSchemes{{
    {13171450, 14566725, 9837339}, // Yellow
    {16768185, 13583632, 0},       // Blue
    {14089947, 437276, 14087},     // Green
    {15002108, 730107, 128},       // Red
    {13823743, 33023, 16253},      // Orange
    {16777215, 0, 6579300},        // White
    {16576216, 14847762, 9591820}, // Sky-blue
    {16042712, 16210289, 7350136}, // Violet
}};

// Members are initialised in declaration order, so configFile and the other paths rely on dataDir
// and exeDir coming first, and workArea on workAreas; an empty workAreas becomes one rectangle
// covering the whole screen, so front() always has an element.
Settings::Settings(std::string exeDirArg, std::string dataDirArg, AreaSize screenArg,
                   std::vector<ScreenRect> workAreasArg)
    : exeDir(std::move(exeDirArg)), dataDir(std::move(dataDirArg)), configFile(dataDir + "notes.cfg"),
      notesFile(dataDir + "notes.lst"), defaultNoteFile(dataDir + "dnote.dat"), langDir(exeDir + "Lang/"),
      helpFile(exeDir + "help/index.html"), screen(screenArg),
      workAreas(workAreasArg.empty() ? std::vector<ScreenRect>{{0, 0, screenArg.width, screenArg.height}}
                                     : std::move(workAreasArg)),
      workArea(workAreas.front())
{
    // Custom colours start as the first scheme, so schemeOf on untouched settings gives 0.
    const ColorScheme& first = builtInSchemes[0];
    customBack = first.back;
    customHeader = first.header;
    customText = first.text;

    headerFont = FontDescription{"Comic Sans MS", 12, false, false, false, false, first.header, charset};
    textFont = FontDescription{"Comic Sans MS", 10, false, false, false, false, first.text, charset};

    defaultSounds = {exeDir + "Sound/Later.wav", exeDir + "Sound/Late.wav", exeDir + "Sound/user.wav",
                     exeDir + "Sound/VIP.wav"};
    soundRemind = defaultSounds[0];
    soundLate = defaultSounds[1];
    soundDefault = defaultSounds[2];
    soundVip = defaultSounds[3];

    // Widened before multiplying, so width times height cannot overflow int.
    screenArea = static_cast<std::int64_t>(screen.width) * screen.height;
    updateAlpha();

    // Centres the notes window in the primary work area: 1920×1040 at 0,0 gives dbLeft 760 and
    // dbTop 370.
    dbLeft = workArea.left + (workArea.width - dbWidth) / 2;
    dbTop = workArea.top + (workArea.height - dbHeight) / 2;
    printFont = FontDescription{"Courier New", 10, false, false, false, false, 0, charset};

    // Skins the user imports go where the user's files go; the program's own stay in exeDir.
    defaultSkinDir = dataDir + "Skins/Main/";
    skinDir = defaultSkinDir;
    shippedSkinDir = exeDir + "Skins/Main/";
}

ColorScheme Settings::colorScheme(int k) const
{
    if (k == customScheme) {
        return {customBack, customHeader, customText};
    }
    // Indices outside 0–8 are clamped to the built-in range: -1 gives scheme 0, 9 gives scheme 7.
    return builtInSchemes[static_cast<std::size_t>(std::clamp(k, 0, customScheme - 1))];
}

void Settings::updateAlpha()
{
    alphaRange = static_cast<int>(maxAlpha) - static_cast<int>(minAlpha);
    // With the defaults 100 and 255 the range is 155 and the step 1.55; a range under 100 keeps
    // the step at 1.
    alphaStep = std::max(0.01 * alphaRange, 1.0);
}

int Settings::schemeOf(const ColorScheme& colors) const
{
    // Only the built-in schemes are compared, and the first match wins.
    for (int k = 0; k < customScheme; ++k) {
        if (colorScheme(k) == colors) {
            return k;
        }
    }
    return customScheme;
}
