// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/HotKeysOffer.h"

#include <QDialog>
#include <QUrl>

#include <cstdint>
#include <functional>

class DefaultNoteGroup;
class EventSoundsGroup;
class HotKeysGroup;
class OptionsAboutPage;
class OptionsGeneralPage;
class QLabel;
class QPushButton;
class QTabWidget;
class SkinBrowserPage;
class SkinManager;
class StickerList;
class TipsArea;
struct ProgramContext;

// What the options dialog asks of the program around it.
struct OptionsHooks
{
    // The panel's Options and About commands: off while the dialog is shown.
    std::function<void(bool)> commandsEnabled;
    // The five global hot keys are released while the dialog is shown and registered again from
    // the settings when it goes.
    std::function<void()> releaseHotKeys;
    std::function<void()> registerHotKeys;
    // Whether another program holds a combination (asked while the hot keys are released).
    std::function<bool(std::int32_t)> hotKeyHeldElsewhere;
    // Brings the start-with-the-desktop entry in line with the setting.
    std::function<void(bool)> applyAutoRun;
    // Opens a link of the About page: the help in the program's help window, the web site in the
    // user's browser.
    std::function<void(const QUrl&)> openUrl;
    // The panel's skins, switched by the skin browser, which writes the skin keys at once.
    SkinManager* skins = nullptr;
    std::function<void()> writeSkinKeys;
    // What the hot-key rows can be on this desktop, asked each time the dialog is shown.
    std::function<HotKeysOffer()> hotKeysOffer;
};

// The options dialog: created once at start and shown on a page. Most settings are written only by
// OK; the note fonts change at once and are put back, with the hot keys, when the dialog is left
// any other way (Cancel, Esc, the close box, the program closing).
class OptionsDialog : public QDialog
{
    Q_OBJECT

public:
    enum Page
    {
        General = 0,
        Others = 1,
        SkinBrowser = 2,
        About = 3
    };

    OptionsDialog(ProgramContext& context, StickerList& stickers, OptionsHooks hooks);
    ~OptionsDialog() override;

    // Shows the dialog on `page` (filling it first when it was hidden) and brings it forward.
    void showPage(int page);
    // Every text from the language tables; runs again when the language changes.
    void applyTexts();
    // The pictures of the current look (the About page's icon, the examples' buttons).
    void showLook();
    // notes.cfg was just written; while the dialog is open that stored its trial fonts and
    // sounds, which Cancel then takes out of the file again.
    void configurationWritten() { m_writtenWhileOpen = m_writtenWhileOpen || m_open; }
    // Leaves the dialog as Cancel does, if it is shown.
    void leave();
    int currentPage() const;

    OptionsGeneralPage& generalPage() { return *m_general; }
    DefaultNoteGroup& defaultNoteGroup() { return *m_defaultNote; }
    HotKeysGroup& hotKeysGroup() { return *m_hotKeys; }
    EventSoundsGroup& eventSoundsGroup() { return *m_sounds; }
    TipsArea& tips() { return *m_tips; }
    SkinBrowserPage& skinBrowser() { return *m_skinBrowser; }

public slots:
    void accept() override;
    // Cancel, Esc and the close box.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fill();
    void pageChanged(int index);
    void finish(bool confirmed);
    void setTopmost(bool topmost);
    // Runs a system dialog below this one's topmost layer, the stickers lowered meanwhile.
    void aroundSystemDialog(const std::function<void()>& run);
    void openHelp(const char* section);
    const char* pageHelpSection() const;

    ProgramContext& m_ctx;
    StickerList& m_stickers;
    OptionsHooks m_hooks;
    bool m_open = false;
    // notes.cfg was written while the dialog was open, trial values and all.
    bool m_writtenWhileOpen = false;

    QTabWidget* m_pages;
    OptionsGeneralPage* m_general;
    QWidget* m_othersPage;
    DefaultNoteGroup* m_defaultNote;
    HotKeysGroup* m_hotKeys;
    EventSoundsGroup* m_sounds;
    SkinBrowserPage* m_skinBrowser;
    TipsArea* m_tips;
    OptionsAboutPage* m_about;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    QPushButton* m_helpButton;
    QLabel* m_helpLink;
};
