// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ImportDialog.h"

#include "HelpUrl.h"
#include "ModalDialog.h"
#include "NoteImport.h"
#include "PlainText.h"
#include "ProgramContext.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the buttons and layout, then fills the list at once through listSources, so the list and
// the intro already match what is on this computer when the dialog first shows.
ImportDialog::ImportDialog(ProgramContext& context, QWidget* parent) : QDialog(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(QStringLiteral("Import Notes"));
    addHelpKey(*this, context, "import");
    m_intro = plainLabel(this);
    m_intro->setWordWrap(true);
    m_list = new QListWidget(this);
    m_list->setAccessibleName(QStringLiteral("Notes found"));
    m_intro->setBuddy(m_list);
    m_importButton = new QPushButton(QStringLiteral("&Import"), this);
    // Only Import answers Enter: the other two buttons have auto-default off, so taking focus does
    // not make them the default.
    m_importButton->setDefault(true);
    m_fileButton = new QPushButton(QStringLiteral("From &file\u2026"), this);
    m_fileButton->setAutoDefault(false);
    m_closeButton = new QPushButton(QStringLiteral("Close"), this);
    m_closeButton->setAutoDefault(false);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_importButton, QDialogButtonBox::ActionRole);
    buttons->addButton(m_fileButton, QDialogButtonBox::ActionRole);
    // Close takes the reject role, so it and Esc both end in QDialog::reject.
    buttons->addButton(m_closeButton, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_intro);
    // The stretch factor of 1 gives all spare height to the list rather than to the intro or the
    // buttons.
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);

    connect(m_importButton, &QPushButton::clicked, this, &ImportDialog::importSelected);
    connect(m_fileButton, &QPushButton::clicked, this, &ImportDialog::importFromFile);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Enter goes to the default button; a double click imports as well.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ImportDialog::importSelected);

    listSources();
    resize(460, 260);
}

// Each source is read in full here just to count its notes or to report why it cannot be read.
// List row i always stands for m_sources[i], which importSelected relies on.
void ImportDialog::listSources()
{
    m_sources = foundImportSources(importPlacesHere());
    m_list->clear();
    for (const ImportSource& source : m_sources) {
        const ImportRead read = readImportSource(source);
        const QString title = QString::fromStdString(std::string(importSourceTitle(source.kind)));
        const QString path = QString::fromStdString(source.path);
        // A source that fails to read still gets a row, with the ImportCannot text carrying its
        // title and error instead of a count, so rows and sources stay aligned.
        m_list->addItem(read.error.empty()
                            ? QStringLiteral("%1: %2 notes (%3)").arg(title).arg(read.notes.size()).arg(path)
                            : programText(m_ctx.language, ProgramText::ImportCannot)
                                  .arg(title, QString::fromStdString(read.error)));
    }
    m_intro->setText(
        m_sources.empty()
            ? QStringLiteral("No notes of xpad, Indicator Stickynotes or Sticky were found on this "
                             "computer. A copied notes file or xpad folder can be imported from "
                             "a file.")
            : QStringLiteral("Notes of these programs were found on this computer. Notes that are "
                             "here already are not imported again."));
    // With nothing found, the list and Import are disabled and focus goes to the file button, the
    // only way left to import.
    m_importButton->setEnabled(!m_sources.empty());
    m_list->setEnabled(!m_sources.empty());
    if (!m_sources.empty()) {
        // The first row is selected so that Enter or Import works without a click first.
        m_list->setCurrentRow(0);
        m_list->setFocus();
    } else {
        m_fileButton->setFocus();
    }
}

void ImportDialog::importSelected()
{
    const int row = m_list->currentRow();
    // currentRow is -1 with no selection; the bounds check turns that, or any row without a
    // source, into doing nothing.
    if (row >= 0 && static_cast<std::size_t>(row) < m_sources.size()) {
        import(m_sources[static_cast<std::size_t>(row)]);
    }
}

void ImportDialog::importFromFile()
{
    QFileDialog dialog(
        this, QStringLiteral("Import notes from a file"), QDir::homePath(),
        QStringLiteral("Notes files (*.json info-* indicator-stickynotes .stickynotes);;All files (*)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A cancelled file dialog, or one accepted with no file, returns without a message.
    if (execModal(m_ctx.run, this, dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    // xpad keeps a folder of files: choosing any of its info files stands for the folder.
    const QFileInfo file(chosen);
    // Choosing "folder/info-x" gives the path "folder", the whole xpad folder; any other name
    // keeps the file's own absolute path.
    const std::string path = file.fileName().startsWith(QStringLiteral("info-"))
                                 ? file.absolutePath().toStdString()
                                 : file.absoluteFilePath().toStdString();
    const auto source = importSourceAt(path);
    // When importSourceAt finds no source at that path, the user is warned with the name as chosen
    // and nothing is imported.
    if (!source) {
        tell(QMessageBox::Warning, QStringLiteral("%1 is gone.").arg(chosen));
        return;
    }
    import(*source);
}

// The work is done by importNotes against the program context. The report always appears, with a
// warning icon when the outcome carries an error. The list is not read again afterwards.
void ImportDialog::import(const ImportSource& source)
{
    const ImportOutcome outcome = importNotes(m_ctx, source);
    tell(outcome.error.empty() ? QMessageBox::Information : QMessageBox::Warning, importReport(outcome, m_ctx.language));
}

// The box takes this dialog's title and runs modally over it through the program's modal runner.
void ImportDialog::tell(QMessageBox::Icon icon, const QString& text)
{
    PlainMessageBox box(icon, windowTitle(), text, QMessageBox::Ok, this);
    execModal(m_ctx.run, this, box);
}
