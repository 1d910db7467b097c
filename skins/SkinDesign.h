// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

#include <vector>

// How one of the shipped skins looks: its palette and the style of its line glyphs.
struct SkinDesign
{
    // How a symbol is drawn: a line colour, the fill of closed shapes (transparent: outline only),
    // an accent colour for the one part that tells the symbol apart, and the line width.
    struct Ink
    {
        QColor line;
        QColor fill;
        QColor accent;
        qreal width = 1.3;
    };

    QString fileName; // without ".vds"
    QString name;
    QString comment;

    // The panel.
    QColor titleTop, titleBottom, bodyTop, bodyBottom;
    QColor frame;      // outline of the whole panel
    QColor frameLight; // inner light edge at the top and left; transparent for none
    QColor wellTop, wellBottom, wellEdge;
    QColor titleText, titleShadow; // shadow transparent for none
    QString titleFont;
    bool titleItalic = false;
    int titlePixels = 11;
    QColor ruling; // faint lines across the panel (paper); transparent for none

    // Glyphs on the panel (wells and title plates), disabled panel glyphs, the tray icon, the
    // images of the menus (on the menu's light colour) and the sticker buttons (on light notes).
    Ink panel;
    Ink disabled;
    Ink tray;
    QColor trayBadge; // the plate behind the tray symbol
    Ink menu;
    QColor menuPlate; // behind a chosen alignment
    Ink sticker;
    Ink stickerPressed;
    QColor stickerPlate;
    QColor stickerWarnPlate; // behind close and delete while pressed
    Qt::PenCapStyle cap = Qt::RoundCap;
    qreal corner = 2.0; // radius of rounded shapes
};

// The skins that ship with the program.
std::vector<SkinDesign> shippedDesigns();
