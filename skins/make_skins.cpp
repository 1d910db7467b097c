// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the skins that ship with the program and writes them as skin files into one folder, and the
// built-in skin's sheet at scales 1 to 3 as the pixels the program carries (SCALE.rgb32).
// Usage: make-skins <skins folder> <built-in sheet folder>
#include "DesignedSheet.h"
#include "SkinDesign.h"

#include "skin/ClassicSkinSheet.h"
#include "skin/SkinSheetImage.h"
#include "skins/SkinFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-skins <skins folder> <built-in sheet folder>\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    QDir().mkpath(folder);
    for (const SkinDesign& design : shippedDesigns()) {
        SkinFile record;
        setSheet(record, designedSheet(design));
        record.name = skinText(design.name);
        record.versionText = u"1.0";
        record.author = u"The Memvara Lite developers";
        record.email = u"skins@memvara-lite.example.org";
        record.comment = skinText(design.comment);
        const QString path = folder + design.fileName + QStringLiteral(".vds");
        const int code = writeSkinFile(record, QFile::encodeName(path).toStdString());
        if (code != SkinCode::ok) {
            std::fprintf(stderr, "make-skins: writing %s failed with %d\n", qPrintable(path), code);
            return 1;
        }
        // Installed beside the program for every user to read.
        QFile::setPermissions(path,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    const QString sheetFolder = QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + QLatin1Char('/');
    QDir().mkpath(sheetFolder);
    for (int scale = 1; scale <= 3; ++scale) {
        const QString path = sheetFolder + QString::number(scale) + QStringLiteral(".rgb32");
        const QImage sheet = drawClassicSkinSheet(scale);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char*>(sheet.constBits()),
                                                           sheet.sizeInBytes()) != sheet.sizeInBytes()) {
            std::fprintf(stderr, "make-skins: writing %s failed\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
