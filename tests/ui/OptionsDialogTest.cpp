// SPDX-License-Identifier: GPL-3.0-or-later
#include "NoteStyle.h"
#include "TestSupport.h"

#include "dialogs/DefaultNoteGroup.h"
#include "dialogs/NoteEditor.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/OptionsGeneralPage.h"
#include "dialogs/TipsArea.h"
#include "panel/PanelActions.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <optional>
#include <set>

namespace {

// The program with its options dialog, as the panel's commands open it.
struct OptionsRig
{
    // Fatal ASSERT macros are not allowed in a constructor, so the start is checked with EXPECT.
    // alphaAvailable is set after start and before the dialog is opened, which is when the dialog
    // reads it.
    explicit OptionsRig(bool translucentWindows = true)
    {
        EXPECT_TRUE(run.start());
        settings().alphaAvailable = translucentWindows;
    }
    Settings& settings() { return run.program->context().settings; }
    OptionsDialog& dialog() { return run.program->options(); }
    PanelActions& actions() { return run.program->actions(); }
    QSlider* slider(const char* name) { return child<QSlider>(&dialog(), name); }
    QPushButton* button(const char* name) { return child<QPushButton>(&dialog(), name); }
    QCheckBox* box(const char* name) { return child<QCheckBox>(&dialog(), name); }
    QByteArray configuration() const
    {
        // If notes.cfg does not exist, the open fails and readAll returns nothing, so every
        // contains() check fails.
        QFile file(run.paths.dataDir + "notes.cfg");
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    TestProgram run;
};

// Answers the next font dialog with `font`, or cancels it when `font` is empty; `opened` receives
// the family the dialog opened on.
void answerFontDialog(const std::optional<QFont>& font, QString* opened = nullptr)
{
    // The answer is queued before the button click, because the font dialog is modal and runs its
    // own loop. An ASSERT failure inside the lambda returns only from the lambda. The string
    // behind opened must outlive the dialog.
    QTimer::singleShot(0, [font, opened] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (opened != nullptr) {
            *opened = dialog->currentFont().family();
        }
        if (font) {
            dialog->setCurrentFont(*font);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

TEST(OptionsDialog, SlidersShowTheLevelsAndOkStoresWhatTheyShow)
{
    struct Case
    {
        const char* what;
        int upper, lower;
        int maxAlpha, minAlpha;
        double step;
    };
    // Each case gives the two slider settings to apply (-1 leaves them untouched) and what OK must
    // then store. The dialog opens on 100 and 39 every time.
    const Case cases[] = {
        {"untouched", -1, -1, 255, 100, 1.55},
        {"upper below lower", 20, 50, 51, 50, 1.0},
        {"both at 30", 30, 30, 77, 77, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OptionsRig rig;
        rig.actions().options->trigger();
        EXPECT_EQ(rig.slider("maxLevel")->value(), 100);
        EXPECT_EQ(rig.slider("minLevel")->value(), 39);
        EXPECT_EQ(rig.slider("speed")->value(), 10);
        EXPECT_TRUE(rig.slider("maxLevel")->isEnabled());
        if (c.upper >= 0) {
            rig.slider("maxLevel")->setValue(c.upper);
            rig.slider("minLevel")->setValue(c.lower);
        }
        // Some label must show the upper slider's value followed by "%", which proves the level
        // display follows the slider.
        const auto labels = rig.dialog().findChildren<QLabel*>();
        const bool shown = std::any_of(labels.begin(), labels.end(), [&](QLabel* l) {
            return l->text() == QString::number(rig.slider("maxLevel")->value()) + "%";
        });
        EXPECT_TRUE(shown);
        rig.button("okButton")->click();
        EXPECT_EQ(rig.settings().maxAlpha, c.maxAlpha);
        EXPECT_EQ(rig.settings().minAlpha, c.minAlpha);
        EXPECT_DOUBLE_EQ(rig.settings().alphaStep, c.step);
        // The speed slider is left at 10, and OK stores a fade speed of 2.0 for it.
        EXPECT_FLOAT_EQ(rig.settings().fadeSpeed, 2.0f);
        EXPECT_TRUE(rig.configuration().contains("MaxAValue=" + QByteArray::number(c.maxAlpha)));
        EXPECT_TRUE(rig.configuration().contains("MinAValue=" + QByteArray::number(c.minAlpha)));
    }
}

TEST(OptionsDialog, WithoutTranslucentWindowsTheTransparencyGroupIsOffAndOkKeepsIt)
{
    OptionsRig rig(false);
    // A stored minimum of 90 shows that OK keeps the setting while its controls are disabled.
    rig.settings().minAlpha = 90;
    rig.actions().options->trigger();
    EXPECT_FALSE(rig.box("useTransparency")->isEnabled());
    EXPECT_FALSE(rig.box("useTransparency")->isChecked());
    EXPECT_FALSE(rig.slider("minLevel")->isEnabled());
    rig.button("okButton")->click();
    EXPECT_EQ(rig.settings().minAlpha, 90);
    // The unchecked, disabled box does not turn the stored use of transparency off.
    EXPECT_TRUE(rig.settings().useAlpha);
}

TEST(OptionsDialog, CommandStyleFollowsTheBoxesAndSetsThem)
{
    OptionsRig rig;
    rig.actions().options->trigger();
    auto* classical = child<QRadioButton>(&rig.dialog(), "classicalCommands");
    auto* fresh = child<QRadioButton>(&rig.dialog(), "newCommands");
    auto* other = child<QRadioButton>(&rig.dialog(), "otherCommands");
    EXPECT_TRUE(fresh->isChecked());
    // Clearing one "new" box moves the radio to Other, and clearing all three selects Classical.
    rig.box("showAllNew")->click();
    EXPECT_TRUE(other->isChecked());
    rig.box("scheduledNew")->click();
    rig.box("hideAllNew")->click();
    EXPECT_TRUE(classical->isChecked());
    // Choosing New checks all three boxes again.
    fresh->click();
    EXPECT_TRUE(rig.box("showAllNew")->isChecked() && rig.box("scheduledNew")->isChecked() &&
                rig.box("hideAllNew")->isChecked());
    rig.box("hideAllNew")->click();
    rig.button("okButton")->click();
    // The stored classic flags are the reverse of the boxes. Only "hide all" was cleared, so only
    // classicHideAll is true.
    EXPECT_TRUE(rig.settings().classicHideAll);
    EXPECT_FALSE(rig.settings().classicShowAll);
    EXPECT_FALSE(rig.settings().classicScheduled);
}

TEST(OptionsDialog, RemindIntervalInMinutesIsStoredInMilliseconds)
{
    OptionsRig rig;
    rig.actions().options->trigger();
    EXPECT_EQ(child<QSpinBox>(&rig.dialog(), "remindInterval")->value(), 15);
    child<QSpinBox>(&rig.dialog(), "remindInterval")->setValue(5);
    rig.button("okButton")->click();
    // 5 minutes times 60 seconds times 1000 gives the 300000 milliseconds stored and written.
    EXPECT_EQ(rig.settings().remindInterval, 300000);
    EXPECT_TRUE(rig.configuration().contains("Remind Interval=300000"));
    EXPECT_FALSE(rig.dialog().isVisible());
}

TEST(OptionsDialog, AChosenFontAppliesAtOnceAndGoesBackUnlessConfirmed)
{
    enum class Leave
    {
        Cancel,
        CloseBox,
        Esc,
        ProgramCloses
    };
    for (Leave leave : {Leave::Cancel, Leave::CloseBox, Leave::Esc, Leave::ProgramCloses}) {
        SCOPED_TRACE(static_cast<int>(leave));
        OptionsRig rig;
        // A distinct colour shows that choosing a face changes size and style but leaves the
        // font's colour alone.
        rig.settings().headerFont.color = 0x123456;
        const FontDescription before = rig.settings().headerFont;
        rig.actions().options->trigger();
        // Records the hot-key registrations made so far, so the restore on leaving can be counted.
        const std::size_t registrations = rig.run.hotKeys->order.size();
        EXPECT_FALSE(rig.actions().options->isEnabled());
        EXPECT_FALSE(rig.actions().about->isEnabled());

        QFont chosen(QStringLiteral("DejaVu Sans"));
        chosen.setPointSize(20);
        chosen.setItalic(true);
        answerFontDialog(chosen);
        rig.button("headerFontButton")->click();
        EXPECT_EQ(rig.settings().headerFont.size, 20);
        EXPECT_TRUE(rig.settings().headerFont.italic);
        EXPECT_EQ(rig.settings().headerFont.color, 0x123456u);
        EXPECT_TRUE(child<QLabel>(&rig.dialog(), "headerFontLabel")->text().endsWith(",  20pt."));

        switch (leave) {
        case Leave::Cancel:
            rig.button("cancelButton")->click();
            break;
        case Leave::CloseBox:
            rig.dialog().close();
            break;
        case Leave::Esc:
            pressKey(&rig.dialog(), Qt::Key_Escape);
            break;
        case Leave::ProgramCloses:
            // Closing the whole program must leave the dialog the same way the other exits do.
            rig.run.program->closeProgram();
            // Closing ended the event loop that is not running here; a loop of our own clears
            // that, so that later dialogs in this process still run theirs.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            QCoreApplication::exec();
            break;
        }
        EXPECT_FALSE(rig.dialog().isVisible());
        // However the dialog is left without OK, the font goes back to what it was before.
        EXPECT_EQ(rig.settings().headerFont, before);
        // The five hot keys are registered again, the commands back.
        EXPECT_EQ(rig.run.hotKeys->order.size(), registrations + Settings::HotKeyCount);
        EXPECT_TRUE(rig.actions().options->isEnabled());
        EXPECT_EQ(rig.run.program->runState().openDialogs, 0);
    }
}

TEST(OptionsDialog, ACancelledFontDialogChangesNothingAndOkKeepsTheChosenFont)
{
    OptionsRig rig;
    rig.run.writeNotes({stickerNote("shown")});
    // The program is restarted over a notes file with one note, so a sticker is open when the font
    // is changed.
    rig.run.program.reset();
    ASSERT_TRUE(rig.run.start());
    rig.actions().options->trigger();
    // The dialog opens on the face the notes are drawn in: the stored one is not installed, so the
    // look-alike that stands in for it.
    QString opened;
    answerFontDialog(std::nullopt, &opened);
    rig.button("textFontButton")->click();
    EXPECT_EQ(rig.settings().textFont.name, "Comic Sans MS");
    // The family the dialog opened on is the one QFontInfo reports for the stored text font, and
    // it differs from the default family.
    EXPECT_EQ(opened, QFontInfo(fontOf(rig.settings().textFont)).family());
    EXPECT_NE(opened, QFont().family());

    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(16);
    answerFontDialog(chosen);
    rig.button("textFontButton")->click();
    rig.button("okButton")->click();
    EXPECT_EQ(rig.settings().textFont.size, 16);
    // The open sticker takes the new font at once.
    EXPECT_EQ(rig.run.sticker(0).note.textFont.size, 16);
    EXPECT_TRUE(rig.configuration().contains("[Text Font]"));
}

TEST(OptionsDialog, AMissingFaceIsShownByNameAndKept)
{
    OptionsRig rig;
    rig.settings().headerFont.name = "No Such Face At All";
    rig.actions().options->trigger();
    // The label shows the stored name and size even when the face cannot be resolved. OK writes
    // that name back unchanged.
    EXPECT_EQ(child<QLabel>(&rig.dialog(), "headerFontLabel")->text(), "No Such Face At All,  12pt.");
    rig.button("okButton")->click();
    EXPECT_EQ(rig.settings().headerFont.name, "No Such Face At All");
}

TEST(OptionsDialog, OptionsOpensTheRememberedPageAndAboutLeavesItAlone)
{
    OptionsRig rig;
    auto* pages = child<QTabWidget>(&rig.dialog(), "optionsPages");
    rig.actions().options->trigger();
    EXPECT_EQ(pages->currentIndex(), OptionsDialog::General);
    pages->setCurrentIndex(OptionsDialog::SkinBrowser);
    // Cancel still remembers the page that was open, stored as 2.
    rig.button("cancelButton")->click();
    EXPECT_EQ(rig.settings().optionsTab, 2);

    // About opens on the About page without changing the remembered page.
    rig.actions().about->trigger();
    EXPECT_EQ(pages->currentIndex(), OptionsDialog::About);
    rig.button("cancelButton")->click();
    EXPECT_EQ(rig.settings().optionsTab, 2);

    rig.actions().options->trigger();
    EXPECT_EQ(pages->currentIndex(), OptionsDialog::SkinBrowser);
    rig.button("okButton")->click();
    EXPECT_TRUE(rig.configuration().contains("Options Tab=2"));
}

TEST(OptionsDialog, TipsRotateThroughNineSchemesAndStartOverOnAClearedArea)
{
    OptionsRig rig;
    rig.actions().about->trigger();
    TipsArea& tips = rig.dialog().tips();
    EXPECT_EQ(tips.tipIndex(), 0);
    EXPECT_TRUE(tips.running());
    const QImage first = tips.picture().toImage();
    std::set<int> schemes;
    // Each left click moves to the next tip while the rotation keeps running.
    for (int i = 1; i < TipRotation::tipCount; ++i) {
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&tips, &click);
        EXPECT_EQ(tips.tipIndex(), i);
        EXPECT_TRUE(tips.running());
    }
    // Across all tips, nine different schemes are in use, and no tip has -1.
    for (int i = 0; i < TipRotation::tipCount; ++i) {
        schemes.insert(tips.schemeOfTip(i));
    }
    EXPECT_EQ(schemes.size(), 9u);
    EXPECT_EQ(schemes.count(-1), 0u);
    EXPECT_NE(tips.picture().toImage(), first);

    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // A click after the last tip starts over at tip 0. The cleared area no longer holds a scheme
    // for tip 1, shown by -1.
    QApplication::sendEvent(&tips, &click);
    EXPECT_EQ(tips.tipIndex(), 0);
    EXPECT_EQ(tips.schemeOfTip(1), -1);

    // Leaving the About page stops the rotation, and cancelling does not start it again.
    child<QTabWidget>(&rig.dialog(), "optionsPages")->setCurrentIndex(OptionsDialog::General);
    EXPECT_FALSE(tips.running());
    rig.actions().about->setEnabled(true);
    rig.button("cancelButton")->click();
    EXPECT_FALSE(tips.running());
}

TEST(OptionsDialog, DefaultNoteIsResetAndChangedOnlyForTheDialogUntilOk)
{
    OptionsRig rig;
    Note& stored = rig.run.program->context().notes.defaultNote;
    stored.backColor = 0x00FF00;
    stored.alarm.schedule.setHeaderAlign(3);
    rig.actions().options->trigger();
    DefaultNoteGroup& group = rig.dialog().defaultNoteGroup();
    EXPECT_EQ(group.workingNote().backColor, 0x00FF00u);

    // Reset gives the working note scheme 0's back colour and header alignment 2, while the stored
    // default note is left untouched.
    rig.button("resetDefaultNote")->click();
    EXPECT_EQ(group.workingNote().backColor, rig.settings().colorScheme(0).back);
    EXPECT_EQ(group.workingNote().alarm.schedule.headerAlign(), 2);
    EXPECT_EQ(stored.backColor, 0x00FF00u);
    rig.button("cancelButton")->click();
    EXPECT_EQ(stored.backColor, 0x00FF00u);

    rig.actions().options->trigger();
    // The editor on the default note: its OK gives the dialog the edited note.
    QTimer::singleShot(0, [] {
        auto* editor = qobject_cast<NoteEditor*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->mode(), EditorMode::DefaultNote);
        child<QPlainTextEdit>(editor, "textBox")->setPlainText("Template\nbody");
        child<QPushButton>(editor, "okButton")->click();
    });
    rig.button("changeDefaultNote")->click();
    EXPECT_EQ(group.workingNote().header, "Template");
    // The stored default note changes only on OK. OK also writes it to dnote.dat.
    EXPECT_EQ(stored.header, "");
    rig.button("okButton")->click();
    EXPECT_EQ(stored.header, "Template");
    EXPECT_TRUE(QFile::exists(rig.run.paths.dataDir + "dnote.dat"));
}

TEST(OptionsDialog, SignatureHoldsAtMost512Characters)
{
    OptionsRig rig;
    rig.actions().options->trigger();
    auto* signature = child<QPlainTextEdit>(&rig.dialog(), "signature");
    EXPECT_TRUE(signature->isEnabled());
    // Six hundred characters are cut to the 512 the field holds.
    signature->setPlainText(QString(600, QLatin1Char('s')));
    EXPECT_EQ(signature->toPlainText().size(), 512);
    // Turning the signature off disables the field, but OK still stores the text.
    rig.box("useSignature")->click();
    EXPECT_FALSE(signature->isEnabled());
    rig.button("okButton")->click();
    EXPECT_EQ(rig.settings().signature, std::string(512, 's'));
    EXPECT_FALSE(rig.settings().useSignature);
}

TEST(OptionsDialog, ALanguageChosenTakesEffectEverywhereOnOk)
{
    OptionsRig rig;
    QDir().mkpath(rig.run.paths.resourceDir + "Lang");
    ASSERT_TRUE(QFile::copy(QStringLiteral(MEMVARA_SHIPPED_LANG "/German.txt"),
                            rig.run.paths.resourceDir + "Lang/German.txt"));
    rig.actions().options->trigger();
    const QString englishTitle = rig.dialog().windowTitle();
    auto* languages = child<QComboBox>(&rig.dialog(), "language");
    // Languages are found by their item data, the name the configuration stores, not by the text
    // shown.
    const int german = languages->findData(QByteArray("Deutsche (German)"));
    ASSERT_GE(german, 0);
    languages->setCurrentIndex(german);
    rig.button("okButton")->click();
    EXPECT_EQ(rig.run.program->context().language.name, "Deutsche (German)");
    EXPECT_NE(rig.dialog().windowTitle(), englishTitle);
    EXPECT_NE(rig.actions().newNote->toolTip(), QString("New note"));
    EXPECT_TRUE(rig.configuration().contains("Language=Deutsche (German)"));
}

TEST(OptionsDialog, TheLanguageListHoldsTheFilesThatLoadAndShowsEnglishForAMissingOne)
{
    OptionsRig rig;
    const QString langDir = rig.run.paths.resourceDir + "Lang/";
    QDir().mkpath(langDir);
    ASSERT_TRUE(QFile::copy(QStringLiteral(MEMVARA_SHIPPED_LANG "/German.txt"), langDir + "German.txt"));
    QFile damaged(langDir + "Russian.txt");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // A file with only a program section does not load, so Russian is left out of the list.
    damaged.write("[Program]\r\nName=Memvara Lite\r\nVersion=2\r\n");
    damaged.close();
    // The chosen Dutch has no file: its texts are English.
    rig.run.program->context().language.selectLanguage("Nederlands (Dutch)");
    rig.actions().options->trigger();
    auto* languages = child<QComboBox>(&rig.dialog(), "language");
    QList<QByteArray> offered;
    for (int i = 0; i < languages->count(); ++i) {
        offered.append(languages->itemData(i).toByteArray());
    }
    // Only the files that load are offered, and English is always present. Dutch, which has no
    // file, is shown as English.
    EXPECT_EQ(offered, QList<QByteArray>({"Deutsche (German)", "English"}));
    EXPECT_EQ(languages->currentData().toByteArray(), QByteArray("English"));
}

TEST(OptionsDialog, EveryControlHasAnAccessibleName)
{
    OptionsRig rig;
    rig.actions().options->trigger();
    for (QWidget* widget : rig.dialog().findChildren<QWidget*>()) {
        // Qt's own parts (a spin box's line, the tab bar) are named by their owners.
        if (!widget->focusPolicy() || widget->objectName().startsWith("qt_") ||
            qobject_cast<QTabWidget*>(widget) || !widget->isVisibleTo(&rig.dialog())) {
            continue;
        }
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        const bool named =
            !widget->accessibleName().isEmpty() || (button != nullptr && !button->text().isEmpty());
        EXPECT_TRUE(named) << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
}

} // namespace

TEST(OptionsDialog, FitsAScreenOf768PixelsWithPanelsAndStillReachesEveryPage)
{
    OptionsRig rig;
    rig.actions().options->trigger();
    // Two panels of 32 pixels and a title bar of 30 leave 674 pixels for the dialog itself.
    const QSize smallest = rig.dialog().minimumSizeHint().expandedTo(rig.dialog().minimumSize());
    // 768 minus two 32-pixel panels minus a 30-pixel title bar leaves 674 pixels of height.
    EXPECT_LE(smallest.height(), 768 - 2 * 32 - 30);
    EXPECT_LE(smallest.width(), 1024);
    // Where the screen has room, it opens at its whole size rather than scrolling.
    const QSize room = rig.dialog().screen()->availableGeometry().size() - QSize(16, 48);
    EXPECT_GE(rig.dialog().height(), std::min(rig.dialog().sizeHint().height(), room.height()));
    EXPECT_GE(rig.dialog().width(), std::min(rig.dialog().sizeHint().width(), room.width()));

    // Made that small, the Others page scrolls down to its last control.
    rig.run.program->showOptions(OptionsDialog::Others);
    // At its smallest height the Others page must scroll.
    rig.dialog().resize(smallest.width(), 768 - 2 * 32 - 30);
    QCoreApplication::processEvents();
    auto* last = child<QWidget>(&rig.dialog(), "editableClipboard");
    QScrollArea* scroller = nullptr;
    // Walks up from the last control to the first enclosing scroll area.
    for (QWidget* w = last; w != nullptr && scroller == nullptr; w = w->parentWidget()) {
        scroller = qobject_cast<QScrollArea*>(w);
    }
    ASSERT_NE(scroller, nullptr);
    // A scroll range above zero shows the page is taller than its view.
    EXPECT_GT(scroller->verticalScrollBar()->maximum(), 0);
    scroller->ensureWidgetVisible(last);
    // After scrolling, the last control's centre lies inside the viewport, so it can be reached.
    EXPECT_TRUE(
        scroller->viewport()->rect().contains(last->mapTo(scroller->viewport(), last->rect().center())));
}
