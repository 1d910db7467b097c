// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/NoteEditor.h"
#include "LangText.h"
#include "ProgramContext.h"
#include "TestSupport.h"
#include "dialogs/NoteEditors.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "skin/ClassicSkinSheet.h"
#include "skin/PanelLook.h"
#include "sticker/StickerMenu.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRecursiveMutex>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The temporary directory with a trailing slash, so file names such as notes.lst can be appended
// directly.
std::string rootOf(const QTemporaryDir& dir)
{
    return dir.path().toStdString() + '/';
}

// The objects the program owns, made for one editor at a time on a 1024 x 768 screen.
struct EditorRig
{
    // The built-in language gives dialogs(i) and the editor's captions their text without any
    // language files in the directory.
    EditorRig() { language.installBuiltIn(); }

    QTemporaryDir dir;
    Settings settings{rootOf(dir), rootOf(dir), testScreen, {testWorkArea}};
    NoteList notes{rootOf(dir) + "notes.lst", settings.colorScheme(0), settings.workArea, 0.0};
    LanguageTables language{rootOf(dir) + "Lang/"};
    RunState run;
    QRecursiveMutex lock;
    RecordingSounds sounds;
    FakeClock clock{testNow};
    FakeScreenAreas screens{testScreen, {testWorkArea}};
    PanelLook look = PanelLook::fromSheet(classicSkinSheet());
    // Counts calls of the configuration-write callback handed to ProgramContext; it goes up when
    // OK stores colours that match no stock scheme.
    int configWrites = 0;
    // Counts calls of the callback NoteEditors gets; the tests expect one after each editor opened
    // through open() closes, whether by OK or by cancel.
    int dueChecks = 0;
    // Members are built in declaration order, so the context sees the objects declared above it,
    // and menu, stickers and editors, which take the context, have to stay declared after it.
    ProgramContext context{settings, notes,  language, run,     lock,
                           look,     sounds, clock,    screens, [this] { ++configWrites; },
                           {},       {}};
    StickerMenu menu{notes.skins()};
    StickerList stickers{context, menu};
    NoteEditors editors{context, stickers, [this] { ++dueChecks; }};

    // An editor as the program opens it; it deletes itself when it closes.
    QPointer<NoteEditor> open(EditorMode mode, const Note& note, NoteEntry* node = nullptr)
    {
        // A QPointer lets the test see the editor turn null once it has deleted itself.
        return editors.open(mode, note, node);
    }
    Note stored(std::size_t index) const
    {
        // Reads the note back out of its stored record, so the test sees the note with the
        // record's field limits applied.
        Note n;
        notes.at(index).note().loadInto(n);
        return n;
    }
    // The text of dialogs entry i in the installed language, as the editor shows it in captions
    // and labels.
    QString dialogs(int i) const { return langText(language, language.dialogs(i)); }
};

void deleteClosed()
{
    // An editor with WA_DeleteOnClose is only deleted when deferred-delete events are processed;
    // flushing them here makes its QPointer null before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void clickOk(QWidget* editor)
{
    // The click closes the editor; the flush then deletes it, so later checks see what its
    // destruction did.
    child<QPushButton>(editor, "okButton")->click();
    deleteClosed();
}

// A note as the editor writes it: every field it shows holds a value it can show.
Note fullNote()
{
    // Every field gets a value that is not its default, so a round trip that loses any one of them
    // fails the comparison.
    Note n;
    // Colours are three bytes packed lowest first, first byte plus 256 times the second plus 65536
    // times the third; this combination is the one the schemes list shows as Yellow.
    n.backColor = 250 + 250 * 256 + 200 * 65536; // Yellow
    n.headerColor = 69 + 69 * 256 + 222 * 65536;
    n.textColor = 27 + 27 * 256 + 150 * 65536;
    n.alarm.date = encodeDate(2024, 5, 6);
    n.alarm.time = encodeTime(7, 8, 9);
    n.alarm.setKind(AlarmKind::EveryWithTime);
    Schedule& s = n.alarm.schedule;
    s.setScheduleSet(1);
    s.setMonth(3, 1);
    s.setMonth(12, 1);
    // 68 is 4 + 64, the bits of weekday rows 2 and 6, the same rows the check list test ticks to
    // get 68.
    s.setWeekdays(68);
    s.setRemindOn(1);
    s.setRemindDate(encodeDate(2025, 1, 2));
    s.setRemindTime(encodeTime(13, 14, 15));
    s.setAlignSet(1);
    s.setHeaderAlign(3);
    s.setTextAlign(2);
    s.setByteAt(400, 0x5A); // a reserved byte rides along
    n.alarm.spareText[1].assign("spare");
    // 512, 384 is the centre of the 1024 x 768 test screen, and 300 x 200 is a custom size, shown
    // by sizeButton3.
    n.left = 512;
    n.top = 384;
    n.width = 300;
    n.height = 200;
    n.onTop = 1;
    n.playSound = 1;
    n.soundFile = "/sounds/bell.wav";
    n.vip = 1;
    n.header = "Head";
    n.text = "line one\r\nline two";
    return n;
}

void mouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    // Press and move hold the left button, and a release holds none, the way a real drag arrives.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // The event carries both positions; the global one is mapped from the widget so it matches the
    // screen the widget is on.
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void toggle(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    // Setting the check state changes the item as a click on its box would, so the editor's
    // reaction to a tick runs.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

std::vector<int> ticked(QListWidget* list)
{
    // Rows come out in ascending order, which the tests compare as vectors.
    std::vector<int> rows;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked) {
            rows.push_back(i);
        }
    }
    return rows;
}

// Answers the next message box and reports its text.
void answerMessageBox(QString& text)
{
    // clickOk blocks inside the message box's own event loop, so a zero-delay timer is what runs
    // once the box is up; text is captured by reference and must live until then.
    QTimer::singleShot(0, [&text] {
        // When no modal widget is up, nothing is answered and text keeps its old value.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
}

} // namespace

TEST(NoteEditor, ANoteGoesThroughTheDialogUnchanged)
{
    EditorRig rig;
    Note note = fullNote();
    rig.notes.addNote(note, 0);
    const NoteRecord before = rig.notes.at(0).note();

    // Opened from the list with the note's node, which stays marked as being edited until the
    // editor closes.
    QPointer<NoteEditor> editor = rig.open(EditorMode::FromList, rig.stored(0), &rig.notes.at(0));
    EXPECT_EQ(rig.notes.at(0).editing, 1);
    EXPECT_EQ(child<QPlainTextEdit>(editor, "textBox")->toPlainText(), "Head\nline one\nline two");
    EXPECT_EQ(child<QRadioButton>(editor, "sizeButton3")->isChecked(), true);
    EXPECT_EQ(child<QSpinBox>(editor, "widthField")->value(), 300);
    clickOk(editor);

    EXPECT_TRUE(editor.isNull());
    // Equality of the whole record also covers the reserved byte and the spare text, which the
    // editor has no control for.
    EXPECT_EQ(rig.notes.at(0).note(), before);
    EXPECT_EQ(rig.notes.at(0).editing, 0);
    // OK on a list note saves the file, so the list is left clean.
    EXPECT_FALSE(rig.notes.dirty);
    EXPECT_EQ(rig.dueChecks, 1);
    // fullNote's colours match a stock scheme, so no custom colours are written to the
    // configuration.
    EXPECT_EQ(rig.configWrites, 0);
    EXPECT_EQ(rig.run.openDialogs, 0);

    // A fresh list read from the same file shows that the saved file holds the same record.
    NoteList reloaded(rig.notes.fileName(), {}, {0, 0, 1024, 768}, 0.0);
    ASSERT_EQ(reloaded.load(), 0);
    EXPECT_EQ(reloaded.at(0).note(), before);
}

TEST(NoteEditor, AddNewStoresANewNoteWithTheCurrentAlarmDateAndSaves)
{
    EditorRig rig;
    Note note = fullNote();
    // With no alarm date, the editor shows the fake clock's date, 2024-03-14.
    note.alarm.date = 0.0;
    // Both are set so the check below sees that storing a new note resets them, tucked to 0 and
    // laterTicks to -1.
    note.tucked = 1;
    note.laterTicks = 30;
    QPointer<NoteEditor> editor = rig.open(EditorMode::AddNew, note);
    EXPECT_EQ(editor->windowTitle(), rig.dialogs(41));
    EXPECT_TRUE(editor->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(child<QDateEdit>(editor, "alarmDate")->date(), QDate(2024, 3, 14));
    EXPECT_EQ(rig.run.openDialogs, 1);
    clickOk(editor);

    ASSERT_EQ(rig.notes.count(), 1u);
    const Note stored = rig.stored(0);
    // The first note added to an empty list gets id 1.
    EXPECT_EQ(stored.id, 1);
    EXPECT_EQ(stored.tucked, 0);
    EXPECT_EQ(stored.laterTicks, -1);
    const CivilDateTime date = decodeDateTime(stored.alarm.date);
    EXPECT_EQ(QDate(date.year, date.month, date.day), QDate(2024, 3, 14));
    EXPECT_FALSE(rig.notes.dirty);
    EXPECT_EQ(rig.dueChecks, 1);
    EXPECT_EQ(rig.run.openDialogs, 0);
}

TEST(NoteEditor, TheFirstLineOfTheTextBoxIsTheHeader)
{
    struct Case
    {
        const char* what;
        QString box;
        std::string header;
        std::string text;
    };
    // Longer than the 256 bytes a header holds, so a line the box wraps is still cut as one
    // header.
    const QString longLine(300, 'w');
    const Case cases[] = {
        {"three lines, each ended", "A\nB\nC\n", "A", "B\r\nC"},
        {"one line without a break", "Only", "Only", ""},
        {"an empty line after the header stays", "A\n\nB", "A", "\r\nB"},
        {"an empty box", "", "", ""},
        {"a wrapped first line is still one header", longLine + "\nbody", std::string(256, 'w'), "body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorRig rig;
        // DefaultNote mode does not set WA_DeleteOnClose, so a stack-held editor is not deleted
        // when it closes and workNote() stays readable after OK.
        NoteEditor editor(rig.context, rig.stickers, EditorMode::DefaultNote, fullNote());
        editor.show();
        child<QPlainTextEdit>(&editor, "textBox")->setPlainText(c.box);
        child<QPushButton>(&editor, "okButton")->click();
        EXPECT_EQ(editor.result(), QDialog::Accepted);
        // The stored record cuts the header to its field.
        NoteRecord record;
        record.store(editor.workNote());
        Note stored;
        record.loadInto(stored);
        EXPECT_EQ(stored.header, c.header);
        EXPECT_EQ(stored.text, c.text);
    }
}

TEST(NoteEditor, TheTextBoxTakesWhatTheStoredFieldsHold)
{
    EditorRig rig;
    NoteEditor editor(rig.context, rig.stickers, EditorMode::DefaultNote, fullNote());
    editor.show();
    auto* memo = child<QPlainTextEdit>(&editor, "textBox");
    const auto typeAt = [memo](int position, const QString& typed) {
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(position);
        memo->setTextCursor(cursor);
        memo->insertPlainText(typed);
    };
    // A header line holds 256 bytes.
    memo->setPlainText(QString(5000, 'x'));
    // Without a line break the whole box is one header, cut to its 256 bytes.
    EXPECT_EQ(memo->toPlainText(), QString(256, 'x'));
    // Typing in the middle of a full text takes nothing more; line breaks count as CR LF.
    memo->setPlainText("H\n" + QString(2000, 'x') + "\n" + QString(2092, 'x'));
    // Position 12 is after "H", its line break and 10 of the x's, so the 2 y's that fit go there.
    typeAt(12, QString(200, 'y'));
    EXPECT_EQ(memo->toPlainText(),
              "H\n" + QString(10, 'x') + QString(2, 'y') + QString(1990, 'x') + "\n" + QString(2092, 'x'));
    // Characters the code page lacks make the note UTF-8, where Cyrillic takes two bytes each.
    memo->setPlainText("H\n" + QString(2047, QChar(0x0436)));
    // 2047 Cyrillic letters take 4094 bytes in UTF-8, so of the 3 typed only 1 more fits.
    typeAt(2 + 2047, QString(3, QChar(0x0436)));
    EXPECT_EQ(memo->toPlainText(), "H\n" + QString(2048, QChar(0x0436)));
    // An emoji that would turn a full text of Western letters into UTF-8 is not taken.
    memo->setPlainText("H\n" + QString(4000, QChar(0x00E9)));
    // 4000 é fit as single code-page bytes; in UTF-8 each takes two, 8000 bytes, so the emoji is
    // refused and the text stays in the code page.
    typeAt(2 + 4000, QStringLiteral("\U0001F600"));
    EXPECT_EQ(memo->toPlainText(), "H\n" + QString(4000, QChar(0x00E9)));
    child<QPushButton>(&editor, "okButton")->click();
    // The text is stored as code-page bytes, one 0xE9 per letter, and no text is flagged as UTF-8.
    EXPECT_EQ(editor.workNote().text, std::string(4000, '\xe9'));
    EXPECT_EQ(editor.workNote().alarm.schedule.utf8Texts(), 0);
}

TEST(NoteEditor, AlignmentOpensCentredAndLeftWhenUnsetAndFollowsTheMenus)
{
    EditorRig rig;
    Note note = fullNote();
    // With no alignment stored, the editor opens with its own defaults and stores them with the
    // flag set on OK.
    note.alarm.schedule.setAlignSet(0);
    {
        NoteEditor editor(rig.context, rig.stickers, EditorMode::DefaultNote, note);
        editor.show();
        child<QPushButton>(&editor, "okButton")->click();
        const Schedule& s = editor.workNote().alarm.schedule;
        EXPECT_EQ(s.alignSet(), 1);
        // Header centred, text left.
        EXPECT_EQ(s.headerAlign(), 2);
        EXPECT_EQ(s.textAlign(), 1);
    }
    NoteEditor editor(rig.context, rig.stickers, EditorMode::DefaultNote, note);
    editor.show();
    auto* headerButton = child<QToolButton>(&editor, "headerAlignButton");
    auto* textButton = child<QToolButton>(&editor, "textAlignButton");
    // The centred icon, kept to show that choosing a menu entry changes the button's icon.
    const QImage centred = headerButton->icon().pixmap(16, 16).toImage();
    child<QAction>(&editor, "headerLeft")->trigger();
    child<QAction>(&editor, "textRight")->trigger();
    EXPECT_NE(headerButton->icon().pixmap(16, 16).toImage(), centred);
    EXPECT_EQ(textButton->icon().pixmap(16, 16).toImage(),
              child<QAction>(&editor, "textRight")->icon().pixmap(16, 16).toImage());
    child<QPushButton>(&editor, "okButton")->click();
    // headerLeft stores 1 and textRight stores 3.
    EXPECT_EQ(editor.workNote().alarm.schedule.headerAlign(), 1);
    EXPECT_EQ(editor.workNote().alarm.schedule.textAlign(), 3);
}

TEST(NoteEditor, PositionMapShowsAndStoresThePlaceOnA1024By768Screen)
{
    EditorRig rig;
    Note note = fullNote();
    // Both 1 pick size code 1, 256 x 192, a quarter of each side of the screen.
    note.width = note.height = 1; // 1/16
    NoteEditor editor(rig.context, rig.stickers, EditorMode::DefaultNote, note);
    editor.show();
    // The map draws 1024 x 768 as 160 x 120, 6.4 screen pixels per map pixel: 512 / 6.4 = 80, 384
    // / 6.4 = 60, 256 / 6.4 = 40, 192 / 6.4 = 30.
    EXPECT_EQ(rectOnMap(&editor, note.backColor), QRect(80, 60, 40, 30));
    child<QPushButton>(&editor, "okButton")->click();
    EXPECT_EQ(editor.workNote().left, 512);
    EXPECT_EQ(editor.workNote().top, 384);
    EXPECT_EQ(editor.workNote().width, 1);
    EXPECT_EQ(editor.workNote().height, 1);

    // Dragged as far left and up as it goes.
    editor.show();
    auto* map = child<QWidget>(&editor, "positionMap");
    // Pressed at (90, 70), inside the drawn rectangle.
    mouse(map, QEvent::MouseButtonPress, {90, 70});
    mouse(map, QEvent::MouseMove, {5, 5});
    mouse(map, QEvent::MouseMove, {0, 0});
    // Moving by -90, -70 would put the corner at (-10, -10); the map keeps it at (1, 1).
    mouse(map, QEvent::MouseButtonRelease, {0, 0});
    EXPECT_EQ(rectOnMap(&editor, note.backColor), QRect(1, 1, 40, 30));
    child<QPushButton>(&editor, "okButton")->click();
    // Map position 1 times 6.4 is 6.4, stored as 6 on both axes.
    EXPECT_EQ(editor.workNote().left, 6);
    EXPECT_EQ(editor.workNote().top, 6);
}

TEST(NoteEditor, SizeCodesShowTheirPixelsAndCustomSizesAreRaisedToTheMinimum)
{
    struct Case
    {
        int code;
        QSize fields;
        QSize onMap;
    };
    // Codes 0, 1 and 2 are a fifth, a quarter and a third of each side of 1024 x 768: 204 x 153,
    // 256 x 192, 341 x 256.
    const Case cases[] = {{0, {204, 153}, {32, 24}}, {1, {256, 192}, {40, 30}}, {2, {341, 256}, {53, 40}}};
    EditorRig rig;
    Note note = fullNote();
    note.left = note.top = 0;
    NoteEditor editor(rig.context, rig.stickers, EditorMode::DefaultNote, note);
    editor.show();
    auto* width = child<QSpinBox>(&editor, "widthField");
    auto* height = child<QSpinBox>(&editor, "heightField");
    // The width field goes up to 1020 in steps of 10.
    EXPECT_EQ(width->maximum(), 1020);
    EXPECT_EQ(width->singleStep(), 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        child<QRadioButton>(&editor, QStringLiteral("sizeButton%1").arg(c.code).toLatin1())->click();
        EXPECT_EQ(QSize(width->value(), height->value()), c.fields);
        // A size code fixes the fields; only sizeButton3 lets them be edited.
        EXPECT_FALSE(width->isEnabled());
        EXPECT_EQ(rectOnMap(&editor, note.backColor).size(), c.onMap);
    }
    child<QRadioButton>(&editor, "sizeButton3")->click();
    EXPECT_TRUE(width->isEnabled());
    width->setValue(200);
    height->setValue(100);
    // 200 x 100 is below the minimum, so the map already draws 240 x 150 scaled to 160 x 120.
    EXPECT_EQ(rectOnMap(&editor, note.backColor).size(), QSize(240 * 160 / 1024, 150 * 120 / 768));
    child<QPushButton>(&editor, "okButton")->click();
    EXPECT_EQ(editor.workNote().width, 240);
    EXPECT_EQ(editor.workNote().height, 150);
    // On OK the raised size is written back into the fields as well as into the note.
    EXPECT_EQ(width->value(), 240);
    EXPECT_EQ(height->value(), 150);
}

TEST(NoteEditor, ColourSchemesAreMatchedAndChosen)
{
    EditorRig rig;
    Note note = fullNote();
    {
        NoteEditor editor(rig.context, rig.stickers, EditorMode::DefaultNote, note);
        editor.show();
        // fullNote's three colours are matched to the Yellow scheme.
        EXPECT_EQ(child<QComboBox>(&editor, "schemes")->currentText(), "Yellow");
        child<QPushButton>(&editor, "okButton")->click();
        EXPECT_EQ(rig.configWrites, 0);
    }

    // Colours that match no scheme open as the custom scheme and are copied into it.
    note.backColor = 0x010203;
    note.headerColor = 0x040506;
    note.textColor = 0x070809;
    NoteEditor editor(rig.context, rig.stickers, EditorMode::DefaultNote, note);
    editor.show();
    auto* schemes = child<QComboBox>(&editor, "schemes");
    EXPECT_EQ(schemes->currentIndex(), Settings::customScheme);
    EXPECT_EQ(rig.settings.colorScheme(Settings::customScheme), (ColorScheme{0x010203, 0x040506, 0x070809}));
    child<QPushButton>(&editor, "okButton")->click();
    // Storing custom colours writes the configuration once.
    EXPECT_EQ(rig.configWrites, 1);

    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the signal is emitted by hand to run the editor's handling.
    schemes->setCurrentIndex(1);
    emit schemes->activated(1);
    EXPECT_EQ(rectOnMap(&editor, 185 + 220 * 256 + 255 * 65536).size(),
              QSize(300 * 160 / 1024, 200 * 120 / 768));
    child<QPushButton>(&editor, "okButton")->click();
    // Choosing a stock scheme does not write the configuration again.
    EXPECT_EQ(rig.configWrites, 1);
    EXPECT_EQ((ColorScheme{editor.workNote().backColor, editor.workNote().headerColor,
                           editor.workNote().textColor}),
              (ColorScheme{185 + 220 * 256 + 255 * 65536, 16 + 69 * 256 + 207 * 65536, 0}));

    // Choosing the custom scheme again brings back the colours saved in it, and OK writes the
    // configuration a second time.
    schemes->setCurrentIndex(Settings::customScheme);
    emit schemes->activated(Settings::customScheme);
    child<QPushButton>(&editor, "okButton")->click();
    EXPECT_EQ(editor.workNote().backColor, 0x010203u);
    EXPECT_EQ(rig.configWrites, 2);
}

TEST(NoteEditor, ASkinGivesItsColoursUntilASchemeIsChosen)
{
    EditorRig rig;
    // The skin the test picks, at index 2 of the list's skins.
    const NoteSkin& skin = rig.notes.skins().at(2);
    NoteEditor editor(rig.context, rig.stickers, EditorMode::DefaultNote, fullNote());
    editor.show();
    auto* useSkin = child<QCheckBox>(&editor, "useSkin");
    auto* skins = child<QComboBox>(&editor, "skins");
    EXPECT_FALSE(useSkin->isChecked());
    // Until the box is ticked the skin list is disabled.
    EXPECT_FALSE(skins->isEnabled());
    EXPECT_EQ(skins->count(), static_cast<int>(rig.notes.skins().size()));

    useSkin->setChecked(true);
    skins->setCurrentIndex(2);
    EXPECT_EQ(child<QLineEdit>(&editor, "skinName")->text(), QString::fromStdString(skin.name));
    EXPECT_FALSE(child<QLabel>(&editor, "skinPreview")->isHidden());
    // The choice survives unticking and ticking again.
    useSkin->setChecked(false);
    // Unticking clears the visible choice; ticking again restores index 2.
    EXPECT_EQ(skins->currentIndex(), -1);
    useSkin->setChecked(true);
    EXPECT_EQ(skins->currentIndex(), 2);
    child<QPushButton>(&editor, "okButton")->click();
    EXPECT_EQ(editor.workNote().alarm.schedule.useSkin(), 1);
    EXPECT_EQ(editor.workNote().alarm.schedule.skinIndex(), 2);
    EXPECT_EQ((ColorScheme{editor.workNote().backColor, editor.workNote().headerColor,
                           editor.workNote().textColor}),
              skin.colors);

    auto* schemes = child<QComboBox>(&editor, "schemes");
    schemes->setCurrentIndex(1);
    emit schemes->activated(1);
    // Choosing a colour scheme unticks the skin, and OK then stores useSkin as 0.
    EXPECT_FALSE(useSkin->isChecked());
    child<QPushButton>(&editor, "okButton")->click();
    EXPECT_EQ(editor.workNote().alarm.schedule.useSkin(), 0);
}

TEST(NoteEditor, AnAlarmWhoseMomentHasPassedIsAllowedWithAWarning)
{
    EditorRig rig;
    Note note = fullNote();
    note.alarm.setKind(AlarmKind::DateTime);
    NoteEditor editor(rig.context, rig.stickers, EditorMode::DefaultNote, note);
    editor.show();
    auto* date = child<QDateEdit>(&editor, "alarmDate");
    auto* time = child<QTimeEdit>(&editor, "alarmTime");
    auto* kinds = child<QComboBox>(&editor, "kinds");
    auto* validity = child<QLabel>(&editor, "validity");
    // Green marks a moment still to come; the orange warning marks one that has passed.
    const QColor green(0, 128, 0);
    const QColor warning(192, 96, 0);
    struct Case
    {
        AlarmKind kind;
        QDate date;
        QTime time;
        bool passed;
    };
    // The tests' clock shows 2024-03-14 13:00:00.
    const Case cases[] = {
        {AlarmKind::DateTime, QDate(2024, 3, 14), QTime(12, 59, 59), true},
        {AlarmKind::DateTime, QDate(2024, 3, 14), QTime(13, 0, 1), false},
        {AlarmKind::DateTime, QDate(2024, 3, 13), QTime(23, 0, 0), true},
        {AlarmKind::DateOnly, QDate(2024, 3, 14), QTime(23, 0, 0), true},
        {AlarmKind::DateOnly, QDate(2024, 3, 15), QTime(1, 0, 0), false},
        {AlarmKind::TimeOnly, QDate(2024, 3, 13), QTime(1, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        kinds->setCurrentIndex(static_cast<int>(c.kind));
        date->setDate(c.date);
        time->setTime(c.time);
        // The label shows dialogs entry 44 only while the moment is still to come.
        EXPECT_EQ(validity->text() != rig.dialogs(44), c.passed) << c.date.toString().toStdString() << " " << c.time.toString().toStdString();
        // A date-only alarm on today counts as passed, and a time-only alarm ignores its date, so
        // 01:00 with a past date is still to come.
        EXPECT_EQ(validity->palette().color(QPalette::WindowText), c.passed ? warning : green);
    }
    child<QPushButton>(&editor, "okButton")->click();
    // A passed moment only warns; OK is still accepted.
    EXPECT_EQ(editor.result(), QDialog::Accepted);
}

TEST(NoteEditor, CheckListsFollowTheirRulesAndStoreTheWeekdays)
{
    EditorRig rig;
    Note note = fullNote();
    // An empty schedule, so no month or weekday opens ticked.
    note.alarm.schedule = Schedule{};
    note.alarm.setKind(AlarmKind::Now);
    NoteEditor editor(rig.context, rig.stickers, EditorMode::DefaultNote, note);
    editor.show();
    auto* kinds = child<QComboBox>(&editor, "kinds");
    auto* months = child<QListWidget>(&editor, "months");
    auto* days = child<QListWidget>(&editor, "weekdays");
    auto* validity = child<QLabel>(&editor, "validity");
    // Row 0 of each list ticks or unticks all the others: 12 months and 7 days plus that row.
    EXPECT_EQ(months->count(), 13);
    EXPECT_EQ(days->count(), 8);
    EXPECT_TRUE(ticked(months).empty());

    kinds->setCurrentIndex(static_cast<int>(AlarmKind::EveryWithTime));
    EXPECT_FALSE(months->isHidden());
    // Until a month and a day are both ticked, the label shows entry 43 in red.
    EXPECT_EQ(validity->text(), rig.dialogs(43));
    EXPECT_EQ(validity->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    toggle(months, 3);
    EXPECT_EQ(validity->text(), rig.dialogs(43));
    toggle(days, 2);
    EXPECT_EQ(validity->text(), rig.dialogs(44));
    EXPECT_EQ(validity->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    toggle(days, 6);
    child<QPushButton>(&editor, "okButton")->click();
    // Each weekday row sets the bit of its own row number: rows 2 and 6 give 4 + 64 = 68.
    EXPECT_EQ(editor.workNote().alarm.schedule.weekdays(), 68);
    EXPECT_EQ(editor.workNote().alarm.schedule.scheduleSet(), 1);
    EXPECT_EQ(editor.workNote().alarm.schedule.month(3), 1);

    toggle(months, 0);
    EXPECT_EQ(ticked(months).size(), 13u);
    toggle(months, 0);
    EXPECT_TRUE(ticked(months).empty());
    EXPECT_EQ(validity->text(), rig.dialogs(43));
    toggle(months, 12);
    child<QPushButton>(&editor, "okButton")->click();
    EXPECT_EQ(editor.workNote().alarm.schedule.month(12), 1);
    // December is also checked at its fixed byte offset in the schedule.
    EXPECT_EQ(editor.workNote().alarm.schedule.byteAt(Schedule::decemberAt), 1);

    toggle(days, 0);
    EXPECT_EQ(ticked(days).size(), 8u);
    child<QPushButton>(&editor, "okButton")->click();
    // All eight rows ticked, row 0 included, give 255.
    EXPECT_EQ(editor.workNote().alarm.schedule.weekdays(), 255);
    toggle(days, 6); // Friday off: "Daily" goes
    EXPECT_EQ(ticked(days), (std::vector<int>{1, 2, 3, 4, 5, 7}));
    toggle(days, 6); // and does not come back
    EXPECT_EQ(ticked(days), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // Ticking row 0 ticks all, and unticking it clears them all again.
    toggle(days, 0);
    toggle(days, 0);
    EXPECT_TRUE(ticked(days).empty());
    // A red label only warns.
    kinds->setCurrentIndex(static_cast<int>(AlarmKind::EveryWithoutTime));
    EXPECT_EQ(validity->text(), rig.dialogs(43));
    child<QPushButton>(&editor, "okButton")->click();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    // Nothing ticked and the label still red, yet the note is stored with weekdays 0 and kind 6.
    EXPECT_EQ(editor.workNote().alarm.schedule.weekdays(), 0);
    EXPECT_EQ(editor.workNote().alarm.kindNumber(), 6);
}

TEST(NoteEditor, StoredChecksOpenTicked)
{
    EditorRig rig;
    Note note = fullNote();
    // 255 ticks all eight weekday rows, and monthly ticks row 0 of the months without ticking the
    // months it does not store.
    note.alarm.schedule.setWeekdays(255);
    note.alarm.schedule.setMonthly(1);
    NoteEditor editor(rig.context, rig.stickers, EditorMode::DefaultNote, note);
    editor.show();
    EXPECT_EQ(ticked(child<QListWidget>(&editor, "weekdays")).size(), 8u);
    auto* months = child<QListWidget>(&editor, "months");
    EXPECT_EQ(ticked(months), (std::vector<int>{0, 3, 12}));
    // Opens with the current row at the top of the months list.
    EXPECT_EQ(months->currentRow(), 0);
}

TEST(NoteEditor, KindsLayOutTheirPickers)
{
    struct Case
    {
        AlarmKind kind;
        bool date;
        bool time;
        bool lists;
    };
    const Case cases[] = {
        {AlarmKind::Now, false, false, false},
        {AlarmKind::DateTime, true, true, false},
        {AlarmKind::TimeOnly, false, true, false},
        {AlarmKind::DateOnly, true, false, false},
        {AlarmKind::EveryStartup, false, false, false},
        {AlarmKind::EveryWithTime, false, true, true},
        {AlarmKind::EveryWithoutTime, false, false, true},
    };
    EditorRig rig;
    NoteEditor editor(rig.context, rig.stickers, EditorMode::DefaultNote, fullNote());
    editor.show();
    auto* kinds = child<QComboBox>(&editor, "kinds");
    auto* date = child<QWidget>(&editor, "alarmDate");
    auto* time = child<QWidget>(&editor, "alarmTime");
    auto* list = child<QComboBox>(&editor, "kinds");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        kinds->setCurrentIndex(static_cast<int>(c.kind));
        EXPECT_EQ(!date->isHidden(), c.date);
        EXPECT_EQ(!time->isHidden(), c.time);
        EXPECT_EQ(!child<QWidget>(&editor, "months")->isHidden(), c.lists);
        EXPECT_EQ(!child<QWidget>(&editor, "weekdays")->isHidden(), c.lists);
    }
    // "Time:" puts the time picker right beside the list.
    child<QTabWidget>(&editor, "settingsPages")->setCurrentIndex(0);
    kinds->setCurrentIndex(static_cast<int>(AlarmKind::TimeOnly));
    // Lets the layout settle before the time picker's position is measured.
    QApplication::processEvents();
    // Less than 20 pixels between the right edge of the kinds list and the time picker.
    EXPECT_LT(time->x() - (list->x() + list->width()), 20);
}

TEST(NoteEditor, AnInvalidKindOpensAsNowAndIsStoredAsNow)
{
    EditorRig rig;
    Note note = fullNote();
    // All three kind bits set give a kind the list does not offer.
    note.alarm.kindBit0 = note.alarm.kindBit1 = note.alarm.kindBit2 = 1;
    NoteEditor editor(rig.context, rig.stickers, EditorMode::DefaultNote, note);
    editor.show();
    auto* kinds = child<QComboBox>(&editor, "kinds");
    // Such a kind opens as the first entry, Now!, and is stored as kind 0.
    EXPECT_EQ(kinds->currentIndex(), 0);
    EXPECT_EQ(kinds->currentText(), "Now!");
    // An edited note shows its own date even when its kind does not use it.
    EXPECT_EQ(child<QDateEdit>(&editor, "alarmDate")->date(), QDate(2024, 5, 6));
    EXPECT_EQ(child<QTimeEdit>(&editor, "alarmTime")->time(), QTime(7, 8, 9));
    child<QPushButton>(&editor, "okButton")->click();
    EXPECT_EQ(editor.workNote().alarm.kindNumber(), 0);
}

TEST(NoteEditor, TheReminderPageFollowsItsCheckBox)
{
    EditorRig rig;
    const Note note = fullNote();
    NoteEditor editor(rig.context, rig.stickers, EditorMode::DefaultNote, note);
    editor.show();
    auto* pages = child<QTabWidget>(&editor, "settingsPages");
    auto* on = child<QCheckBox>(&editor, "reminderOn");
    auto* date = child<QDateEdit>(&editor, "reminderDate");
    // With the reminder on, the editor opens on page 2; unticking goes back to page 0.
    EXPECT_EQ(pages->currentIndex(), 2);
    EXPECT_TRUE(on->isChecked());
    EXPECT_EQ(date->date(), QDate(2025, 1, 2));
    EXPECT_EQ(child<QTimeEdit>(&editor, "reminderTime")->time(), QTime(13, 14, 15));
    EXPECT_TRUE(date->isEnabled());

    on->setChecked(false);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_FALSE(date->isEnabled());
    EXPECT_FALSE(child<QLabel>(&editor, "reminderLabel")->isEnabled());
    child<QPushButton>(&editor, "okButton")->click();
    const Schedule& s = editor.workNote().alarm.schedule;
    EXPECT_EQ(s.remindOn(), 0);
    // Switching the reminder off keeps its stored date and time.
    EXPECT_EQ(s.remindDate(), note.alarm.schedule.remindDate());
    EXPECT_EQ(s.remindTime(), note.alarm.schedule.remindTime());

    on->setChecked(true);
    date->setDate(QDate(2026, 3, 4));
    child<QPushButton>(&editor, "okButton")->click();
    // s refers into workNote, so after the second OK it shows the newly stored values.
    EXPECT_EQ(s.remindOn(), 1);
    EXPECT_EQ(s.remindDate(), encodeDate(2026, 3, 4));
}

TEST(NoteEditor, SoundFollowsItsCheckBox)
{
    EditorRig rig;
    Note note = fullNote();
    note.playSound = 0;
    note.soundFile.clear();
    NoteEditor editor(rig.context, rig.stickers, EditorMode::DefaultNote, note);
    editor.show();
    auto* play = child<QCheckBox>(&editor, "playSound");
    auto* file = child<QLineEdit>(&editor, "soundFile");
    EXPECT_FALSE(file->isEnabled());
    play->setChecked(true);
    // Ticking the box fills an empty sound file with the settings' default sound.
    EXPECT_EQ(file->text().toStdString(), rig.settings.soundDefault);
    EXPECT_TRUE(child<QPushButton>(&editor, "testSound")->isEnabled());
    file->setText("/tmp/other.wav");
    child<QPushButton>(&editor, "testSound")->click();
    // Test Sound plays the file now in the field through the recording sounds.
    EXPECT_EQ(rig.sounds.played, (std::vector<std::string>{"/tmp/other.wav"}));
    child<QPushButton>(&editor, "okButton")->click();
    EXPECT_EQ(editor.workNote().playSound, 1);
    EXPECT_EQ(editor.workNote().soundFile, "/tmp/other.wav");
}

TEST(NoteEditor, CaptionsFollowTheMode)
{
    struct Case
    {
        EditorMode mode;
        int dialogsEntry;
    };
    const Case cases[] = {{EditorMode::AddNew, 41},
                          {EditorMode::FromSticker, 42},
                          {EditorMode::FromList, 42},
                          {EditorMode::DefaultNote, 49}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogsEntry);
        EditorRig rig;
        NoteEditor editor(rig.context, rig.stickers, c.mode, fullNote());
        editor.show();
        EXPECT_EQ(editor.windowTitle(), rig.dialogs(c.dialogsEntry));
        // Only DefaultNote leaves WA_DeleteOnClose off.
        EXPECT_EQ(editor.testAttribute(Qt::WA_DeleteOnClose), c.mode != EditorMode::DefaultNote);
        // Turned off so that closing the stack-held editor does not also delete it.
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
    }
}

TEST(NoteEditor, CancelAndDestructionClearTheNodeFlags)
{
    EditorRig rig;
    Note note = fullNote();
    rig.notes.addNote(note, 0);
    NoteEntry& node = rig.notes.at(0);
    const NoteRecord before = node.note();
    // Set before opening, to show that a cancel clears it.
    node.dismissed = 1;

    QPointer<NoteEditor> editor = rig.open(EditorMode::FromSticker, rig.stored(0), &node);
    EXPECT_EQ(node.editing, 1);
    EXPECT_EQ(rig.run.openDialogs, 1);
    child<QPlainTextEdit>(editor, "textBox")->setPlainText("changed");
    // Escape cancels the editor, and the changed text is not stored.
    pressKey(child<QPlainTextEdit>(editor, "textBox"), Qt::Key_Escape);
    deleteClosed();
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(node.editing, 0);
    // Cancel clears the node's editing, dismissed and shown flags.
    EXPECT_EQ(node.dismissed, 0);
    EXPECT_EQ(node.shown, 0);
    EXPECT_EQ(node.note(), before);
    EXPECT_EQ(rig.dueChecks, 1);
    EXPECT_EQ(rig.run.openDialogs, 0);

    // A sticker that goes away first switches its editor to StickerGone: the node is left alone.
    editor = rig.open(EditorMode::FromSticker, rig.stored(0), &node);
    // Set so the check below shows that an editor in StickerGone mode leaves the node's flags as
    // they are.
    node.shown = 1;
    editor->stickerGone();
    deleteClosed();
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(node.editing, 1);
    EXPECT_EQ(node.shown, 1);
}

TEST(NoteEditor, OkFromTheListOnANoteOnTheDesktopStoresNothing)
{
    EditorRig rig;
    Note note = fullNote();
    rig.notes.addNote(note, 0);
    // addNote marks the list dirty; clearing it shows that OK writes nothing.
    rig.notes.dirty = false;
    NoteEntry& node = rig.notes.at(0);
    const NoteRecord before = node.note();

    QPointer<NoteEditor> editor = rig.open(EditorMode::FromList, rig.stored(0), &node);
    child<QPlainTextEdit>(editor, "textBox")->setPlainText("changed");
    // Marks the note as shown on the desktop, so OK from the list shows dialogs entry 38 and
    // stores none of the change.
    node.shown = 1;
    QString message;
    // Set up before the click, because the click blocks inside the message box.
    answerMessageBox(message);
    clickOk(editor);
    EXPECT_EQ(message, rig.dialogs(38));
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(node.note(), before);
    EXPECT_FALSE(rig.notes.dirty);
}

TEST(NoteEditor, ShiftEnterActsAsOk)
{
    EditorRig rig;
    for (const bool inTextBox : {true, false}) {
        SCOPED_TRACE(inTextBox);
        NoteEditor editor(rig.context, rig.stickers, EditorMode::DefaultNote, fullNote());
        editor.show();
        auto* memo = child<QPlainTextEdit>(&editor, "textBox");
        memo->setPlainText("One");
        // Tried once with focus in the text box and once on the dialog itself.
        pressKey(inTextBox ? static_cast<QWidget*>(memo) : &editor, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(editor.result(), QDialog::Accepted);
        EXPECT_EQ(editor.workNote().header, "One");
        // Shift+Enter accepts the editor without adding a line break to the text.
        EXPECT_EQ(memo->toPlainText(), "One");
    }
}
