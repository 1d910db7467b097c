// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GlobalHotKeys.h"
#include "ProgramContext.h"
#include "SoundPlayer.h"
#include "fake/FakeClock.h"
#include "fake/FakeScreenAreas.h"
#include "model/Note.h"
#include "model/NoteList.h"
#include "program/Program.h"
#include "schedule/DateTime.h"
#include "settings/AutoStart.h"
#include "sticker/StickerList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Shared helpers of the widget tests: fake services, a program in a temporary folder, and small
// helpers to reach and drive widgets.

// The moment the tests' clock shows: a Thursday afternoon.
inline const double testNow = encodeDateTime({2024, 3, 14, 13, 0, 0, 0});
inline constexpr AreaSize testScreen{1024, 768};
inline constexpr ScreenRect testWorkArea{0, 0, testScreen.width, testScreen.height};

// Hot keys that register unless their combination is in `refused`, remembering the order. As a
// desktop that keeps the shortcuts itself (`desktop`) it reports `triggers`; with `registers`
// false it is a desktop without global hot keys.
class FakeHotKeys : public GlobalHotKeys
{
public:
    explicit FakeHotKeys(std::vector<std::int32_t> refused = {}) : m_refused(std::move(refused)) {}
    bool canRegister() const override { return registers && !desktop; }
    bool registerHotKey(int id, std::int32_t value) override
    {
        order.push_back(id);
        return canRegister() && std::find(m_refused.begin(), m_refused.end(), value) == m_refused.end();
    }
    void unregisterHotKey(int) override {}
    bool desktopDecides() const override { return desktop; }
    QString triggerDescription(int id) const override
    {
        const auto found = triggers.find(id);
        return found != triggers.end() ? found->second : QString();
    }
    bool canConfigure() const override { return desktop; }
    void configure() override { ++configured; }
    std::vector<int> order;
    bool registers = true;
    bool desktop = false;
    std::map<int, QString> triggers;
    int configured = 0;

private:
    std::vector<std::int32_t> m_refused;
};

class NoAutoStart : public AutoStart
{
public:
    void apply(bool) override {}
};

// Records the sounds asked for.
class RecordingSounds : public SoundPlayer
{
public:
    void play(const std::string& path) override { played.push_back(path); }
    std::vector<std::string> played;
};

// The child of `parent` with this object name; a test failure when there is none.
template <typename T> T* child(const QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The note's rectangle on an editor's position map: the pixels in the note's background colour.
inline QRect rectOnMap(QWidget* editor, std::uint32_t back)
{
    const QImage map = child<QWidget>(editor, "positionMap")->grab().toImage();
    const QRgb colour = qRgb(int(back & 0xFF), int(back >> 8 & 0xFF), int(back >> 16 & 0xFF));
    QRect found;
    for (int y = 0; y < map.height(); ++y) {
        for (int x = 0; x < map.width(); ++x) {
            if (map.pixel(x, y) == colour) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

inline void pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
}

// The shown top-level window of type T, or nullptr.
template <typename T> T* shownWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(w); found != nullptr && found->isVisible()) {
            return found;
        }
    }
    return nullptr;
}

// Two ticks and a little: another program's file is taken once it looked the same twice.
inline constexpr int ticksToReload = 2600;

// A note that comes up at once on a sticker of 300 x 200 at (left, top), on top.
inline Note stickerNote(const std::string& header, int left = 50, int top = 50)
{
    Note n;
    n.header = header;
    n.text = "body";
    n.left = left;
    n.top = top;
    n.width = 300;
    n.height = 200;
    n.onTop = 1;
    n.alarm.setKind(AlarmKind::Now);
    return n;
}

// The program in a temporary folder that already had its first start, on a 1024 x 768 screen
// with the tests' clock. Write the notes file and the configuration, then start().
struct TestProgram
{
    TestProgram()
    {
        const QString root = dir.path() + '/';
        paths = {root, root, root, root + "config/", root + "autostart/", root + "memvara-lite", {}};
        QDir().mkpath(paths.configDir);
        QFile(paths.configDir + "first-start-done").open(QIODevice::WriteOnly);
    }

    void writeNotes(std::vector<Note> notes) const
    {
        NoteList file(notesFile(), {}, testWorkArea, 0.0);
        for (Note& n : notes) {
            file.addNote(n, 0);
        }
        file.save();
    }
    // Another program's version of notes.lst, made from the one on disk by `change`, written the way
    // sync tools write: beside it, then renamed over it. The running program takes it within
    // ticksToReload.
    void replaceNotesFile(const std::function<void(NoteList&)>& change) const
    {
        const QString incoming = QString::fromStdString(notesFile() + ".incoming");
        QFile::remove(incoming);
        QFile::copy(QString::fromStdString(notesFile()), incoming);
        NoteList theirs(incoming.toStdString(), {}, testWorkArea, 0.0);
        theirs.load();
        change(theirs);
        theirs.save();
        std::rename(incoming.toLocal8Bit().constData(), notesFile().c_str());
    }
    std::vector<std::string> headers() const
    {
        std::vector<std::string> found;
        const NoteList& notes = program->context().notes;
        for (std::size_t i = 0; i < notes.count(); ++i) {
            found.push_back(notes.at(i).note().header.str());
        }
        return found;
    }
    void writeConfiguration(const QByteArray& text) const
    {
        QFile file(paths.dataDir + "notes.cfg");
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }
    // Creates the program; false when its start-up failed.
    bool start(std::vector<std::int32_t> refusedHotKeys = {})
    {
        auto keys = std::make_unique<FakeHotKeys>(std::move(refusedHotKeys));
        auto recording = std::make_unique<RecordingSounds>();
        auto fakeClock = std::make_unique<FakeClock>(testNow);
        hotKeys = keys.get();
        sounds = recording.get();
        clock = fakeClock.get();
        program = std::make_unique<Program>(
            paths,
            ProgramServices{std::move(keys), std::make_unique<NoAutoStart>(), std::move(recording),
                            std::move(fakeClock), std::make_unique<FakeScreenAreas>(testScreen, monitors)});
        return program->startUp();
    }

    std::string notesFile() const { return (paths.dataDir + "notes.lst").toStdString(); }
    NoteWindow& sticker(std::size_t i) const { return *program->stickers().entries().at(i)->window; }
    NoteList reload() const
    {
        NoteList notes(notesFile(), {}, testWorkArea, 0.0);
        notes.load();
        return notes;
    }

    QTemporaryDir dir;
    ProgramPaths paths;
    // The monitors' work areas, the primary's first.
    std::vector<ScreenRect> monitors{testWorkArea};
    FakeHotKeys* hotKeys = nullptr;
    RecordingSounds* sounds = nullptr;
    FakeClock* clock = nullptr;
    std::unique_ptr<Program> program;
};
