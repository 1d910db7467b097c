// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/StickerMenuCommands.h"

#include "Clock.h"
#include "LangText.h"
#include "ModalDialog.h"
#include "ProgramContext.h"
#include "ScreenAreas.h"
#include "dialogs/RemindDialog.h"
#include "model/NoteKey.h"
#include "model/NoteList.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "settings/TextIds.h"
#include "skin/PanelLook.h"
#include "sticker/NoteExporter.h"
#include "sticker/StickerList.h"
#include "sticker/StickerMenu.h"

#include <QMenu>
#include <QPointer>
#include <QRecursiveMutex>

// Every handler looks up its sticker again when it is triggered, rather than keeping one from the
// time it was connected.
StickerMenuCommands::StickerMenuCommands(StickerMenu& menu, StickerList& stickers, ProgramContext& context,
                                         QObject* parent)
    : QObject(parent), m_menu(menu), m_stickers(stickers), m_ctx(context)
{
    // prepare runs on aboutToShow, before the menu appears, so its checks and texts match the
    // sticker it was opened for.
    connect(m_menu.menu, &QMenu::aboutToShow, this, &StickerMenuCommands::prepare);
    connect(m_menu.remindDefault, &QAction::triggered, this,
            [this] { postpone(m_ctx.settings.remindInterval / 60000); });
    connect(m_menu.remind5Minutes, &QAction::triggered, this, [this] { postpone(5); });
    connect(m_menu.remind15Minutes, &QAction::triggered, this, [this] { postpone(15); });
    connect(m_menu.remind30Minutes, &QAction::triggered, this, [this] { postpone(30); });
    connect(m_menu.remindCustom, &QAction::triggered, this, &StickerMenuCommands::customRemind);
    // Values 1..3 are the alignments stored in the schedule, and item value - 1 of each array
    // triggers value.
    for (std::uint8_t value = 1; value <= 3; ++value) {
        connect(m_menu.headerAlign[value - 1U], &QAction::triggered, this,
                [this, value] { setAlignment(true, value); });
        connect(m_menu.textAlign[value - 1U], &QAction::triggered, this,
                [this, value] { setAlignment(false, value); });
    }
    for (QAction* color : m_menu.colorItems) {
        connect(color, &QAction::triggered, this, [this, color] { setColor(color->data().toInt()); });
    }
    for (QAction* skin : m_menu.skinItems) {
        connect(skin, &QAction::triggered, this, [this, skin] { setSkin(skin->data().toInt()); });
    }
    const std::pair<QAction*, void (NoteWindow::*)()> stickerCommands[] = {
        {m_menu.editNote, &NoteWindow::openEditor},    {m_menu.quickEdit, &NoteWindow::startQuickEdit},
        {m_menu.tuck, &NoteWindow::toggleTucked},      {m_menu.deleteNote, &NoteWindow::deleteSticker},
        {m_menu.closeNote, &NoteWindow::closeSticker},
    };
    for (const auto& [action, command] : stickerCommands) {
        // The init-capture copies the member-function pointer into the lambda, and the pointer is
        // then called on whichever sticker findSticker returns at that moment.
        connect(action, &QAction::triggered, this, [this, command = command] {
            if (NoteWindow* sticker = findSticker()) {
                (sticker->*command)();
            }
        });
    }
    connect(m_menu.exportText, &QAction::triggered, this, [this] {
        if (NoteWindow* sticker = findSticker()) {
            // Export and print share m_exportFolder.
            exportNoteToText(*sticker, m_ctx.language, m_ctx.run, m_stickers, sticker, m_exportFolder);
        }
    });
    connect(m_menu.print, &QAction::triggered, this, [this] {
        if (NoteWindow* sticker = findSticker()) {
            printNote(*sticker, m_ctx.settings, m_ctx.language, m_ctx.run, m_stickers, sticker,
                      m_exportFolder);
        }
    });
}

NoteWindow* StickerMenuCommands::findSticker() const
{
    // The result is null when no sticker is open for the note the menu belongs to.
    OpenSticker* entry = m_stickers.entryFor(m_menu.note());
    return entry != nullptr ? entry->window.get() : nullptr;
}

void StickerMenuCommands::saveNotes()
{
    // The lock is held from marking the list dirty through the save, so other holders of the same
    // lock cannot change the list between the two steps.
    QMutexLocker lock(&m_ctx.lock);
    m_ctx.notes.dirty = true;
    m_ctx.notes.save();
}

void StickerMenuCommands::prepare()
{
    const LanguageTables& language = m_ctx.language;
    // The default-interval caption is rebuilt on every opening because the setting can change;
    // 600000 ms shows as 10 between the two caption parts.
    m_menu.remindDefault->setText(langText(language, language.captions(Caption::RemindDefaultBefore)) +
                                  QString::number(m_ctx.settings.remindInterval / 60000) + ' ' +
                                  langText(language, language.captions(Caption::RemindDefaultAfter)));
    NoteWindow* sticker = findSticker();
    // Without a sticker, only the default-interval caption is refreshed, and every other item
    // keeps its last state.
    if (sticker == nullptr) {
        return;
    }
    Schedule& schedule = sticker->note.alarm.schedule;
    // settleAlignment runs on the sticker's own schedule before the displayed alignments are read
    // from it.
    settleAlignment(schedule);
    const auto mark = [&](const std::array<QAction*, 3>& items, HorizontalAlign selected) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const bool on = static_cast<std::size_t>(selected) == i;
            // Unselected items take menu image 11 + i and the selected one 14 + i; for example, a
            // selected centre item (i = 1) gets image 15.
            items[i]->setIcon(QIcon(m_ctx.look.menuImages[11 + i + (on ? 3 : 0)]));
            items[i]->setChecked(on);
        }
    };
    mark(m_menu.headerAlign, displayedHeaderAlign(schedule));
    mark(m_menu.textAlign, displayedTextAlign(schedule));
    m_menu.quickEdit->setEnabled(!sticker->quickEditing);

    QAction* remind = m_menu.remindLaterMenu->menuAction();
    // When the note's reminder is on, "remind later" becomes the menu's default item with the
    // enabled wording appended, and within its submenu the custom date item is the default.
    if (schedule.remindOn() == 1) {
        remind->setText(langText(language, language.captions(Caption::RemindLater)) + ' ' +
                        langText(language, language.captions(Caption::ReminderEnabled)));
        m_menu.menu->setDefaultAction(remind);
        m_menu.remindLaterMenu->setDefaultAction(m_menu.remindCustom);
    } else {
        remind->setText(langText(language, language.captions(Caption::RemindLater)));
        // The defaults are cleared so a state set while the menu served another sticker does not
        // carry over.
        m_menu.menu->setDefaultAction(nullptr);
        m_menu.remindLaterMenu->setDefaultAction(nullptr);
    }

    QAction* color = m_menu.colorMenu->menuAction();
    QAction* skin = m_menu.skinMenu->menuAction();
    // The colour and skin submenu entries are made checkable so that one of them marks which of
    // the two the note uses.
    color->setCheckable(true);
    skin->setCheckable(true);
    const bool skinned = schedule.useSkin() != 0;
    color->setChecked(!skinned);
    skin->setChecked(skinned);
    const std::vector<NoteSkin>& skins = m_ctx.notes.skins();
    // The stored skin index is passed through usableSkinIndex with the skin count before it
    // indexes the list. A skin item is checked only while the skin is in use and its tag equals
    // that skin's pictureIndex.
    const NoteSkin& used = skins[usableSkinIndex(schedule.skinIndex(), skins.size())];
    for (QAction* s : m_menu.skinItems) {
        s->setChecked(skinned && s->data().toInt() == used.pictureIndex);
    }
    // A colour item is checked only while no skin is in use and its tag equals the scheme that
    // schemeOf finds for the note's three colours.
    const int scheme = m_ctx.settings.schemeOf(
        {sticker->note.backColor, sticker->note.headerColor, sticker->note.textColor});
    for (QAction* c : m_menu.colorItems) {
        c->setChecked(!skinned && c->data().toInt() == scheme);
    }
}

void StickerMenuCommands::postpone(int minutes)
{
    NoteWindow* sticker = findSticker();
    // Postponing needs the note's list entry, so a sticker without one is left as it is.
    if (sticker == nullptr || sticker->stored == nullptr) {
        return;
    }
    // The sticker's place is flushed before it hides.
    sticker->flushPlace();
    // Minutes become ticks by integer division, so 15 minutes gives 900000 / tickMs and any
    // remainder is dropped.
    sticker->stored->setLaterTicks(minutes * 60000 / Settings::tickMs);
    sticker->stored->dismissed = 1;
    sticker->hide();
}

void StickerMenuCommands::customRemind()
{
    NoteWindow* sticker = findSticker();
    if (sticker == nullptr || sticker->stored == nullptr) {
        return;
    }
    sticker->flushPlace();
    // The dialog works on a copy: the sticker and its note may be freed or renumbered while the
    // dialog is open, so the note is found again by its key afterwards.
    Note copy = sticker->note;
    const NoteKey key = sticker->key();
    const QPointer<NoteWindow> alive(sticker);
    // The lock covers building and placing the dialog. It is released while the dialog runs, so
    // ticks and other commands can proceed, and taken again before the note is looked up.
    QMutexLocker lock(&m_ctx.lock);
    RemindDialog dialog(m_ctx.language, copy, m_ctx.clock.now());
    int result = QDialog::Rejected;
    {
        // The Lowered guard lasts only for the dialog's placement and run, and ends before the
        // note is looked up.
        const StickerList::Lowered lowered(m_stickers);
        const ScreenRect area = sticker->monitorArea();
        dialog.move(remindDialogPosition(copy.left, copy.top, dialog.size(),
                                         QRect(area.left, area.top, area.width, area.height)));
        lock.unlock();
        result = execModal(m_ctx.run, sticker, dialog);
        lock.relock();
    }
    // The result is null when the note left the list while the dialog was open, and then nothing
    // is stored.
    NoteEntry* node = findNote(m_ctx.notes, key);
    if (result != QDialog::Accepted || node == nullptr) {
        return;
    }
    // Only the three remind fields are copied back, so any other change made to the note while the
    // dialog was open is kept.
    Schedule& stored = node->changeNote().alarm.schedule;
    stored.setRemindOn(copy.alarm.schedule.remindOn());
    stored.setRemindDate(copy.alarm.schedule.remindDate());
    stored.setRemindTime(copy.alarm.schedule.remindTime());
    m_ctx.notes.dirty = true;
    m_ctx.notes.save();
    // If the sticker was freed, now shows another entry or is already closing, the saved note is
    // all that changes.
    if (!alive || alive->stored != node || alive->closingState != NoteWindow::Open) {
        return;
    }
    alive->note.alarm.schedule = copy.alarm.schedule;
    // With a new reminder set, the sticker is marked closed and hidden, and its entry's editing,
    // shown and dismissed flags return to 0.
    alive->closingState = NoteWindow::Closed;
    alive->stored->editing = 0;
    alive->stored->shown = 0;
    alive->stored->dismissed = 0;
    alive->hide();
}

void StickerMenuCommands::setColor(int scheme)
{
    NoteWindow* sticker = findSticker();
    if (sticker == nullptr) {
        return;
    }
    const ColorScheme c = m_ctx.settings.colorScheme(scheme);
    sticker->note.backColor = c.back;
    sticker->note.headerColor = c.header;
    sticker->note.textColor = c.text;
    // Choosing a colour scheme turns the skin off, both in the window's copy of the note and in
    // the list entry when there is one.
    sticker->note.alarm.schedule.setUseSkin(0);
    if (sticker->stored != nullptr) {
        NoteRecord& stored = sticker->stored->changeNote();
        stored.backColor = c.back;
        stored.headerColor = c.header;
        stored.textColor = c.text;
        stored.alarm.schedule.setUseSkin(0);
    }
    // The checks are updated at once instead of waiting for the next prepare.
    for (QAction* item : m_menu.colorItems) {
        item->setChecked(item->data().toInt() == scheme);
    }
    // The list is saved before the sticker is repainted in its new colours.
    saveNotes();
    sticker->recolour();
}

void StickerMenuCommands::setSkin(int skin)
{
    NoteWindow* sticker = findSticker();
    if (sticker == nullptr) {
        return;
    }
    sticker->note.alarm.schedule.setUseSkin(1);
    // The skin index comes from the item's data() and is written into both copies of the note.
    sticker->note.alarm.schedule.setSkinIndex(skin);
    if (sticker->stored != nullptr) {
        sticker->stored->changeNote().alarm.schedule.setUseSkin(1);
        sticker->stored->changeNote().alarm.schedule.setSkinIndex(skin);
    }
    saveNotes();
    sticker->recolour();
}

void StickerMenuCommands::setAlignment(bool header, std::uint8_t value)
{
    NoteWindow* sticker = findSticker();
    if (sticker == nullptr) {
        return;
    }
    // The window's schedule is always changed and the entry's only when the sticker has one; the
    // null is skipped.
    for (Schedule* schedule :
         {&sticker->note.alarm.schedule,
          sticker->stored != nullptr ? &sticker->stored->changeNote().alarm.schedule : nullptr}) {
        if (schedule == nullptr) {
            continue;
        }
        // alignSet is set to 1 together with the chosen value, in both schedules.
        schedule->setAlignSet(1);
        header ? schedule->setHeaderAlign(value) : schedule->setTextAlign(value);
    }
    // The sticker applies the new alignment before the list is saved.
    sticker->applyAlignment();
    saveNotes();
}
