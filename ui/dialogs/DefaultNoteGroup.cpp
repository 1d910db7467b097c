// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/DefaultNoteGroup.h"

#include "Clock.h"
#include "LangText.h"
#include "ModalDialog.h"
#include "PlainText.h"
#include "ProgramContext.h"
#include "ScreenAreas.h"
#include "dialogs/NoteEditor.h"
#include "model/NoteList.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "settings/TextIds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// The fixed size of both the preview label and the pixmap drawn for it, so the picture fills the
// label exactly.
constexpr QSize previewSize{233, 129};
}

// m_working is the default note being worked on. changeNote and resetNote alter only m_working;
// the note list's default note is set from it in store.
DefaultNoteGroup::DefaultNoteGroup(ProgramContext& context, StickerList& stickers,
                                   std::function<ExampleLook()> exampleLook, QWidget* parent)
    : QGroupBox(parent), m_ctx(context), m_stickers(stickers), m_exampleLook(std::move(exampleLook)),
      m_working(context.notes.defaultNote), m_exampleLabel(plainLabel(this)), m_preview(plainLabel(this)),
      m_changeLabel(plainLabel(this)), m_change(new QPushButton(this)), m_reset(new QPushButton(this)),
      m_randomColor(new QCheckBox(this)), m_randomPosition(new QCheckBox(this)),
      m_editableClipboard(new QCheckBox(this))
{
    setObjectName(QStringLiteral("defaultNoteGroup"));
    m_preview->setObjectName(QStringLiteral("defaultNotePreview"));
    m_preview->setFixedSize(previewSize);
    m_change->setObjectName(QStringLiteral("changeDefaultNote"));
    m_reset->setObjectName(QStringLiteral("resetDefaultNote"));
    QFont bold = m_reset->font();
    bold.setBold(true);
    m_reset->setFont(bold);
    m_randomColor->setObjectName(QStringLiteral("randomColor"));
    m_randomPosition->setObjectName(QStringLiteral("randomPosition"));
    m_editableClipboard->setObjectName(QStringLiteral("editableClipboard"));

    // The preview spans rows 1 to 4 of column 0 beside the two buttons. Row 3's stretch takes the
    // spare height so the buttons stay at the top. The three check boxes span both columns below.
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_exampleLabel, 0, 0);
    layout->addWidget(m_preview, 1, 0, 4, 1);
    layout->addWidget(m_changeLabel, 0, 1);
    layout->addWidget(m_change, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_reset, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    layout->setRowStretch(3, 1);
    layout->addWidget(m_randomColor, 5, 0, 1, 2);
    layout->addWidget(m_randomPosition, 6, 0, 1, 2);
    layout->addWidget(m_editableClipboard, 7, 0, 1, 2);
    layout->setColumnStretch(1, 1);

    connect(m_change, &QPushButton::clicked, this, &DefaultNoteGroup::changeNote);
    connect(m_reset, &QPushButton::clicked, this, &DefaultNoteGroup::resetNote);
}

// Reloads from the program's settings and default note, which drops any change the buttons made
// since the last store.
void DefaultNoteGroup::fill()
{
    const Settings& settings = m_ctx.settings;
    m_randomColor->setChecked(settings.randomColor);
    m_randomPosition->setChecked(settings.randomPosition);
    m_editableClipboard->setChecked(settings.editableClipboard);
    m_working = m_ctx.notes.defaultNote;
    drawPreview();
}

// Only the default note and the three options are set here; writing them anywhere else is left to
// the caller.
void DefaultNoteGroup::store()
{
    m_ctx.notes.defaultNote = m_working;
    Settings& settings = m_ctx.settings;
    settings.randomColor = m_randomColor->isChecked();
    settings.randomPosition = m_randomPosition->isChecked();
    settings.editableClipboard = m_editableClipboard->isChecked();
}

void DefaultNoteGroup::applyTexts()
{
    const LanguageTables& language = m_ctx.language;
    auto caption = [&language](int i) { return langText(language, language.captions(i)); };
    setTitle(caption(Caption::DefaultNoteGroup) + QLatin1Char(' '));
    m_exampleLabel->setText(caption(Caption::DefaultNoteExample));
    m_preview->setAccessibleName(caption(Caption::DefaultNoteExample));
    m_changeLabel->setText(caption(Caption::ChangeDefaultNoteLabel));
    m_change->setText(caption(Caption::ChangeDefaultNote));
    m_change->setAccessibleDescription(caption(Caption::ChangeDefaultNoteLabel));
    m_reset->setText(caption(Caption::ResetDefaultNote));
    m_randomColor->setText(caption(Caption::RandomColor));
    m_randomPosition->setText(caption(Caption::RandomPosition));
    m_editableClipboard->setText(caption(Caption::EditableClipboard));
    // The preview's example header and text are language texts as well, so the preview is drawn
    // again.
    drawPreview();
}

// m_exampleLook is called on every draw, so the preview uses whatever look it returns at that
// moment.
void DefaultNoteGroup::drawPreview()
{
    const LanguageTables& language = m_ctx.language;
    m_preview->setPixmap(
        defaultNotePreview(previewSize, m_working, langText(language, language.texts(Hint::ExampleHeader)),
                           langText(language, language.texts(Hint::ExampleText)), m_exampleLook()));
}

// The editor works in default-note mode on a copy of m_working. execModal runs it counted in
// RunState, so the notes file is not reloaded while it is open. Only an accepted editor's note
// replaces m_working.
void DefaultNoteGroup::changeNote()
{
    NoteEditor editor(m_ctx, m_stickers, EditorMode::DefaultNote, m_working, nullptr, window());
    if (execModal(m_ctx.run, window(), editor) == QDialog::Accepted) {
        m_working = editor.workNote();
        drawPreview();
    }
}

// The factory default is built from the first colour scheme, the screen's work area and the
// present time. As with changeNote, only m_working changes until store.
void DefaultNoteGroup::resetNote()
{
    m_working =
        factoryDefaultNote(m_ctx.settings.colorScheme(0), m_ctx.screens.workArea(), m_ctx.clock.now());
    drawPreview();
}
