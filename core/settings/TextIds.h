// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

// Indices of the language-table entries the program reads, by table (LanguageTables::dialogs,
// captions and texts). The indices are fixed by the language files' layout; each name says what the
// entry's text is. Runs of entries ("First...") are read as first + offset.

namespace Dialog {
// Indices into LanguageTables::dialogs; gaps such as 11–13 are entries not named here.
inline constexpr int SaveNoteText = 2;
inline constexpr int SkinExported = 3;
inline constexpr int SkinImported = 4;
inline constexpr int SkinNotExported = 5;
inline constexpr int SkinNotImported = 6;
// A dialog text, apart from the find captions at 28–32 of the captions table.
inline constexpr int FindFinished = 7;
inline constexpr int ConfirmDeleteSkin = 8;
inline constexpr int SkinDeleted = 9;
inline constexpr int OperationFailed = 10;
inline constexpr int NotesFileDamaged = 14;
inline constexpr int DateModified = 17;
inline constexpr int ConfirmDeleteSticker = 27;
// The four status entries 34–37 are consecutive but are named one by one rather than read as first
// + offset.
inline constexpr int StatusEditing = 34;
inline constexpr int StatusDesktop = 35;
inline constexpr int StatusShowLater = 36;
inline constexpr int StatusOk = 37;
inline constexpr int StickerIsOnDesktop = 38;
inline constexpr int WriteErrorClosing = 39;
inline constexpr int AddNewNoteTitle = 41;
inline constexpr int EditNoteTitle = 42;
inline constexpr int AlarmNeverShown = 43;
inline constexpr int AlarmCorrect = 44;
inline constexpr int QuickAlarmSettings = 47;
// The last single entry before the tip run, which with nine tips covers 54 to 62.
inline constexpr int DefaultNoteTitle = 49;
// The nine tips of the About page, "Title. Body" each.
inline constexpr int FirstTip = 54;
} // namespace Dialog

namespace Caption {
// Indices into LanguageTables::captions, a separate table, so the same number here and in Dialog
// or Hint names different texts.
inline constexpr int ProgramTitle = 0;
// The general OK caption; the note editor has its own at EditorOk, 147.
inline constexpr int Ok = 6;
inline constexpr int SelectLanguage = 18;
inline constexpr int ExportSkinTitle = 19;
inline constexpr int ImportSkinTitle = 20;
inline constexpr int WarnBeforeSkinDelete = 21;
inline constexpr int FindWhat = 28;
inline constexpr int MatchWholeString = 29;
inline constexpr int FindNote = 30;
inline constexpr int Find = 31;
inline constexpr int FindNext = 32;
inline constexpr int Cancel = 33;
// "Default (" and "min)" around the default remind interval.
inline constexpr int RemindDefaultBefore = 44;
// Paired with RemindDefaultBefore at 44: the default interval goes between the two texts.
inline constexpr int RemindDefaultAfter = 45;
inline constexpr int ExportFilePrefix = 46;
inline constexpr int EditNote = 47;
inline constexpr int RemindLater = 48;
inline constexpr int Remind5Minutes = 49;
inline constexpr int Remind15Minutes = 50;
inline constexpr int Remind30Minutes = 51;
inline constexpr int SaveTextToFile = 52;
inline constexpr int TuckSticker = 53;
inline constexpr int DeletePermanently = 54;
inline constexpr int CloseSticker = 55;
inline constexpr int AddNewNote = 56;
inline constexpr int OpenNotesEditor = 57;
inline constexpr int NotesMenu = 58;
inline constexpr int ShowScheduled = 59;
inline constexpr int ShowAll = 60;
inline constexpr int HideAll = 61;
inline constexpr int Options = 62;
inline constexpr int About = 63;
inline constexpr int Restore = 64;
inline constexpr int ClosePanel = 65;
inline constexpr int QuickEditor = 68;
inline constexpr int Color = 69;
inline constexpr int Skin = 70;
inline constexpr int QuickNote = 71;
inline constexpr int ClipboardNote = 72;
inline constexpr int PrintNote = 73;
inline constexpr int OptionsTitle = 78;
inline constexpr int OptionsGeneralPage = 79;
// Pages 80, 82 and 83 lie between the pages named here and are not named.
inline constexpr int OptionsOthersPage = 81;
inline constexpr int OptionsAboutPage = 84;
inline constexpr int ProgramGroup = 85;
inline constexpr int StartWithSession = 86;
inline constexpr int TrayOnStartup = 87;
inline constexpr int WarnOnDelete = 88;
inline constexpr int RemindInterval = 89;
inline constexpr int Minutes = 90;
inline constexpr int NoteFontsGroup = 91;
// "Header", "Text": the two note fonts.
inline constexpr int FirstNoteFont = 92;
// FirstNoteFont + 0 and + 1 give 92 and 93, just before this entry.
inline constexpr int SelectButton = 94;
inline constexpr int Transparency = 96;
inline constexpr int TransparencyGroup = 97;
// "Min level:", "Max level:", "Speed:".
inline constexpr int FirstTransparencySlider = 98;
// The three slider captions of FirstTransparencySlider take 98–100, right before this.
inline constexpr int Percent = 101;
inline constexpr int Language = 102;
inline constexpr int ShortcutsGroup = 115;
// 116–118 follow the order of Settings::HotKey, but the quick-note and clipboard-note captions lie
// at 151 and 162, so the five cannot be read as one run.
inline constexpr int NewNoteHotKey = 116;
inline constexpr int NotesEditorHotKey = 117;
inline constexpr int OptionsHotKey = 118;
inline constexpr int NotesCommandsGroup = 119;
// "Classical (Old)", "New", "Other".
inline constexpr int FirstCommandStyle = 120;
// "Show All", "Currently Scheduled Tasks", "Hide All".
inline constexpr int FirstCommandBox = 123;
// FirstCommandStyle covers 120–122 and FirstCommandBox 123–125, which ends just below this entry.
inline constexpr int SoundEvent = 126;
// "Remind", "Late Note", "Show Note (Default)", "VIP note".
inline constexpr int FirstSoundEvent = 127;
// The four sound events run 127–130, ending just before this.
inline constexpr int SoundPath = 131;
inline constexpr int DefaultSound = 132;
inline constexpr int TestEventSound = 133;
inline constexpr int BrowseEventSound = 134;
inline constexpr int ProgramDescription = 138;
inline constexpr int KeysHelpLine = 140;
inline constexpr int StickersHelpLine = 141;
inline constexpr int ProgramHelpLine = 142;
inline constexpr int KeysHelpLink = 143;
inline constexpr int StickersHelpLink = 144;
inline constexpr int ProgramHelpLink = 145;
inline constexpr int HelpButton = 146;
inline constexpr int EditorOk = 147;
inline constexpr int EditorCancel = 148;
// The fourth hot key's caption, far from the first three at 116–118; the fifth is at 162.
inline constexpr int QuickNoteHotKey = 151;
inline constexpr int Reminder = 152;
inline constexpr int ActivateReminders = 153;
inline constexpr int ReminderDateTime = 154;
inline constexpr int ReminderLeavesAlarm = 155;
inline constexpr int CustomDateTime = 156;
inline constexpr int ReminderEnabled = 157;
inline constexpr int PrintSetupGroup = 158;
inline constexpr int PrintFont = 159;
inline constexpr int AddSignature = 160;
inline constexpr int EditableClipboard = 161;
inline constexpr int ClipboardNoteHotKey = 162;
// FirstAlignment is this entry, so left, center and right are offsets 0, 1 and 2.
inline constexpr int AlignLeft = 163;
inline constexpr int AlignCenter = 164;
inline constexpr int AlignRight = 165;
inline constexpr int FirstAlignment = AlignLeft;
// The modifier captions run Shift, Alt, Ctrl, unlike the hot key bits (1 Alt, 2 Ctrl, 4 Shift), so
// a bit value cannot index them.
inline constexpr int ShiftKey = 166;
inline constexpr int AltKey = 167;
inline constexpr int CtrlKey = 168;
inline constexpr int NotesEditor = 171;
inline constexpr int NotesDatabase = 172;
// Four column captions, 173–176, fit before NotesNew at 177.
inline constexpr int FirstNotesColumn = 173;
inline constexpr int NotesNew = 177;
inline constexpr int NotesShow = 178;
inline constexpr int NotesEdit = 179;
inline constexpr int NotesDelete = 180;
inline constexpr int NotesSearch = 181;
inline constexpr int NotesClose = 182;
inline constexpr int MainPage = 193;
inline constexpr int AlarmWizard = 195;
inline constexpr int TextFirstLineHeader = 196;
inline constexpr int Position = 197;
inline constexpr int GeneralPage = 198;
// Inside namespace Caption this name means the int, and unqualified lookup finds it before any
// ColorScheme type.
inline constexpr int ColorScheme = 201;
// Background, header, text.
inline constexpr int FirstColorPart = 202;
// FirstColorPart + 1 and + 2 are these two entries, 203 and 204.
inline constexpr int Header = 203;
inline constexpr int Text = 204;
inline constexpr int PlaySound = 205;
inline constexpr int TestSound = 206;
inline constexpr int BrowseSound = 207;
// The seven alarm kinds, "Now!" first.
inline constexpr int FirstAlarmKind = 209;
// The seven alarm kinds of FirstAlarmKind take 209–215, so the month run starts right after them.
inline constexpr int FirstMonth = 216;
inline constexpr int FirstWeekday = 229;
inline constexpr int SizeGroup = 237;
// FirstSize is this entry; the size captions run from here up to Width at 242.
inline constexpr int FirstSize = 238;
inline constexpr int Width = 242;
inline constexpr int Height = 243;
inline constexpr int OnTop = 244;
inline constexpr int Vip = 245;
inline constexpr int SoundsGroup = 266;
inline constexpr int TurnOffShortcuts = 267;
inline constexpr int DefaultShortcuts = 268;
inline constexpr int DefaultNoteGroup = 269;
inline constexpr int DefaultNoteExample = 270;
inline constexpr int ChangeDefaultNoteLabel = 271;
inline constexpr int ChangeDefaultNote = 272;
// The default-note captions 269–273 form one block but are named one by one.
inline constexpr int ResetDefaultNote = 273;
inline constexpr int RandomColor = 274;
inline constexpr int RandomPosition = 275;
// The advanced alarm page's date, time and frequency captions; they also name the alarm's pickers.
inline constexpr int AlarmDate = 287;
inline constexpr int AlarmTime = 288;
// 289, between the alarm time and the frequencies, is not named here.
inline constexpr int Weekly = 290;
inline constexpr int Monthly = 291;
inline constexpr int OtherColor = 339;
inline constexpr int IncludeModificationDate = 342;
inline constexpr int SkinPage = 343;
inline constexpr int UseSkin = 344;
inline constexpr int FirstSkinLabel = 345;
// The four skin labels of FirstSkinLabel, 345–348, end just before this.
inline constexpr int VioletColor = 349;
inline constexpr int InstalledSkins = 350;
inline constexpr int SetSkinsDirectory = 351;
inline constexpr int RandomSkinOnStart = 352;
inline constexpr int CurrentSkinGroup = 353;
inline constexpr int SkinAuthor = 354;
inline constexpr int SkinEmail = 355;
inline constexpr int SkinMessenger = 356;
inline constexpr int SkinComments = 357;
inline constexpr int SkinsHelpLink = 358;
inline constexpr int SkinOperationsGroup = 359;
inline constexpr int ImportSkin = 360;
inline constexpr int ExportSkin = 361;
inline constexpr int DeleteSkin = 362;
inline constexpr int SkinBrowserNote = 363;
inline constexpr int SwitchToSkin = 364;
// The menu entries for export and delete at 365–366 are apart from the buttons at 361–362.
inline constexpr int ExportSkinMenu = 365;
inline constexpr int DeleteSkinMenu = 366;
// The nine colour schemes' names in scheme order: the first seven are consecutive, Violet and Other
// were added to the tables later.
inline constexpr std::array<int, 9> SchemeNames{332, 333, 334, 335, 336, 337, 338, VioletColor, OtherColor};
// SchemeNames[k] is the caption of colorScheme(k): index 7 is VioletColor 349 and index 8,
// customScheme, is OtherColor 339.
inline constexpr int HelpPages = 367;
inline constexpr int SkinBrowserPage = 368;
// The About page's licence line and its link to the licence in the help: the first two entries the
// stored tables left empty.
inline constexpr int LicenceLine = 369;
inline constexpr int LicenceLink = 370;
} // namespace Caption

namespace Hint {
// Indices into LanguageTables::texts, the Texts & Hints table; FindNext here and Caption::FindNext
// are different entries of different tables.
inline constexpr int FindFirst = 5;
inline constexpr int FindNext = 6;
inline constexpr int TrayTip = 10;
inline constexpr int AddNewNote = 12;
inline constexpr int NotesEditor = 13;
inline constexpr int ShowScheduled = 14;
inline constexpr int ShowAll = 15;
inline constexpr int HideAll = 16;
inline constexpr int Options = 17;
inline constexpr int About = 18;
inline constexpr int MinimizeToTray = 19;
inline constexpr int ClosePanel = 20;
inline constexpr int QuickNote = 21;
inline constexpr int SelectSoundFile = 22;
inline constexpr int ClipboardNote = 24;
// "Select Header Font", "Select Text Font".
inline constexpr int FirstFontSelect = 28;
// The two font-select hints, FirstFontSelect + 0 and + 1, are 28 and 29.
inline constexpr int UseTransparency = 30;
inline constexpr int DefaultSound = 31;
inline constexpr int PlaySelectedSound = 32;
inline constexpr int CloseSticker = 34;
inline constexpr int TuckSticker = 35;
inline constexpr int RemindLater = 36;
inline constexpr int DeleteSticker = 37;
inline constexpr int EditNote = 38;
inline constexpr int ToggleOnTop = 39;
inline constexpr int RestoreOldText = 40;
inline constexpr int SetNewText = 41;
// Date and time hints sit at 42 and 43; the alarm pickers' captions come from Caption::AlarmDate
// and AlarmTime.
inline constexpr int ReminderDate = 42;
inline constexpr int ReminderTime = 43;
inline constexpr int NextTip = 44;
inline constexpr int NotesNew = 45;
inline constexpr int NotesShow = 46;
inline constexpr int NotesEdit = 47;
inline constexpr int NotesDelete = 48;
inline constexpr int NotesFind = 49;
inline constexpr int ExampleHeader = 50;
inline constexpr int ExampleText = 51;
// 52 to 54 are not named; the alignment hints resume at 55.
inline constexpr int HeaderAlignment = 55;
inline constexpr int TextAlignment = 56;
inline constexpr int InstalledSkins = 57;
inline constexpr int SetSkinsDirectory = 58;
inline constexpr int RandomSkinOnStart = 59;
inline constexpr int ImportSkin = 60;
inline constexpr int ExportSkin = 61;
inline constexpr int DeleteSkin = 62;
// These help-link hints index texts, not the link captions at Caption 143–145 and 358.
inline constexpr int SkinsHelpLink = 63;
inline constexpr int HelpPagesLink = 64;
inline constexpr int HelpButton = 65;
// The highest index named in this table.
inline constexpr int WarnBeforeSkinDelete = 66;
} // namespace Hint
