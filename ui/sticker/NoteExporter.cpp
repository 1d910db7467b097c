// SPDX-License-Identifier: GPL-3.0-or-later
#include "sticker/NoteExporter.h"

#include "LangText.h"
#include "ModalDialog.h"
#include "ModificationText.h"
#include "NoteStyle.h"
#include "NoteText.h"
#include "PlainText.h"
#include "io/SafeSave.h"
#include "model/NoteEntry.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "settings/TextIds.h"
#include "sticker/NoteWindow.h"
#include "sticker/StickerList.h"
#include "text/NoteExport.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextDocument>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

QString programTitle(const LanguageTables& language)
{
    return langText(language, language.captions(Caption::ProgramTitle));
}

QString modifiedLine(const NoteWindow& sticker, const LanguageTables& language)
{
    return langText(language, language.dialogs(Dialog::DateModified)) + QLatin1Char(' ') +
           modificationText(sticker.note.alarm.schedule.modDate());
}

bool showsModDate(const NoteWindow& sticker)
{
    return sticker.note.alarm.schedule.showModDate() == 1;
}

// Where a save dialog starts before the user chose a folder for the program's files.
QString startFolder(const QString& folder)
{
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        return folder;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

void exportNoteToText(const NoteWindow& sticker, const LanguageTables& language, RunState& run,
                      StickerList& stickers, QWidget* parent, QString& folder)
{
    if (sticker.stored == nullptr) {
        return;
    }
    // The sticker may be gone by the time the dialog returns, so everything is taken from it now.
    const NoteTexts texts = readNoteTexts(sticker.stored->note(), ansiCodePage());
    const std::vector<std::string> lines =
        exportLines(texts.header, texts.text, showsModDate(sticker),
                    modifiedLine(sticker, language).toStdString(), programTitle(language).toStdString());
    const QString proposed = QString::fromStdString(safeFileName(
        (langText(language, language.captions(Caption::ExportFilePrefix)) + shownText(texts.header))
            .toStdString()));

    // Not owned by `parent`: the sticker may be freed while the dialog is open.
    const QPointer<QWidget> owner(parent);
    QFileDialog dialog(nullptr, QStringLiteral("Save note as text document"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Text Documents (TXT) (*.txt)"));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // Without a folder the dialog would start wherever the last file dialog of the program was.
    dialog.setDirectory(startFolder(folder));
    dialog.selectFile(proposed);

    const StickerList::Lowered lowered(stickers);
    if (execModal(run, owner, dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        QString error;
        const QString chosen = dialog.selectedFiles().constFirst();
        folder = QFileInfo(chosen).absolutePath();
        const std::string path = QFile::encodeName(chosen).toStdString();
        if (!writeNoteText(path, lines, error)) {
            PlainMessageBox box(QMessageBox::Critical, programTitle(language), error, QMessageBox::Ok);
            execModal(run, owner, box);
        }
    }
}

void printNote(const NoteWindow& sticker, const Settings& settings, const LanguageTables& language,
               RunState& run, StickerList& stickers, QWidget* parent, QString& folder)
{
    if (sticker.stored == nullptr) {
        return;
    }
    // As for the export, nothing of the sticker is used once the dialog is open.
    const NoteTexts texts = readNoteTexts(sticker.stored->note(), ansiCodePage());
    const QString header = shownText(texts.header);
    std::vector<QString> lines;
    for (const std::string& line : printLines(texts.header, texts.text, showsModDate(sticker),
                                              modifiedLine(sticker, language).toStdString(),
                                              settings.useSignature, settings.signature)) {
        lines.push_back(shownText(line));
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(programTitle(language) + QStringLiteral(" - ") + header);
    // Printing to a file would otherwise propose the document name cut at its last dot. The name
    // is set for the PDF entry only: the format goes back to the printer's, so a real printer
    // stays the one the dialog offers first.
    const QString pdfName = QString::fromStdString(safeFileName(
        (header.isEmpty() ? langText(language, language.captions(Caption::ExportFilePrefix)) : header)
            .toStdString()));
    printer.setOutputFileName(QDir(startFolder(folder)).filePath(pdfName + QStringLiteral(".pdf")));
    printer.setOutputFormat(QPrinter::NativeFormat);
    const QPointer<QWidget> owner(parent);
    QPrintDialog dialog(&printer, nullptr);

    const StickerList::Lowered lowered(stickers);
    if (execModal(run, owner, dialog) == QDialog::Accepted) {
        if (!printer.outputFileName().isEmpty()) {
            folder = QFileInfo(printer.outputFileName()).absolutePath();
        }
        QString error;
        if (!paintNoteLines(printer, lines, fontOf(settings.printFont), colorOf(settings.printFont.color),
                            error)) {
            PlainMessageBox box(QMessageBox::Critical, programTitle(language), error, QMessageBox::Ok);
            execModal(run, owner, box);
        }
    }
}

bool writeNoteText(const std::string& path, const std::vector<std::string>& lines, QString& error)
{
    const std::string text = joinLines(lines);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // A file made to be passed on: readable as the user's other new files are.
    const SaveResult result = saveFileSafelyWithReason(path, bytes, {}, NewFileAccess::FollowUmask);
    if (result.code == 0) {
        return true;
    }
    error = QFile::decodeName(path.c_str()) + QStringLiteral("\n\n") +
            (result.code == -1 ? QStringLiteral("The file cannot be created.")
                               : QStringLiteral("The file cannot be written."));
    if (result.reason != 0) {
        error += QLatin1Char(' ') + QString::fromLocal8Bit(std::strerror(result.reason)) + QLatin1Char('.');
    }
    return false;
}

bool paintNoteLines(QPrinter& printer, const std::vector<QString>& lines, const QFont& font,
                    const QColor& color, QString& error)
{
    // The print area is measured on the whole paper, so the painter must start at its corner
    // rather than at the printable area's.
    printer.setFullPage(true);
    const QRect paper = printer.pageLayout().fullRectPixels(printer.resolution());
    const PageRect a = printArea(paper.width(), paper.height());
    const QRect area(QPoint(a.left, a.top), QPoint(a.right, a.bottom));

    const QStringList text(lines.begin(), lines.end());
    QTextDocument document;
    // Fonts are measured on the printer, or a point would be a screen pixel.
    document.documentLayout()->setPaintDevice(&printer);
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    document.setPlainText(text.join(QLatin1Char('\n')));
    // With a page height the layout moves a line that would cross a page's end to the next page.
    document.setPageSize(area.size());

    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString target =
            printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        error = QStringLiteral("Printing to %1 could not start.").arg(target);
        return false;
    }
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, color);
    const int pages = document.pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !printer.newPage()) {
            painter.end();
            error = QStringLiteral("The printer stopped before page %1.").arg(page + 1);
            return false;
        }
        const int top = page * area.height();
        painter.save();
        painter.translate(area.left(), area.top() - top);
        painter.setClipRect(QRectF(0, top, area.width(), area.height()));
        // The line that opens the next page touches this page's bottom edge; drawn here, it would
        // be clipped away but still land in the printed document's text.
        context.clip = QRectF(0, top, area.width(), area.height() - 1);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        error = QStringLiteral("The printer reported an error; the note may not have been printed.");
        return false;
    }
    return true;
}
