// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/HotKeysGroup.h"

#include "LangText.h"
#include "PlainText.h"
#include "ProgramContext.h"
#include "dialogs/KeyCaptureField.h"
#include "hotkeys/DesktopShortcuts.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "settings/TextIds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// Row order is shared with hotKeyRowSettings, the captions in applyTexts and the offer's triggers;
// each name prefixes its row's object names, e.g. "newNote" gives newNoteHotKey, newNoteShift and
// newNoteHotKeyMark.
const char* const rowNames[hotKeyRowCount] = {"newNote", "quickNote", "clipboardNote", "notesEditor",
                                              "options"};

} // namespace

// heldElsewhere tells whether another program holds an encoded key; the offer function is asked
// again on each fill for what the desktop lets the group do.
HotKeysGroup::HotKeysGroup(ProgramContext& context, std::function<bool(std::int32_t)> heldElsewhere,
                           std::function<HotKeysOffer()> offer, QWidget* parent)
    : QGroupBox(parent), m_ctx(context), m_heldElsewhere(std::move(heldElsewhere)),
      m_offerOf(std::move(offer))
{
    setObjectName(QStringLiteral("hotKeysGroup"));
    m_notice = plainLabel(this);
    m_notice->setObjectName(QStringLiteral("hotKeysNotice"));
    m_notice->setWordWrap(true);
    // The notice stays hidden until showOffer finds the hot keys not editable.
    m_notice->hide();
    auto* grid = new QGridLayout;
    for (int i = 0; i < hotKeyRowCount; ++i) {
        const QString name = QString::fromLatin1(rowNames[i]);
        RowControls& row = m_rows[i];
        row.label = plainLabel(this);
        row.key = new KeyCaptureField(this);
        row.key->setObjectName(name + QStringLiteral("HotKey"));
        row.label->setBuddy(row.key);
        row.shift = new QCheckBox(this);
        row.shift->setObjectName(name + QStringLiteral("Shift"));
        row.alt = new QCheckBox(this);
        row.alt->setObjectName(name + QStringLiteral("Alt"));
        row.ctrl = new QCheckBox(this);
        row.ctrl->setObjectName(name + QStringLiteral("Ctrl"));
        row.mark = plainLabel(this);
        row.mark->setObjectName(name + QStringLiteral("HotKeyMark"));
        row.mark->setStyleSheet(QStringLiteral("color: #b00000;"));
        grid->addWidget(row.label, i, 0);
        grid->addWidget(row.key, i, 1);
        grid->addWidget(row.shift, i, 2);
        grid->addWidget(row.alt, i, 3);
        grid->addWidget(row.ctrl, i, 4);
        grid->addWidget(row.mark, i, 5);
        row.fixed = plainLabel(this);
        row.fixed->setObjectName(name + QStringLiteral("HotKeyFixed"));
        row.fixed->setTextInteractionFlags(Qt::TextSelectableByMouse);
        row.fixed->hide();
        // The read-only label spans columns 1 to 5, the cells of the key field, boxes and mark;
        // showOffer shows either it or those controls, never both.
        grid->addWidget(row.fixed, i, 1, 1, 5);
        // Any change to a key or modifier rechecks all rows, since a clash involves two rows.
        connect(row.key, &KeyCaptureField::keyChanged, this, &HotKeysGroup::updateMarks);
        for (QCheckBox* box : {row.shift, row.alt, row.ctrl}) {
            connect(box, &QCheckBox::toggled, this, &HotKeysGroup::updateMarks);
        }
    }
    grid->setColumnStretch(5, 1);

    m_turnOff = new QPushButton(this);
    m_turnOff->setObjectName(QStringLiteral("turnOffHotKeysButton"));
    m_defaults = new QPushButton(this);
    m_defaults->setObjectName(QStringLiteral("defaultHotKeysButton"));
    m_configure = new QPushButton(QStringLiteral("Change in the Desktop's Settings..."), this);
    m_configure->setObjectName(QStringLiteral("configureHotKeysButton"));
    m_configure->hide();
    connect(m_turnOff, &QPushButton::clicked, this, &HotKeysGroup::turnOff);
    connect(m_defaults, &QPushButton::clicked, this, &HotKeysGroup::setDefaults);
    // The button is enabled only when the offer has a configure function, and the click checks
    // again.
    connect(m_configure, &QPushButton::clicked, this, [this] {
        if (m_offer.configure) {
            m_offer.configure();
        }
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_turnOff);
    buttons->addWidget(m_defaults);
    buttons->addWidget(m_configure);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_notice);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void HotKeysGroup::showRow(int index, const HotKeyRow& row)
{
    RowControls& controls = m_rows[index];
    // Blocking the three boxes keeps each setChecked from running updateMarks; callers run it once
    // after all rows are set, or not at all while the keys are not editable.
    const QSignalBlocker blockShift(controls.shift);
    const QSignalBlocker blockAlt(controls.alt);
    const QSignalBlocker blockCtrl(controls.ctrl);
    controls.key->setVirtualKey(row.virtualKey);
    controls.shift->setChecked(row.shift);
    controls.alt->setChecked(row.alt);
    controls.ctrl->setChecked(row.ctrl);
}

void HotKeysGroup::fill()
{
    // Without an offer function the group falls back to a default-constructed offer.
    m_offer = m_offerOf ? m_offerOf() : HotKeysOffer{};
    for (int i = 0; i < hotKeyRowCount; ++i) {
        // Each settings value is decoded into a key and three modifiers; hotKeyRowSettings maps
        // the row to its slot in settings.hotKeys.
        showRow(i, hotKeyRowFromValue(m_ctx.settings.hotKeys[hotKeyRowSettings[i]]));
    }
    showOffer();
    // Marks are worked out only for editable keys, the only case in which they are shown.
    if (m_offer.kind == HotKeysOffer::Kind::Editable) {
        updateMarks();
    }
}

void HotKeysGroup::showOffer()
{
    using Kind = HotKeysOffer::Kind;
    const bool editable = m_offer.kind == Kind::Editable;
    for (int i = 0; i < hotKeyRowCount; ++i) {
        RowControls& row = m_rows[i];
        for (QWidget* control :
             std::initializer_list<QWidget*>{row.key, row.shift, row.alt, row.ctrl, row.mark}) {
            control->setVisible(editable);
        }
        QString text;
        if (m_offer.kind == Kind::DesktopDecides) {
            // When the desktop decides, each row shows the trigger the offer reports, or "(none)"
            // for an empty one.
            text = m_offer.triggers[i].isEmpty() ? QStringLiteral("(none)") : m_offer.triggers[i];
        } else if (m_offer.kind == Kind::NoHotKeys) {
            // Without global hot keys, each row shows a command line with the row's shortcut id
            // after two dashes; for editable keys the text stays empty.
            text = QStringLiteral("memvara-lite --%1")
                       .arg(QString::fromStdString(desktopShortcutId(hotKeyRowSettings[i])));
        }
        row.fixed->setText(text);
        // The accessible name joins the row's label and its text, so a reader hears which command
        // the text belongs to; applyTexts sets the labels before calling here.
        row.fixed->setAccessibleName(row.label->text() + QLatin1Char(' ') + text);
        row.fixed->setVisible(!editable);
        // The row's label names the read-only text instead of the key field for screen readers.
        row.label->setBuddy(editable ? static_cast<QWidget*>(row.key) : row.fixed);
    }
    m_turnOff->setVisible(editable);
    m_defaults->setVisible(editable);
    m_configure->setVisible(m_offer.kind == Kind::DesktopDecides);
    // When the desktop decides but the offer has no configure function, the button shows but stays
    // disabled.
    m_configure->setEnabled(static_cast<bool>(m_offer.configure));
    switch (m_offer.kind) {
    case Kind::Editable:
        m_notice->clear();
        break;
    case Kind::DesktopDecides:
        m_notice->setText(
            QStringLiteral("The desktop keeps these shortcuts; it shows them here as it has them."));
        break;
    case Kind::NoHotKeys:
        m_notice->setText(QStringLiteral("This desktop gives programs no global hot keys. Bind keys to these "
                                         "commands in the desktop's own "
                                         "keyboard settings instead (see the help):"));
        break;
    }
    m_notice->setVisible(!editable);
}

QString HotKeysGroup::fixedText(int index) const
{
    // isVisibleTo asks only whether the label is visible relative to this group, so the text is
    // returned before the dialog is on screen, and is empty while the keys are editable.
    return m_rows[index].fixed->isVisibleTo(this) ? m_rows[index].fixed->text() : QString();
}

void HotKeysGroup::store()
{
    // Unless the keys are editable the settings keep their hot keys untouched, so what the desktop
    // shows doesn't overwrite them.
    if (m_offer.kind != HotKeysOffer::Kind::Editable) {
        return;
    }
    for (int i = 0; i < hotKeyRowCount; ++i) {
        // Each row is encoded back into one value in its settings slot, the reverse of fill.
        m_ctx.settings.hotKeys[hotKeyRowSettings[i]] = hotKeyValueFromRow(row(i));
    }
}

void HotKeysGroup::turnOff()
{
    for (int i = 0; i < hotKeyRowCount; ++i) {
        // A default-constructed row goes in each place; the settings change only when store runs.
        showRow(i, HotKeyRow{});
    }
    updateMarks();
}

void HotKeysGroup::setDefaults()
{
    for (int i = 0; i < hotKeyRowCount; ++i) {
        // The factory values come from Settings::defaultHotKeys through the same slot mapping as
        // fill, and reach the settings only through store.
        showRow(i, hotKeyRowFromValue(Settings::defaultHotKeys[hotKeyRowSettings[i]]));
    }
    updateMarks();
}

HotKeyRow HotKeysGroup::row(int index) const
{
    const RowControls& controls = m_rows[index];
    return HotKeyRow{controls.key->virtualKey(), controls.shift->isChecked(), controls.alt->isChecked(),
                     controls.ctrl->isChecked()};
}

QString HotKeysGroup::mark(int index) const
{
    return m_rows[index].mark->text();
}

void HotKeysGroup::updateMarks()
{
    std::array<HotKeyRow, hotKeyRowCount> rows;
    for (int i = 0; i < hotKeyRowCount; ++i) {
        rows[i] = row(i);
    }
    // Clashes are found over all rows at once, since one row alone cannot clash.
    const std::array<bool, hotKeyRowCount> clashing = clashingHotKeyRows(rows);
    for (int i = 0; i < hotKeyRowCount; ++i) {
        const std::int32_t value = hotKeyValueFromRow(rows[i]);
        QString text;
        // A clash wins over the other-program check, and a value of 0 or an unset heldElsewhere
        // skips that check, so such a row is marked only for a clash.
        if (clashing[i]) {
            text = QStringLiteral("Same as another shortcut");
        } else if (value != 0 && m_heldElsewhere && m_heldElsewhere(value)) {
            text = QStringLiteral("In use by another program");
        }
        m_rows[i].mark->setText(text);
        m_rows[i].mark->setAccessibleName(text);
        // The same text becomes the key field's accessible description, so a screen reader hears
        // the warning on the field itself.
        m_rows[i].key->setAccessibleDescription(text);
    }
}

void HotKeysGroup::applyTexts()
{
    const LanguageTables& language = m_ctx.language;
    auto caption = [&language](int i) { return langText(language, language.captions(i)); };
    setTitle(caption(Caption::ShortcutsGroup) + QLatin1Char(' '));
    const int rowCaptions[hotKeyRowCount] = {Caption::NewNoteHotKey, Caption::QuickNoteHotKey,
                                             Caption::ClipboardNoteHotKey, Caption::NotesEditorHotKey,
                                             Caption::OptionsHotKey};
    for (int i = 0; i < hotKeyRowCount; ++i) {
        RowControls& row = m_rows[i];
        const QString label = caption(rowCaptions[i]);
        row.label->setText(label);
        row.key->setAccessibleName(label);
        row.shift->setText(caption(Caption::ShiftKey));
        row.alt->setText(caption(Caption::AltKey));
        row.ctrl->setText(caption(Caption::CtrlKey));
        // Fifteen boxes with three texts: each one's accessible name says its row as well.
        row.shift->setAccessibleName(label + QLatin1Char(' ') + caption(Caption::ShiftKey));
        row.alt->setAccessibleName(label + QLatin1Char(' ') + caption(Caption::AltKey));
        row.ctrl->setAccessibleName(label + QLatin1Char(' ') + caption(Caption::CtrlKey));
    }
    // showOffer runs after the labels are set because the read-only texts' accessible names begin
    // with the label text.
    showOffer();
    m_turnOff->setText(caption(Caption::TurnOffShortcuts));
    m_defaults->setText(caption(Caption::DefaultShortcuts));
}
