// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's main page: the text box with its alignment buttons, the date line, the position
// map, and the tabs of the settings pages below them.
#include "dialogs/NoteEditor.h"

#include "Clock.h"
#include "NoteText.h"
#include "ObjectName.h"
#include "PlainText.h"
#include "ProgramContext.h"
#include "dialogs/AlarmSettings.h"
#include "dialogs/PositionMapView.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The pictures of the alignment buttons: lines set left, centred or right (align 1, 2, 3); the
// header's pictures carry a bold bar on top for the header line.
QIcon alignmentIcon(bool header, int align)
{
    // Drawn for the sharpest screen; Qt brings it down for the others.
    const qreal ratio = qGuiApp->devicePixelRatio();
    QPixmap picture(QSize(16, 16) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QColor ink(0x2f, 0x3a, 0x48);
    const QColor faint(0x8a, 0x94, 0xa2);
    auto line = [&](int y, int length, int thickness, const QColor& colour) {
        const int x = align == 1 ? 1 : align == 3 ? 15 - length : (16 - length) / 2;
        painter.fillRect(x, y, length, thickness, colour);
    };
    if (header) {
        line(1, 10, 3, ink);
        line(7, 14, 1, faint);
        line(10, 9, 1, faint);
        line(13, 12, 1, faint);
    } else {
        line(2, 14, 1, ink);
        line(5, 9, 1, ink);
        line(8, 14, 1, ink);
        line(11, 9, 1, ink);
        line(14, 12, 1, ink);
    }
    return QIcon(picture);
}

} // namespace

QWidget* NoteEditor::buildMainPage()
{
    auto* page = new QWidget;

    m_textLabel = plainLabel(page);
    m_textBox = named(new QPlainTextEdit(page), "textBox");
    m_textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textBox->setMinimumSize(380, 110);
    // Tab moves on to the next control, as in the other boxes of the dialog.
    m_textBox->setTabChangesFocus(true);
    m_textBox->installEventFilter(this);

    m_headerAlignMenu = named(new QMenu(this), "headerAlignMenu");
    m_textAlignMenu = named(new QMenu(this), "textAlignMenu");
    const std::array<const char*, 3> headerNames{"headerLeft", "headerCentre", "headerRight"};
    const std::array<const char*, 3> textNames{"textLeft", "textCentre", "textRight"};
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        m_headerItems[at] = m_headerAlignMenu->addAction(alignmentIcon(true, i + 1), QString());
        m_headerItems[at]->setObjectName(QString::fromLatin1(headerNames[at]));
        m_textItems[at] = m_textAlignMenu->addAction(alignmentIcon(false, i + 1), QString());
        m_textItems[at]->setObjectName(QString::fromLatin1(textNames[at]));
    }
    m_headerAlignButton = named(new QToolButton(page), "headerAlignButton");
    m_textAlignButton = named(new QToolButton(page), "textAlignButton");
    m_headerAlignButton->setMenu(m_headerAlignMenu);
    m_textAlignButton->setMenu(m_textAlignMenu);
    for (QToolButton* button : {m_headerAlignButton, m_textAlignButton}) {
        button->setPopupMode(QToolButton::InstantPopup);
        button->setIconSize(QSize(16, 16));
        button->setAutoRaise(true);
    }
    m_cutNotice = named(plainLabel(page), "cutNotice");
    m_cutNotice->setWordWrap(true);
    m_cutNotice->hide();
    m_showModDate = named(new QCheckBox(page), "showModDate");
    m_showModDate->setChecked(true);

    m_positionLabel = plainLabel(page);
    m_positionMap = named(new PositionMapView(m_map, page), "positionMap");

    m_settingsPages = named(new QTabWidget(page), "settingsPages");
    // The alarm settings need the page control; the general page holds their group.
    m_alarm = new AlarmSettings(m_ctx.language, m_ctx.clock, m_settingsPages, page);
    m_settingsPages->addTab(buildGeneralPage(), QString());
    m_settingsPages->addTab(buildSkinPage(), QString());
    m_settingsPages->addTab(m_alarm->reminderPage(), QString());

    auto* textHead = new QHBoxLayout;
    textHead->addWidget(m_textLabel);
    textHead->addStretch(1);
    textHead->addWidget(m_headerAlignButton);
    textHead->addWidget(m_textAlignButton);
    auto* textColumn = new QVBoxLayout;
    textColumn->addLayout(textHead);
    textColumn->addWidget(m_textBox, 1);
    textColumn->addWidget(m_cutNotice);
    textColumn->addWidget(m_showModDate);
    auto* mapColumn = new QVBoxLayout;
    mapColumn->addSpacing(m_textAlignButton->sizeHint().height() - m_positionLabel->sizeHint().height());
    mapColumn->addWidget(m_positionLabel);
    mapColumn->addWidget(m_positionMap);
    mapColumn->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(textColumn, 1);
    top->addSpacing(6);
    top->addLayout(mapColumn);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top, 1);
    layout->addWidget(m_settingsPages, 0);
    // The alignment buttons stand above the text box, so Tab reaches them before it.
    setTabOrder(m_textAlignButton, m_textBox);
    return page;
}

void NoteEditor::redrawMap()
{
    m_positionMap->setNoteColors(m_swatch[0], m_swatch[1], m_swatch[2]);
}

void NoteEditor::setHeaderAlign(int align)
{
    m_headerAlign = align;
    m_headerAlignButton->setIcon(m_headerItems[static_cast<std::size_t>(align - 1)]->icon());
}

void NoteEditor::setTextAlign(int align)
{
    m_textAlign = align;
    m_textAlignButton->setIcon(m_textItems[static_cast<std::size_t>(align - 1)]->icon());
}
