// SPDX-License-Identifier: GPL-3.0-or-later
#include "sticker/NoteWindow.h"

#include "Clock.h"
#include "DesktopWindowKind.h"
#include "LangText.h"
#include "ModalDialog.h"
#include "ModificationText.h"
#include "NoteStyle.h"
#include "NoteText.h"
#include "PictureButton.h"
#include "ProgramContext.h"
#include "ScreenAreas.h"
#include "SoundPlayer.h"
#include "WindowMove.h"
#include "WindowPlace.h"
#include "layout/MonitorChoice.h"
#include "layout/StickerGeometry.h"
#include "model/NoteList.h"
#include "schedule/DueEvaluation.h"
#include "schedule/FadeArithmetic.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "settings/TextIds.h"
#include "skin/NotePatterns.h"
#include "skin/PanelLook.h"
#include "sticker/StickerList.h"
#include "sticker/StickerMenu.h"
#include "text/EditBoxText.h"
#include "text/NoteTextSplit.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRecursiveMutex>
#include <QStyleHints>
#include <QTextCursor>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

namespace {

// Where the window system put a sticker and what was stored, for tracing places that went wrong.
Q_LOGGING_CATEGORY(lcPlace, "memvara.place", QtInfoMsg)

// The index in the sticker glyph list that a button shows.
const char* const glyphProperty = "memvaraGlyph";

QIcon glyphIcon(const PanelLook& look, int glyph)
{
    const QPixmap& states = look.stickerGlyphs[static_cast<std::size_t>(glyph)];
    QIcon icon;
    icon.addPixmap(stateOf(states, 0), QIcon::Normal);
    icon.addPixmap(stateOf(states, 1), QIcon::Active);
    return icon;
}

constexpr int borderWidth = 3;
constexpr int bevelWidth = 1;
constexpr int buttonRow = 22;
constexpr int buttonSize = 18;
constexpr int frameGrip = 4;
constexpr int settleMs = 400;

Qt::Alignment alignmentOf(HorizontalAlign align)
{
    switch (align) {
    case HorizontalAlign::Left:
        return Qt::AlignLeft;
    case HorizontalAlign::Right:
        return Qt::AlignRight;
    case HorizontalAlign::Centre:
        break;
    }
    return Qt::AlignHCenter;
}

void setTextColor(QWidget* widget, std::uint32_t color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colorOf(color));
    palette.setColor(QPalette::ButtonText, colorOf(color));
    widget->setPalette(palette);
}

} // namespace

NoteWindow::NoteWindow(ProgramContext& context, StickerList& stickers, NoteEntry* storedNote)
    : QWidget(nullptr, desktopWindowFlags()), stored(storedNote), m_ctx(context), m_stickers(stickers)
{
    opacity = m_ctx.settings.maxAlpha;
    // A sticker is seldom the active window, and its buttons are explained only by their hints.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    m_placeSettled.setSingleShot(true);
    m_placeSettled.setInterval(settleMs);
    connect(&m_placeSettled, &QTimer::timeout, this, &NoteWindow::storePlace);
}

NoteWindow::~NoteWindow() = default;

void NoteWindow::createWindow()
{
    setMinimumSize(m_ctx.settings.minCustomWidth, m_ctx.settings.minCustomHeight);
    const std::vector<NoteSkin>& skins = m_ctx.notes.skins();
    Schedule& schedule = note.alarm.schedule;
    if (schedule.useSkin() == 1) {
        const std::size_t index = usableSkinIndex(schedule.skinIndex(), skins.size());
        schedule.setSkinIndex(static_cast<std::int32_t>(index));
        const NoteSkin& skin = skins[index];
        note.backColor = skin.colors.back;
        note.headerColor = skin.colors.header;
        note.textColor = skin.colors.text;
        m_patternIndex = skin.pictureIndex;
    }

    createButtons();
    for (QLabel** label : {&m_headerLabel, &m_textLabel, &m_dateLabel}) {
        *label = new QLabel(this);
        // The sticker itself handles the mouse on its labels: drag, quick edit, menu.
        (*label)->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_headerLabel->setObjectName(QStringLiteral("HeaderLabel"));
    m_textLabel->setObjectName(QStringLiteral("TextLabel"));
    m_dateLabel->setObjectName(QStringLiteral("DateLabel"));
    m_textLabel->setWordWrap(true);
    m_dateLabel->setWordWrap(true);
    showTexts();
    m_dateLabel->setText(modificationText(schedule.modDate()));
    applyAlignment();
    m_dateLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_dateLabel->setVisible(showsDate());
    recolour();
    refreshTexts();
    if (note.vip != 0) {
        m_preFlashBack = note.backColor;
        m_preFlashHeader = note.headerColor;
    }
    opacity = 255.0f;
    applyGeometry();
}

void NoteWindow::applyAlignment()
{
    const Schedule& schedule = note.alarm.schedule;
    m_headerLabel->setAlignment(alignmentOf(displayedHeaderAlign(schedule)) | Qt::AlignTop);
    m_textLabel->setAlignment(alignmentOf(displayedTextAlign(schedule)) | Qt::AlignTop);
}

void NoteWindow::refreshGlyphs()
{
    for (QToolButton* button : findChildren<QToolButton*>()) {
        const QVariant glyph = button->property(glyphProperty);
        if (glyph.isValid()) {
            button->setIcon(glyphIcon(m_ctx.look, glyph.toInt()));
        }
    }
}

QToolButton* NoteWindow::makeButton(int glyph, int hint)
{
    auto* button = new PictureButton(this);
    button->setProperty(glyphProperty, glyph);
    button->setIcon(glyphIcon(m_ctx.look, glyph));
    button->setIconSize({14, 14});
    button->resize(buttonSize, buttonSize);
    if (hint >= 0) {
        button->setProperty("hint", hint);
    }
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return button;
}

void NoteWindow::createButtons()
{
    // Made from left to right, the order Tab takes along the row; only one pin shows at a time.
    m_pinnedButton = makeButton(4, Hint::ToggleOnTop);
    m_unpinnedButton = makeButton(5, Hint::ToggleOnTop);
    m_editButton = makeButton(3, Hint::EditNote);
    m_deleteButton = makeButton(7, Hint::DeleteSticker);
    m_remindButton = makeButton(2, Hint::RemindLater);
    m_hideButton = makeButton(1, Hint::TuckSticker);
    m_closeButton = makeButton(0, Hint::CloseSticker);
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));
    m_hideButton->setObjectName(QStringLiteral("HideButton"));
    m_remindButton->setObjectName(QStringLiteral("RemindButton"));
    m_deleteButton->setObjectName(QStringLiteral("DeleteButton"));
    m_editButton->setObjectName(QStringLiteral("EditButton"));
    m_pinnedButton->setObjectName(QStringLiteral("PinnedButton"));
    m_unpinnedButton->setObjectName(QStringLiteral("UnpinnedButton"));
    connect(m_closeButton, &QToolButton::clicked, this, &NoteWindow::closeSticker);
    connect(m_deleteButton, &QToolButton::clicked, this, &NoteWindow::deleteSticker);
    connect(m_hideButton, &QToolButton::clicked, this, &NoteWindow::toggleTucked);
    connect(m_remindButton, &QToolButton::clicked, this, &NoteWindow::remindLater);
    connect(m_pinnedButton, &QToolButton::clicked, this, &NoteWindow::toggleOnTop);
    connect(m_unpinnedButton, &QToolButton::clicked, this, &NoteWindow::toggleOnTop);
    connect(m_editButton, &QToolButton::clicked, this, &NoteWindow::openEditor);
    m_editButton->move(22, 4);
    m_pinnedButton->move(4, 4);
    m_unpinnedButton->move(4, 4);
}

void NoteWindow::placeButtons()
{
    const int w = width();
    m_closeButton->move(w - 26, 4);
    m_hideButton->move(w - 46, 4);
    m_remindButton->move(w - 66, 4);
    m_deleteButton->move(w - 86, 4);
    // A tucked sticker is a bare strip at the screen's edge.
    const bool tucked = note.tucked != 0;
    for (QToolButton* button : {m_closeButton, m_hideButton, m_remindButton, m_deleteButton, m_editButton}) {
        button->setVisible(!tucked);
    }
    m_pinnedButton->setVisible(!tucked && note.onTop != 0);
    m_unpinnedButton->setVisible(!tucked && note.onTop == 0);
}

void NoteWindow::refreshTexts()
{
    const LanguageTables& language = m_ctx.language;
    for (QToolButton* button : findChildren<QToolButton*>()) {
        if (button->property("hint").isValid()) {
            button->setToolTip(langText(language, language.texts(button->property("hint").toInt())));
            button->setAccessibleName(button->toolTip());
        }
    }
    if (m_okButton != nullptr) {
        m_okButton->setText(langText(language, language.captions(Caption::EditorOk)));
        m_okButton->setToolTip(langText(language, language.texts(Hint::SetNewText)));
        m_cancelButton->setText(langText(language, language.captions(Caption::EditorCancel)));
        m_cancelButton->setToolTip(langText(language, language.texts(Hint::RestoreOldText)));
        m_saveButton->setToolTip(langText(language, language.dialogs(Dialog::SaveNoteText)));
        m_saveButton->setAccessibleName(m_saveButton->toolTip());
        m_editBox->setAccessibleName(langText(language, language.captions(Caption::TextFirstLineHeader)));
    }
    showTitle();
    if (stored == nullptr || stored->shown == 0) {
        hide();
    }
}

bool NoteWindow::showsDate() const
{
    return note.alarm.schedule.showModDate() != 0;
}

int NoteWindow::headerHeight() const
{
    return QFontMetrics(fontOf(note.headerFont)).height();
}

int NoteWindow::dateLineHeight() const
{
    return QFontMetrics(fontOf(note.textFont)).height();
}

QRect NoteWindow::imageRect() const
{
    return QRect(2, 2, width() - 10, height() - 10);
}

void NoteWindow::recolour()
{
    if (note.alarm.schedule.useSkin() == 1) {
        const std::vector<NoteSkin>& skins = m_ctx.notes.skins();
        const NoteSkin& skin = skins[usableSkinIndex(note.alarm.schedule.skinIndex(), skins.size())];
        note.backColor = skin.colors.back;
        note.headerColor = skin.colors.header;
        note.textColor = skin.colors.text;
        m_patternIndex = skin.pictureIndex;
    }
    m_headerLabel->setFont(fontOf(note.headerFont));
    m_textLabel->setFont(fontOf(note.textFont));
    m_dateLabel->setFont(fontOf(note.textFont));
    setTextColor(m_headerLabel, note.headerColor);
    setTextColor(m_textLabel, note.textColor);
    setTextColor(m_dateLabel, note.headerColor);
    if (m_editBox != nullptr) {
        QPalette palette = m_editBox->palette();
        palette.setColor(QPalette::Base, colorOf(note.backColor));
        palette.setColor(QPalette::Text, colorOf(note.textColor));
        m_editBox->setPalette(palette);
        setTextColor(m_saveButton, note.textColor);
    }
    relayout();
}

void NoteWindow::relayout()
{
    if (m_headerLabel == nullptr) {
        return;
    }
    const int w = width();
    const int h = height();
    const int hh = headerHeight();
    const int dateHeight = showsDate() ? dateLineHeight() : 0;
    if (quickEditing) {
        m_editBox->setGeometry(borderWidth, 25, w - 2 * borderWidth, h - 2 * buttonRow - 10);
        const int top = h - buttonRow - 4;
        m_okButton->move(w - m_cancelButton->width() - 63, top);
        m_cancelButton->move(w - 60, top);
        m_saveButton->move(4, top);
    } else {
        for (QWidget* editing :
             std::initializer_list<QWidget*>{m_editBox, m_okButton, m_cancelButton, m_saveButton}) {
            if (editing != nullptr) {
                editing->hide();
            }
        }
        const bool tucked = note.tucked != 0;
        m_headerLabel->setVisible(!tucked);
        m_textLabel->setVisible(!tucked);
        m_dateLabel->setVisible(showsDate() && !tucked);
        const int labelWidth = w - 12;
        const int textHeight = std::max(0, h - hh - buttonRow - dateHeight - borderWidth - bevelWidth - 4);
        m_headerLabel->setGeometry(borderWidth + bevelWidth, buttonRow, labelWidth, hh);
        m_textLabel->setGeometry(borderWidth + bevelWidth, buttonRow + hh, labelWidth, textHeight);
        m_dateLabel->setGeometry(borderWidth + bevelWidth, buttonRow + hh + textHeight, w - 14, dateHeight);
    }
    placeButtons();
    update();
}

ScreenRect NoteWindow::monitorArea() const
{
    // A tucked sticker is a strip at its monitor's edge; its untucked place says where it is.
    const bool parked = note.tucked != 0 && m_savedLeft >= 0;
    const StickerRect untucked{parked ? m_savedLeft : note.left, note.top, parked ? m_savedWidth : note.width,
                               parked ? note.height + m_savedHeight : note.height};
    return workAreaOf(untucked, m_ctx.screens.workAreas());
}

void NoteWindow::applyGeometry()
{
    const ScreenRect area = monitorArea();
    const bool tucking = note.tucked != 0 && m_savedLeft < 0;
    if (tucking) {
        // The height given back on untucking is the labels' height at the note's own size.
        resize(note.width, note.height);
        relayout();
        const int labels =
            m_headerLabel->height() + m_textLabel->height() + (showsDate() ? m_dateLabel->height() : 0);
        m_savedHeight = std::max(0, labels - 3);
        m_savedLeft = note.left;
        m_savedWidth = note.width;
        const StickerRect strip = tuckedStrip({note.left, note.top, note.width, note.height},
                                              std::max(note.height - m_savedHeight, 1), area);
        note.left = strip.left;
        note.width = strip.width;
        note.height = strip.height;
        opacity = 255.0f;
    }
    // A tucked sticker does not fade.
    fadeBlocked = note.tucked != 0 || quickEditing;
    applyOpacity();
    // A tucked sticker is only its button row, below the size an open one must keep.
    setMinimumSize(note.tucked != 0 ? QSize(0, 0)
                                    : QSize(m_ctx.settings.minCustomWidth, m_ctx.settings.minCustomHeight));
    StickerRect rect{note.left, note.top, note.width, note.height};
    // Where the window system keeps no places the stored one stays as it is: the compositor puts
    // the sticker where it likes anyway, and the place still counts for a later X11 session.
    const bool placesKept = windowPlacesKept();
    if (clampIntoWorkArea(rect, area)) {
        note.left = rect.left;
        note.top = rect.top;
        note.width = rect.width;
        note.height = rect.height;
        m_ctx.notes.dirty = m_ctx.notes.dirty || placesKept;
    }
    resize(note.width, note.height);
    relayout();
    if (m_ctx.notes.dirty) {
        if (stored != nullptr && note.tucked == 0 && placesKept) {
            stored->note.left = note.left;
            stored->note.top = note.top;
            stored->note.width = note.width;
            stored->note.height = note.height;
        }
        saveNotes();
    }
    if (stored == nullptr || stored->shown == 0) {
        return;
    }
    if (tucking && isVisible()) {
        // The strip is shown anew rather than moved: a window being mapped only has to be on screen,
        // while some managers keep the height of a title bar of every window moved at an edge on
        // screen, which a 10-pixel strip cannot give. Shown again it must not take the keyboard.
        hide();
        requestGeometry();
        setAttribute(Qt::WA_ShowWithoutActivating);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
        // A manager that had not let the window go when the strip's place was asked for maps it
        // where it was; asked again once mapped, it moves it (the others see no change).
        requestWindowGeometryAgain(*windowHandle(), geometry());
        return;
    }
    requestGeometry();
    setOnTopFlag(note.onTop != 0);
    show();
}

void NoteWindow::applyOpacity()
{
    if (!m_ctx.settings.alphaAvailable) {
        return;
    }
    setWindowOpacity(m_ctx.settings.useAlpha ? appliedOpacity(opacity) / 255.0 : 1.0);
}

void NoteWindow::setOnTopFlag(bool onTop)
{
    // The native window is changed in place; a window not made yet takes it when it is shown.
    if (QWindow* window = windowHandle()) {
        setDesktopWindowOnTop(*window, onTop);
    }
}

void NoteWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Sent before the window is mapped, which is when the window manager reads its kind.
    if (QWindow* window = windowHandle()) {
        prepareDesktopWindow(*window, note.onTop != 0);
    }
}

void NoteWindow::showTitle()
{
    // Task switchers and screen readers tell the stickers apart by the note they show.
    const NoteTexts texts = noteTexts(note);
    QString name = shownText(texts.header).trimmed();
    if (name.isEmpty()) {
        name = shownText(texts.text).section(QLatin1Char('\n'), 0, 0).trimmed();
    }
    // The product's name, as other programs name their windows; not the versioned caption.
    const QString program = QStringLiteral("Memvara Lite");
    setWindowTitle(name.isEmpty() ? program : name + QStringLiteral(" \u2014 ") + program);
}

void NoteWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor back = colorOf(note.backColor);
    painter.fillRect(rect(), back);
    if (note.alarm.schedule.useSkin() == 1) {
        painter.drawTiledPixmap(QRect(2, 2, width() - 10, height() - 10),
                                notePattern(m_patternIndex, devicePixelRatioF()));
    }
    // The frame the sticker is sized by.
    painter.setPen(back.darker(135));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(back.lighter(110));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

void NoteWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || windowHandle() == nullptr) {
        return;
    }
    const QPoint p = event->position().toPoint();
    Qt::Edges edges;
    if (note.tucked == 0) {
        if (p.x() < frameGrip) {
            edges |= Qt::LeftEdge;
        }
        if (p.x() >= width() - frameGrip) {
            edges |= Qt::RightEdge;
        }
        if (p.y() < frameGrip) {
            edges |= Qt::TopEdge;
        }
        if (p.y() >= height() - frameGrip) {
            edges |= Qt::BottomEdge;
        }
    }
    if (m_ctx.settings.useAlpha && !hovered) {
        m_stickers.mouseOver(*this);
    }
    // No fading while the sticker moves; storing the place, once it settles, lets it fade again.
    fadeBlocked = true;
    m_placeSettled.start();
    if (edges) {
        m_userSized = true;
        startWindowResize(*windowHandle(), edges, event->globalPosition().toPoint());
    } else {
        m_pressAt = event->globalPosition().toPoint();
        m_movePending = true;
    }
}

void NoteWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_movePending || !(event->buttons() & Qt::LeftButton) || windowHandle() == nullptr) {
        return;
    }
    const QPoint moved = event->globalPosition().toPoint() - m_pressAt;
    if (moved.manhattanLength() < QGuiApplication::styleHints()->startDragDistance()) {
        return;
    }
    m_movePending = false;
    startWindowMove(*windowHandle(), m_pressAt);
}

void NoteWindow::mouseReleaseEvent(QMouseEvent*)
{
    m_movePending = false;
}

void NoteWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only the left button opens the editor or quick edit; a quick second right click is a menu.
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint p = event->position().toPoint();
    for (const QLabel* label : {m_headerLabel, m_textLabel, m_dateLabel}) {
        if (label->isVisible() && label->geometry().contains(p)) {
            startQuickEdit();
            return;
        }
    }
    openEditor();
}

void NoteWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        m_ctx.showHelp("sticker");
        return;
    }
    QWidget::keyPressEvent(event);
}

void NoteWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // Opened once the press has been handled in full: a second right click soon after the last
    // one also brings a double click, which would close a menu opened at once.
    QTimer::singleShot(0, this, [this, at = event->globalPos()] { m_stickers.menu().popupFor(note.id, at); });
}

void NoteWindow::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (note.tucked != 0) {
        untuck();
    } else if (m_ctx.settings.useAlpha && !hovered) {
        m_stickers.mouseOver(*this);
    }
}

void NoteWindow::moveEvent(QMoveEvent* event)
{
    qCDebug(lcPlace) << "moved" << note.header.data() << event->pos();
    QWidget::moveEvent(event);
    m_placeSettled.start();
}

void NoteWindow::resizeEvent(QResizeEvent* event)
{
    qCDebug(lcPlace) << "resized" << note.header.data() << event->size();
    QWidget::resizeEvent(event);
    relayout();
    m_placeSettled.start();
}

void NoteWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (closingState == Open) {
        closeSticker();
    }
}

void NoteWindow::flushPlace()
{
    if (m_placeSettled.isActive()) {
        m_placeSettled.stop();
        storePlace();
    }
}

void NoteWindow::storePlace()
{
    fadeBlocked = note.tucked != 0 || quickEditing;
    m_stickers.resetFade(*this);
    if (note.tucked != 0 || !isVisible()) {
        return;
    }
    if (!windowPlacesKept()) {
        storeSizeOnly();
        return;
    }
    QRect g = geometry();
    const std::optional<QPoint> actual = windowPlaceOnScreen(*windowHandle());
    const ScreenPoint settled = settledPlace(
        {g.x(), g.y()}, actual ? std::optional<ScreenPoint>({actual->x(), actual->y()}) : std::nullopt,
        {m_requestedPlace.x(), m_requestedPlace.y()});
    if (settled.x != g.x() || settled.y != g.y()) {
        // Qt missed where the window manager put the window while mapping it; the stored place and
        // Qt's own must be where the sticker is seen.
        qCDebug(lcPlace) << "corrected" << note.header.data() << g.topLeft() << "to" << *actual;
        g.moveTopLeft({settled.x, settled.y});
        move(g.topLeft());
    }
    qCDebug(lcPlace) << "settled" << note.header.data() << g;
    if (g == QRect(note.left, note.top, note.width, note.height)) {
        return;
    }
    note.left = g.x();
    note.top = g.y();
    note.width = g.width();
    note.height = g.height();
    if (stored != nullptr) {
        stored->note.left = note.left;
        stored->note.top = note.top;
        stored->note.width = note.width;
        stored->note.height = note.height;
    }
    markChanged();
    applyGeometry();
}

void NoteWindow::storeSizeOnly()
{
    // Where the window system keeps no places, the size is the only thing the user can have
    // changed, and only by sizing the frame: any other size is the compositor's or the program's.
    qCDebug(lcPlace) << "kept" << note.header.data() << QRect(note.left, note.top, note.width, note.height);
    if (!m_userSized || size() == QSize(note.width, note.height)) {
        return;
    }
    m_userSized = false;
    qCDebug(lcPlace) << "sized" << note.header.data() << size();
    note.width = width();
    note.height = height();
    if (stored != nullptr) {
        stored->note.width = note.width;
        stored->note.height = note.height;
    }
    markChanged();
}

void NoteWindow::requestGeometry()
{
    m_requestedPlace = QPoint(note.left, note.top);
    setGeometry(note.left, note.top, note.width, note.height);
}

void NoteWindow::markChanged()
{
    m_ctx.notes.dirty = true;
}

void NoteWindow::saveNotes()
{
    QMutexLocker lock(&m_ctx.lock);
    if (m_ctx.notes.dirty) {
        m_ctx.notes.save();
    }
}

bool NoteWindow::confirmLoss()
{
    const ScreenRect area = monitorArea();
    QMessageBox box(QMessageBox::Question,
                    langText(m_ctx.language, m_ctx.language.captions(Caption::ProgramTitle)),
                    langText(m_ctx.language, m_ctx.language.dialogs(Dialog::ConfirmDeleteSticker)),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const int x = std::min(note.left, area.left + area.width - width() - 8);
    const int y = std::min(note.top + 30, area.top + area.height - height() - 8);
    box.move(std::max(x, area.left), std::max(y, area.top));
    // The event loop runs while the question is open; the sticker may be freed meanwhile (a Hide
    // all from the tray), so nothing of it is touched afterwards unless it is still there.
    const QPointer<NoteWindow> self(this);
    StickerList::Lowered lowered(m_stickers);
    return execModal(m_ctx.run, this, box) == QMessageBox::Yes && self;
}

void NoteWindow::closeSticker()
{
    if (stored == nullptr || closingState != Open) {
        return;
    }
    const bool lost = canNeverComeDueAgain(stored->note, m_ctx.clock.now());
    bool confirmed = false;
    if (lost && m_ctx.settings.warnOnDelete && stored->note.alarm.schedule.remindOn() != 1) {
        if (!confirmLossPending() || closingState != Open) {
            return;
        }
        confirmed = true;
    }
    flushPlace();
    hide();
    QMutexLocker lock(&m_ctx.lock);
    if (stored == nullptr) {
        return;
    }
    stored->shown = 0;
    stored->editing = 0;
    stored->dismissed = 1;
    if (confirmed) {
        closingState = Deleted;
        m_stickers.removeNote(stored);
    } else {
        closingState = Closed;
    }
    notesChanged();
}

void NoteWindow::deleteSticker()
{
    if (stored == nullptr || closingState != Open) {
        return;
    }
    if (m_ctx.settings.warnOnDelete && (!confirmLossPending() || closingState != Open)) {
        return;
    }
    QMutexLocker lock(&m_ctx.lock);
    if (stored == nullptr) {
        return;
    }
    closingState = Deleted;
    hide();
    stored->shown = 0;
    stored->editing = 0;
    stored->dismissed = 1;
    m_stickers.removeNote(stored);
    notesChanged();
}

bool NoteWindow::confirmLossPending()
{
    // While the question is open the notes window must not delete the note as well.
    const QPointer<NoteWindow> self(this);
    // The program's context outlives this sticker, which the question's event loop may free.
    ProgramContext& context = m_ctx;
    m_closePending = true;
    notesChanged();
    const bool confirmed = confirmLoss();
    if (self) {
        m_closePending = false;
    }
    if (context.notesChanged) {
        context.notesChanged();
    }
    return confirmed && self;
}

void NoteWindow::notesChanged()
{
    if (m_ctx.notesChanged) {
        m_ctx.notesChanged();
    }
}

void NoteWindow::toggleTucked()
{
    if (note.tucked != 0) {
        untuck();
        return;
    }
    note.tucked = 1;
    if (stored != nullptr) {
        stored->note.tucked = 1;
    }
    markChanged();
    applyGeometry();
}

void NoteWindow::untuck()
{
    note.tucked = 0;
    if (m_savedLeft >= 0) {
        note.left = m_savedLeft;
        note.width = m_savedWidth;
        note.height += m_savedHeight;
    }
    m_savedLeft = -1;
    m_savedHeight = -1;
    if (stored != nullptr) {
        stored->note.tucked = 0;
    }
    markChanged();
    if (!quickEditing) {
        fadeBlocked = false;
    }
    {
        QMutexLocker lock(&m_ctx.lock);
        hovered = true;
        faded = false;
        m_stickers.resetFade(*this);
    }
    applyGeometry();
}

void NoteWindow::remindLater()
{
    if (stored == nullptr) {
        return;
    }
    flushPlace();
    stored->note.laterTicks = m_ctx.settings.remindInterval / Settings::tickMs;
    stored->dismissed = 1;
    setOnTopFlag(false);
    hide();
}

void NoteWindow::toggleOnTop()
{
    note.onTop = note.onTop != 0 ? 0 : 1;
    if (stored != nullptr) {
        stored->note.onTop = note.onTop;
    }
    markChanged();
    placeButtons();
    requestGeometry();
    setOnTopFlag(note.onTop != 0);
    show();
}

void NoteWindow::openEditor()
{
    if (!m_editButton->isEnabled() || stored == nullptr || !m_stickers.canOpenEditors()) {
        return;
    }
    hideForEditor();
    if (note.vip != 0) {
        note.backColor = m_preFlashBack;
        note.headerColor = m_preFlashHeader;
    }
    stored->shown = 0;
    m_stickers.openEditor(*this);
}

void NoteWindow::hideForEditor()
{
    flushPlace();
    setOnTopFlag(false);
    hide();
    // The copy goes back to the untucked place and size the stored note keeps, as a sticker made
    // from it would start; the tucked state itself stays.
    if (note.tucked != 0 && m_savedLeft >= 0) {
        note.left = m_savedLeft;
        note.width = m_savedWidth;
        note.height += m_savedHeight;
        m_savedLeft = -1;
        m_savedHeight = -1;
    }
}

void NoteWindow::showTexts()
{
    const NoteTexts texts = noteTexts(note);
    m_headerLabel->setText(shownText(texts.header));
    m_textLabel->setText(shownText(texts.text));
    showTitle();
}

void NoteWindow::startQuickEdit()
{
    if (m_editBox == nullptr) {
        m_editBox = new QPlainTextEdit(this);
        m_editBox->setObjectName(QStringLiteral("QuickEditBox"));
        m_editBox->setFrameShape(QFrame::NoFrame);
        m_editBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_editBox->installEventFilter(this);
        connect(m_editBox, &QPlainTextEdit::textChanged, this, [this] {
            // What the box shows is what is stored: typing stops at what the note's fields hold.
            const QString typed = m_editBox->toPlainText();
            keepStorable(*m_editBox, QString::fromStdString(noteTexts(note).soundFile));
            if (m_editBox->toPlainText() != typed) {
                return;
            }
            if (quickEditing && !m_textChanged) {
                m_textChanged = true;
                m_saveButton->setEnabled(true);
            }
        });
        m_okButton = new QPushButton(this);
        m_cancelButton = new QPushButton(this);
        for (QPushButton* button : {m_okButton, m_cancelButton}) {
            button->setFlat(true);
            button->resize(50, buttonSize);
            button->setFocusPolicy(Qt::TabFocus);
        }
        m_saveButton = makeButton(8, -1);
        // Tab leaves the box for the row below it, read from left to right.
        m_editBox->setTabChangesFocus(true);
        setTabOrder(m_closeButton, m_editBox);
        setTabOrder(m_editBox, m_saveButton);
        setTabOrder(m_saveButton, m_okButton);
        setTabOrder(m_okButton, m_cancelButton);
        connect(m_okButton, &QPushButton::clicked, this, [this] { applyQuickEdit(true); });
        connect(m_cancelButton, &QPushButton::clicked, this, &NoteWindow::leaveQuickEdit);
        connect(m_saveButton, &QToolButton::clicked, this, [this] {
            if (m_textChanged) {
                applyQuickEdit(false);
            }
        });
        refreshTexts();
        recolour();
    }
    quickEditing = true;
    const NoteTexts texts = noteTexts(note);
    m_editBox->setPlainText(QString::fromStdString(editBoxText(texts.header, texts.text)));
    m_headerLabel->hide();
    m_textLabel->hide();
    m_dateLabel->hide();
    for (QWidget* editing :
         std::initializer_list<QWidget*>{m_editBox, m_okButton, m_cancelButton, m_saveButton}) {
        editing->show();
    }
    relayout();
    raise();
    activateWindow();
    m_editBox->setFocus();
    m_editBox->moveCursor(QTextCursor::End);
    opacity = 255.0f;
    applyOpacity();
    fadeBlocked = true;
    m_textChanged = false;
    m_saveButton->setEnabled(false);
}

void NoteWindow::applyQuickEdit(bool leaveEditor)
{
    NoteTexts texts = noteTexts(note);
    HeaderAndText split = splitEditBoxText(m_editBox->toPlainText().toStdString());
    texts.header = std::move(split.header);
    texts.text = std::move(split.text);
    storeNoteTexts(note, texts, ansiCodePage());
    if (showsDate()) {
        note.alarm.schedule.setModDate(m_ctx.clock.now());
        m_dateLabel->setText(modificationText(note.alarm.schedule.modDate()));
    }
    if (stored != nullptr) {
        stored->note.storeTexts(note);
        // The date line must show the same after a restart, so the stored note keeps it too.
        stored->note.alarm.schedule.setModDate(note.alarm.schedule.modDate());
    }
    markChanged();
    showTexts();
    if (leaveEditor) {
        quickEditing = false;
        fadeBlocked = false;
        relayout();
    } else {
        m_textChanged = false;
        m_saveButton->setEnabled(false);
    }
    saveNotes();
    notesChanged();
}

void NoteWindow::leaveQuickEdit()
{
    quickEditing = false;
    fadeBlocked = false;
    relayout();
}

bool NoteWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_editBox || event->type() != QEvent::KeyPress || !quickEditing) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (key->key() == Qt::Key_Escape) {
        leaveQuickEdit();
        return true;
    }
    if (key->key() == Qt::Key_S && key->modifiers() == Qt::ControlModifier) {
        if (m_textChanged) {
            applyQuickEdit(false);
        }
        return true;
    }
    if (enter && (key->modifiers() & Qt::ShiftModifier)) {
        applyQuickEdit(true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void NoteWindow::vipFlashStep()
{
    if (note.alarm.schedule.useSkin() == 1) {
        if (note.backColor == note.headerColor) {
            note.backColor = m_flashColor;
        } else {
            m_flashColor = note.backColor;
            note.backColor = note.headerColor;
        }
    } else {
        std::swap(note.backColor, note.headerColor);
    }
    setTextColor(m_headerLabel, note.headerColor);
    setTextColor(m_dateLabel, note.headerColor);
    relayout();
    m_ctx.sounds.play(m_ctx.settings.soundVip);
}
