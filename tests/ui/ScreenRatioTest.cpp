// SPDX-License-Identifier: GPL-3.0-or-later
// Runs once at scale 1 and once at scale 2 (QT_SCALE_FACTOR): what a screen of each ratio shows.
#include "TestSupport.h"

#include "ProgramContext.h"
#include "dialogs/LanguageDialog.h"
#include "panel/MainPanel.h"
#include "settings/LanguageTables.h"
#include "skin/PanelLook.h"
#include "skin/PanelSkin.h"
#include "sticker/NoteWindow.h"
#include "sticker/StickerMenu.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// What the widgets ask of an icon at `ratio`: a pixmap with that many pixels per logical one, not a
// smaller one that Qt scales up when it paints.
void expectIconAt(const QIcon& icon, QSize logical, qreal ratio, const QString& what)
{
    const QPixmap shown = icon.pixmap(logical, ratio);
    EXPECT_EQ(shown.devicePixelRatio(), ratio) << what.toStdString();
    EXPECT_EQ(shown.size(), logical * ratio) << what.toStdString();
}

void expectButtonsAt(const QWidget& window, qreal ratio)
{
    const auto buttons = window.findChildren<QToolButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    for (const QToolButton* button : buttons) {
        if (!button->icon().isNull()) {
            expectIconAt(button->icon(), button->iconSize(), ratio, button->objectName());
        }
    }
}

void expectLookAt(TestProgram& desktop, qreal ratio)
{
    EXPECT_EQ(desktop.program->context().look.devicePixelRatio, ratio);
    expectButtonsAt(desktop.program->panel(), ratio);
    expectButtonsAt(desktop.sticker(0), ratio);
    for (const QAction* action : desktop.program->stickerMenu().menu->actions()) {
        if (!action->icon().isNull()) {
            expectIconAt(action->icon(), {14, 14}, ratio, action->text());
        }
    }
}

} // namespace

TEST(ScreenRatio, RunsAtTheScaleItWasGiven)
{
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    EXPECT_EQ(qGuiApp->devicePixelRatio(), scale.isEmpty() ? 1.0 : scale.toDouble());
}

TEST(ScreenRatio, ThePanelStickersAndMenusShowPicturesDrawnForTheScreen)
{
    TestProgram desktop;
    desktop.writeNotes({stickerNote("sharp")});
    ASSERT_TRUE(desktop.start());
    ASSERT_EQ(desktop.program->stickers().entries().size(), 1u);
    expectLookAt(desktop, qGuiApp->devicePixelRatio());

    // Screens of another ratio get the whole look again, on what is already open too.
    desktop.program->panelSkin().setDevicePixelRatio(3.0);
    expectLookAt(desktop, 3.0);
}

TEST(ScreenRatio, TheLanguageDialogEndsUnderItsButtons)
{
    QTemporaryDir dir;
    LanguageTables language(QFile::encodeName(dir.path() + "/Lang/").toStdString());
    language.installBuiltIn();
    LanguageDialog dialog(language);
    dialog.show();
    EXPECT_GE(dialog.width(), 280);
    EXPECT_GE(dialog.height(), 96);
    const int margin = dialog.layout()->contentsMargins().bottom();
    const auto buttons = dialog.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    for (const QPushButton* button : buttons) {
        EXPECT_EQ(button->geometry().bottom() + 1 + margin, dialog.height()) << button->text().toStdString();
    }
}
