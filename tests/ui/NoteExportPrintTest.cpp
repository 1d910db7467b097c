// SPDX-License-Identifier: GPL-3.0-or-later
#include "sticker/NoteExporter.h"
#include "text/NoteExport.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Word
{
    // Pages count from 1, because wordsOf raises its counter at each page tag before it reads that
    // page's words. A word found before any page tag would carry page 0.
    int page;
    double xMin, yMin, xMax, yMax;
    QString text;
};

// Runs a command-line tool and returns its standard output decoded as UTF-8. If the tool runs past
// thirty seconds or exits nonzero, it records a non-fatal test failure with the tool's standard
// error and returns an empty string, so callers then find no words or lines.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The words of a PDF with their boxes in points, from the top left corner of their page.
std::vector<Word> wordsOf(const QString& pdf, int& pages)
{
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // One pattern matches both page openings and word elements, so a single pass keeps words in
    // document order while it counts pages. Word text is taken as it stands up to the next tag.
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<Word> words;
    pages = 0;
    for (const QRegularExpressionMatch& m : tag.globalMatch(html)) {
        // Only the page alternative has no capture groups, so comparing the whole match is enough
        // to tell the two apart.
        if (m.captured(0) == QStringLiteral("<page ")) {
            ++pages;
            continue;
        }
        words.push_back({pages, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

// Points the printer at an A4 PDF at 600 dpi. That resolution fixes the device units that the
// margin figures in the first test are written in.
void toPdf(QPrinter& printer, const QString& file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

} // namespace

TEST(NoteExportPrint, PrintedTextStaysInsideTheMarginsOnEveryPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("note.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, pdf);
    // A4 at 600 dpi (4958 x 7017 units) has as many whole hundredths as a 4961 x 7016 page: the
    // text starts 490 units from the left and 350 from the top, and ends 245 units before the right
    // edge and 350 before the bottom one.
    const QRect paper = printer.pageLayout().fullRectPixels(printer.resolution());
    // These two checks guard the premise of those margin figures: if the page's size in device
    // units changed, the expected offsets below would no longer hold.
    ASSERT_EQ((paper.width() - 1) / 100, 49);
    ASSERT_EQ((paper.height() - 1) / 100, 70);

    // Sixty numbered words on one line, far wider than the page, force wrapping. The numbers keep
    // every word distinct for the duplicate check.
    QString longLine;
    for (int i = 0; i < 60; ++i) {
        longLine += QStringLiteral("wrapped%1 ").arg(i);
    }
    // Header comes first and Signature last, with ninety short lines between, so the text has to
    // run onto a second page.
    std::vector<QString> lines{QStringLiteral("Header"), longLine};
    for (int i = 0; i < 90; ++i) {
        lines.push_back(QStringLiteral("line%1").arg(i));
    }
    lines.push_back(QStringLiteral("Signature"));
    const int pointSize = 12;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(pointSize);

    QString error;
    // paintNoteLines returns whether it succeeded and fills error with the reason when it did not.
    ASSERT_TRUE(paintNoteLines(printer, lines, font, QColor(200, 0, 0), error)) << error.toStdString();

    int pages = 0;
    const std::vector<Word> words = wordsOf(pdf, pages);
    ASSERT_GE(pages, 2) << "ninety lines of 12 points need a second page";
    ASSERT_FALSE(words.empty());

    // One device unit is 72/600 = 0.12 points, so the 490-unit left margin lies at 58.8 points.
    const double unit = 72.0 / 600.0; // pdftotext measures in points
    const double left = 490 * unit;
    const double top = 350 * unit;
    const double right = (paper.width() - 245) * unit;
    const double bottom = (paper.height() - 350) * unit;
    const double slack = 1.0; // glyph boxes come from the font's own ascent and descent
    for (const Word& w : words) {
        SCOPED_TRACE(w.text.toStdString());
        EXPECT_GE(w.xMin, left - slack);
        EXPECT_LE(w.xMax, right + slack);
        EXPECT_GE(w.yMin, top - slack);
        EXPECT_LE(w.yMax, bottom + slack);
        // Word boxes must be between 10.8 and 18 points tall, which ties the printed size to the
        // font's 12 points.
        EXPECT_GT(w.yMax - w.yMin, 0.9 * pointSize);
        EXPECT_LT(w.yMax - w.yMin, 1.5 * pointSize);
    }
    // Every word of the note is unique, so a line printed on two pages shows up twice.
    QStringList seen;
    for (const Word& w : words) {
        EXPECT_FALSE(seen.contains(w.text)) << w.text.toStdString() << " is printed twice";
        seen.append(w.text);
    }
    const Word& first = words.front();
    EXPECT_EQ(first.text, QStringLiteral("Header"));
    EXPECT_NEAR(first.xMin, left, slack);
    // The vertical tolerance is wider than slack here, because the box of the first word need not
    // start exactly at the margin line.
    EXPECT_NEAR(first.yMin, top, 3.0);
    // This finds the rightmost edge of any word. Wrapping that broke well before the margin would
    // leave it more than 60 points short.
    const double widest = std::max_element(words.begin(), words.end(), [](const Word& a, const Word& b) {
                              return a.xMax < b.xMax;
                          })->xMax;
    EXPECT_GT(widest, right - 60) << "a long line wraps at the right margin, not before";
    // The first word of each later page must also sit at the top margin, so each page break starts
    // placing text at the margin again.
    for (int page = 2; page <= pages; ++page) {
        const auto firstOnPage =
            std::find_if(words.begin(), words.end(), [page](const Word& w) { return w.page == page; });
        ASSERT_NE(firstOnPage, words.end());
        EXPECT_NEAR(firstOnPage->yMin, top, 3.0) << "page " << page << " starts at the top margin";
    }

    // Layout text is split on line feeds and form feeds with empty pieces dropped. The last
    // element is then the final printed line, whichever page it lands on.
    const QStringList text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .split(QRegularExpression(QStringLiteral("[\n\f]")), Qt::SkipEmptyParts);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(text.constLast().trimmed(), QStringLiteral("Signature"));

    // The print colour: the rendered first page has red ink and nothing dark.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"), QStringLiteral("1"),
         QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), QStringLiteral("-png"),
         pdf, dir.filePath(QStringLiteral("page"))});
    // With -singlefile, pdftoppm writes page.png for the prefix "page", rendering only page 1 at
    // 50 dpi. Its result is not checked, so a failed render shows up as a null image.
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    // A pixel counts as red when its red channel is above 150 and the other two are below 100. Any
    // pixel with red below 100 counts as dark, so white paper and red ink pass, but black or blue
    // ink would not.
    int red = 0;
    int dark = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            red += c.red() > 150 && c.green() < 100 && c.blue() < 100 ? 1 : 0;
            dark += c.red() < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_EQ(dark, 0);
}

TEST(NoteExportPrint, PrintingThatCannotStartReportsWhere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The subfolder does not exist, so printing cannot start. The error must then name the target
    // file.
    const QString pdf = dir.filePath(QStringLiteral("missing/note.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, pdf);
    QString error;
    EXPECT_FALSE(paintNoteLines(printer, {QStringLiteral("Header")}, QFont(), Qt::black, error));
    EXPECT_TRUE(error.contains(pdf)) << error.toStdString();
}

TEST(NoteExportPrint, ExportedFileHoldsExactlyTheLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path =
        QFile::encodeName(dir.filePath(QStringLiteral("Note_Caf\u00e9.txt"))).toStdString();
    // UTF-8 with line feeds, the note's characters whole whatever the ANSI code page holds.
    const std::vector<std::string> lines = exportLines(
        "Café ☕", "first\r\nsecond", true, "Date Modified: 03.02.2024 14:05:09", "Memvara Lite v 3.12");
    // The expected text is the header, then the body with its CRLF turned into LF, a blank line,
    // the date line, another blank line and the version line, each ending in a line feed.
    const std::string expected = "Café ☕\nfirst\nsecond\n\nDate Modified: 03.02.2024 14:05:09\n"
                                 "\nMemvara Lite v 3.12\n";
    {
        // A longer file already at the path checks that the export replaces the whole file, not
        // just its start.
        QFile old(QString::fromStdString(path));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older and much longer file that the export replaces entirely");
    }

    QString error;
    ASSERT_TRUE(writeNoteText(path, lines, error)) << error.toStdString();
    QFile written(QString::fromStdString(path));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), expected);
    EXPECT_TRUE(error.isEmpty());
    // Only the note file may remain in the folder afterward.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Note_Caf\u00e9.txt")})
        << "no temporary file is left behind";
}

TEST(NoteExportPrint, WritingIntoAMissingFolderFailsWithTheReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("no such folder/Note_.txt"));
    QString error;
    // The parent folder is missing, so the write must fail. The error must name the path and
    // include the system's text for ENOENT, and no file may be created.
    EXPECT_FALSE(writeNoteText(QFile::encodeName(path).toStdString(), {"line"}, error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(ENOENT)))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
}
