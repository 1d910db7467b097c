// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

#include <vector>

class QPainter;
class QPixmap;
struct Note;
struct NoteSkin;
struct PanelLook;

// How the options dialog draws a note as a small picture: the default note's preview and the
// About page's tips. The note's `left`, `top`, `width` and `height` are pixels of the target; the
// alignments come from `aligns`, the default note, in both uses.
struct ExampleLook
{
    const PanelLook& look;
    const std::vector<NoteSkin>& skins;
    int headerAlign; // 1 left, 3 right, otherwise centred
    int textAlign;   // 2 centred, 3 right, otherwise left
};

// Draws the note's frame, background (or its skin's pattern), the sticker buttons, the header
// and as many whole lines of the text as fit. `header` and `text` are the texts to show.
void drawExampleNote(QPainter& painter, const Note& note, const QString& header, const QString& text,
                     const ExampleLook& look);

// The default note's preview on a picture of `size`: a framed navy field with the note 10 pixels
// in from each edge. An empty header shows `emptyHeader`, an empty text `emptyText` three times.
QPixmap defaultNotePreview(QSize size, const Note& note, const QString& emptyHeader, const QString& emptyText,
                           const ExampleLook& look);
