#include "panel/StickerMenuCommands.h"

#include "LangText.h"
#include "LocalClock.h"
#include "ScreenArea.h"
#include "dialogs/RemindDialog.h"
#include "model/NoteList.h"
#include "panel/PanelMenus.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "skin/PanelLook.h"
#include "sticker/NoteExporter.h"
#include "sticker/StickerList.h"

#include <QMenu>
#include <QPointer>
#include <QRecursiveMutex>

namespace {

QAction* item(const QMenu* menu, const char* name)
{
    return menu->findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

StickerMenuCommands::StickerMenuCommands(PanelMenus& menus, StickerList& stickers, Settings& mv, NoteList& n,
                                         LanguageTables& ml, const PanelLook& look, QRecursiveMutex& lock,
                                         QObject* parent)
    : QObject(parent), m_menus(menus), m_stickers(stickers), settings(mv), notes(n), language(ml), m_look(look), m_lock(lock)
{
    QMenu* menu = m_menus.PopupMenu2;
    connect(menu, &QMenu::aboutToShow, this, &StickerMenuCommands::prepare);
    connect(item(menu, "N5min1"), &QAction::triggered, this, [this] { postpone(settings.remindInterval / 60000); });
    connect(item(menu, "N10min1"), &QAction::triggered, this, [this] { postpone(5); });
    connect(item(menu, "N151"), &QAction::triggered, this, [this] { postpone(15); });
    connect(item(menu, "N30min1"), &QAction::triggered, this, [this] { postpone(30); });
    connect(item(menu, "Customdateandtime1"), &QAction::triggered, this, &StickerMenuCommands::customRemind);
    const std::pair<const char*, std::pair<bool, std::uint8_t>> alignments[] = {
        {"AlignLeft1", {true, 1}},  {"Center1", {true, 2}},  {"AlignRight1", {true, 3}},
        {"AlignLeft2", {false, 1}}, {"Center2", {false, 2}}, {"AlignRight2", {false, 3}},
    };
    for (const auto& [name, what] : alignments) {
        connect(item(menu, name), &QAction::triggered, this,
                [this, header = what.first, value = what.second] { setAlignment(header, value); });
    }
    for (QAction* color : m_menus.colorItems) {
        connect(color, &QAction::triggered, this, [this, color] { setColor(color->data().toInt()); });
    }
    for (QAction* skin : m_menus.skinItems) {
        connect(skin, &QAction::triggered, this, [this, skin] { setSkin(skin->data().toInt()); });
    }
    const std::pair<const char*, void (NoteWindow::*)()> stickerCommands[] = {
        {"Quickedit1", &NoteWindow::startQuickEdit},
        {"Hidenote1", &NoteWindow::toggleTucked},
        {"Permanentlydelete1", &NoteWindow::deleteSticker},
        {"Close2", &NoteWindow::closeSticker},
    };
    for (const auto& [name, command] : stickerCommands) {
        connect(item(menu, name), &QAction::triggered, this, [this, command = command] {
            if (NoteWindow* sticker = findSticker()) {
                (sticker->*command)();
            }
        });
    }
    connect(item(menu, "Exporttotext1"), &QAction::triggered, this, [this] {
        if (NoteWindow* sticker = findSticker()) {
            exportNoteToText(*sticker, language, m_stickers, nullptr);
        }
    });
    connect(item(menu, "Printnote1"), &QAction::triggered, this, [this] {
        if (NoteWindow* sticker = findSticker()) {
            printNote(*sticker, settings, language, m_stickers, nullptr);
        }
    });
}

NoteWindow* StickerMenuCommands::findSticker() const
{
    OpenSticker* entry = m_stickers.entryFor(m_menus.stickerNoteId);
    return entry != nullptr ? entry->window.get() : nullptr;
}

void StickerMenuCommands::saveNotes()
{
    QMutexLocker lock(&m_lock);
    notes.dirty = true;
    notes.save();
}

void StickerMenuCommands::prepare()
{
    const QMenu* menu = m_menus.PopupMenu2;
    item(menu, "N5min1")
        ->setText(langText(language, language.captions(44)) + QString::number(settings.remindInterval / 60000) + ' ' +
                  langText(language, language.captions(45)));
    NoteWindow* sticker = findSticker();
    if (sticker == nullptr) {
        return;
    }
    Schedule& schedule = sticker->note.alarm.schedule;
    if (schedule.alignSet() != 1) {
        schedule.setAlignSet(1);
        schedule.setHeaderAlign(2);
        schedule.setTextAlign(1);
    }
    const auto mark = [&](const char* name, int image, bool selected) {
        QAction* a = item(menu, name);
        a->setIcon(QIcon(m_look.imageList4[static_cast<std::size_t>(selected ? image + 3 : image)]));
        a->setChecked(selected);
    };
    const int headerAlign = schedule.headerAlign() == 1 ? 1 : (schedule.headerAlign() == 3 ? 3 : 2);
    const int textAlign = schedule.textAlign() == 2 ? 2 : (schedule.textAlign() == 3 ? 3 : 1);
    mark("AlignLeft1", 11, headerAlign == 1);
    mark("Center1", 12, headerAlign == 2);
    mark("AlignRight1", 13, headerAlign == 3);
    mark("AlignLeft2", 11, textAlign == 1);
    mark("Center2", 12, textAlign == 2);
    mark("AlignRight2", 13, textAlign == 3);
    item(menu, "Quickedit1")->setEnabled(!sticker->quickEditing);

    QAction* remind = item(menu, "Remindlater1");
    QMenu* remindMenu = remind->menu();
    if (schedule.remindOn() == 1) {
        remind->setText(langText(language, language.captions(48)) + ' ' + langText(language, language.captions(157)));
        m_menus.PopupMenu2->setDefaultAction(remind);
        remindMenu->setDefaultAction(item(menu, "Customdateandtime1"));
    } else {
        remind->setText(langText(language, language.captions(48)));
        m_menus.PopupMenu2->setDefaultAction(nullptr);
        remindMenu->setDefaultAction(nullptr);
    }

    QAction* color = item(menu, "Color1");
    QAction* skin = item(menu, "Skin1");
    color->setCheckable(true);
    skin->setCheckable(true);
    const bool skinned = schedule.useSkin() != 0;
    color->setChecked(!skinned);
    skin->setChecked(skinned);
    const std::vector<NoteSkin>& skins = notes.skins();
    const std::size_t skinIndex =
        schedule.skinIndex() >= 0 && static_cast<std::size_t>(schedule.skinIndex()) < skins.size()
            ? static_cast<std::size_t>(schedule.skinIndex())
            : 0;
    for (QAction* s : m_menus.skinItems) {
        s->setChecked(skinned && s->data().toInt() == skins[skinIndex].pictureIndex);
    }
    int scheme = Settings::customScheme;
    for (int k = 0; k < Settings::customScheme; ++k) {
        const ColorScheme c = settings.colorScheme(k);
        if (c == ColorScheme{sticker->note.backColor, sticker->note.headerColor, sticker->note.textColor}) {
            scheme = k;
            break;
        }
    }
    for (QAction* c : m_menus.colorItems) {
        c->setChecked(!skinned && c->data().toInt() == scheme);
    }
}

void StickerMenuCommands::postpone(int minutes)
{
    NoteWindow* sticker = findSticker();
    if (sticker == nullptr || sticker->stored == nullptr) {
        return;
    }
    sticker->flushPlace();
    sticker->stored->note.laterTicks = minutes * 60000 / Settings::tickMs;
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
    // The dialog works on a copy: the sticker may be freed while the dialog is open.
    Note copy = sticker->note;
    const QPointer<NoteWindow> alive(sticker);
    QMutexLocker lock(&m_lock);
    RemindDialog dialog(language, copy, sticker->stored, localDateTimeNow());
    m_stickers.lowerDesktopWindows();
    const AreaSize area = currentWorkArea();
    dialog.move(remindDialogPosition(copy.left, copy.top, dialog.size(), QSize(area.width, area.height)));
    lock.unlock();
    const int result = dialog.exec();
    lock.relock();
    m_stickers.raiseDesktopWindows();
    if (result != QDialog::Accepted) {
        return;
    }
    notes.dirty = true;
    notes.save();
    if (!alive || alive->stored == nullptr || alive->closingState != NoteWindow::Open) {
        return;
    }
    alive->note.alarm.schedule = copy.alarm.schedule;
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
    const ColorScheme c = settings.colorScheme(scheme);
    sticker->note.backColor = c.back;
    sticker->note.headerColor = c.header;
    sticker->note.textColor = c.text;
    sticker->note.alarm.schedule.setUseSkin(0);
    if (sticker->stored != nullptr) {
        NoteRecord& stored = sticker->stored->note;
        stored.backColor = c.back;
        stored.headerColor = c.header;
        stored.textColor = c.text;
        stored.alarm.schedule.setUseSkin(0);
    }
    for (QAction* item : m_menus.colorItems) {
        item->setChecked(item->data().toInt() == scheme);
    }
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
    sticker->note.alarm.schedule.setSkinIndex(skin);
    if (sticker->stored != nullptr) {
        sticker->stored->note.alarm.schedule.setUseSkin(1);
        sticker->stored->note.alarm.schedule.setSkinIndex(skin);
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
    for (Schedule* schedule :
         {&sticker->note.alarm.schedule,
          sticker->stored != nullptr ? &sticker->stored->note.alarm.schedule : nullptr}) {
        if (schedule == nullptr) {
            continue;
        }
        schedule->setAlignSet(1);
        header ? schedule->setHeaderAlign(value) : schedule->setTextAlign(value);
    }
    sticker->applyAlignment();
    saveNotes();
}
