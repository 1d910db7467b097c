// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/CommandDispatch.h"

#include "NoteImport.h"
#include "SingleInstance.h"
#include "command/AddedNote.h"
#include "command/NoteListing.h"
#include "dialogs/NotesWindowOwner.h"
#include "model/NoteList.h"
#include "panel/NoteCommands.h"
#include "panel/PanelActions.h"
#include "program/Program.h"
#include "settings/Settings.h"

#include <QClipboard>
#include <QMutexLocker>

namespace {
// How often a waiting command looks again whether the modal dialog has closed.
constexpr int retryMs = 200;

// Turns a reply into the bytes sent back over the single-instance channel, by way of the
// std::string that encodeReply gives.
QByteArray encoded(const Reply& reply)
{
    return QByteArray::fromStdString(encodeReply(reply));
}
} // namespace

CommandDispatch::CommandDispatch(Program& program, SingleInstance& channel)
    : m_program(program), m_channel(channel)
{
    m_retry.setInterval(retryMs);
    // The timer only polls: runPending starts it while requests stay queued and stops it once the
    // queue is empty.
    connect(&m_retry, &QTimer::timeout, this, &CommandDispatch::runPending);
    // Requests are accepted even before start and wait in the queue until start or the timer runs
    // them.
    connect(&channel, &SingleInstance::requestReceived, this, &CommandDispatch::receive);
}

void CommandDispatch::start()
{
    // Requests that came in during start-up were only queued; they are tried now.
    m_started = true;
    runPending();
}

void CommandDispatch::receive(quint64 client, const QByteArray& request)
{
    // Queued at the back; runPending then takes the first one that may run, so requests held back
    // keep their order among themselves.
    m_pending.push_back({client, request});
    runPending();
}

std::optional<CommandDispatch::Ready> CommandDispatch::takeRunnable()
{
    const RunState& state = m_program.runState();
    // While the program is closing nothing runs; the requests stay queued and the timer keeps
    // looking again.
    if (!m_started || state.closing) {
        return std::nullopt;
    }
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        // A sender that stopped waiting gets no answer, so its request is dropped without being
        // decoded.
        if (!m_channel.clientWaiting(it->client)) {
            it = m_pending.erase(it);
            continue;
        }
        // Decoding gives either a Command or an error text; an error text has no command, so it
        // never waits for a dialog and is answered at once.
        auto decoded =
            decodeRequest(std::string_view(it->request.constData(), static_cast<std::size_t>(it->request.size())));
        // A command run from inside a modal dialog's event loop could open windows under the
        // dialog; it waits for the dialog to close. One that only reads does not, nor Quit:
        // closing ends the dialog's loop too, and its question gets no Yes.
        const Command* command = std::get_if<Command>(&decoded);
        if (command != nullptr && state.modalDialogs > 0 && !command->onlyReads() &&
            command->kind != Command::Kind::Quit) {
            ++it;
            continue;
        }
        // The request leaves the queue before it runs, so a nested runPending from a dialog's
        // event loop cannot take it a second time.
        Ready ready{it->client, std::move(decoded)};
        m_pending.erase(it);
        return ready;
    }
    return std::nullopt;
}

void CommandDispatch::runPending()
{
    // Taken one at a time: a command may open a dialog whose event loop comes back here.
    while (std::optional<Ready> ready = takeRunnable()) {
        // A request that failed to decode gets status 2, no output and its error text with a
        // newline; the loop goes on with the next request.
        if (const std::string* error = std::get_if<std::string>(&ready->decoded)) {
            m_channel.answer(ready->client, encoded({2, "", *error + "\n"}));
            continue;
        }
        const Command& command = std::get<Command>(ready->decoded);
        m_channel.answer(ready->client, encoded(run(command)));
        if (command.kind == Command::Kind::Quit) {
            // Answered first: closing ends the event loop.
            m_program.closeProgram();
            return;
        }
    }
    // What is left waits for a dialog to close or for start-up to end; the timer tries again every
    // 200 ms until the queue is empty.
    if (m_pending.empty()) {
        m_retry.stop();
    } else if (!m_retry.isActive()) {
        m_retry.start();
    }
}

// Commands with their own reply return from the switch; the others pick the panel's action and
// fall through to trigger it, as the panel's menu would.
Reply CommandDispatch::run(const Command& command)
{
    PanelActions& actions = m_program.actions();
    QAction* action = nullptr;
    switch (command.kind) {
    case Command::Kind::Help:
    case Command::Kind::Version:
        return {2, "", "--help and --version are answered by the starting program.\n"};
    case Command::Kind::ShowPanel:
        m_program.showPanel();
        return {};
    case Command::Kind::Quit:
        // Only answered here; runPending closes the program after the answer is sent.
        return {};
    case Command::Kind::Options:
        action = actions.options;
        break;
    case Command::Kind::Add:
        return addNote(command);
    case Command::Kind::List:
        return listNotes();
    case Command::Kind::Import:
        return importNotes(command);
    case Command::Kind::ClipboardNote:
        // An empty clipboard gets status 1 and the action is not triggered.
        if (QGuiApplication::clipboard()->text().isEmpty()) {
            return {1, "", "The clipboard holds no text.\n"};
        }
        action = actions.clipboardNote;
        break;
    case Command::Kind::QuickNote:
        action = actions.quickNote;
        break;
    case Command::Kind::NewNote:
        action = actions.newNote;
        break;
    case Command::Kind::NotesWindow:
        action = actions.notesEditor;
        break;
    case Command::Kind::ShowAll:
        action = actions.showAll;
        break;
    case Command::Kind::ShowScheduled:
        action = actions.showScheduled;
        break;
    case Command::Kind::HideAll:
        action = actions.hideAll;
        break;
    }
    // Reached only by the cases that chose an action; the empty Reply is their answer.
    action->trigger();
    return {};
}

Reply CommandDispatch::addNote(const Command& command)
{
    ProgramContext& context = m_program.context();
    NoteCommands& commands = m_program.commands();
    // The new note starts as a copy of the list's default note and then takes the command's
    // fields; cut tells whether its text was shortened to fit.
    Note note = context.notes.defaultNote;
    const bool cut = fillAddedNote(note, command, context.settings.ansiCodePage);
    std::size_t number = 0;
    bool saved = false;
    {
        // The add and the count share the lock, so the number sent back is the list's size just
        // after this note went in: with 4 notes before, the reply is "5".
        QMutexLocker lock(&context.lock);
        // A second value of 0 from addNewNote is taken as a successful save.
        saved = commands.addNewNote(std::move(note)).second == 0;
        number = context.notes.count();
    }
    // Outside the lock: due notes are looked at again and the notes window is refreshed to show
    // the new note.
    commands.evaluateDueNotes();
    m_program.notesWindow().refresh();

    Reply reply{0, std::to_string(number) + "\n", ""};
    if (cut) {
        reply.err += "The text was longer than a note holds and was cut to fit.\n";
    }
    if (!saved) {
        // The list stays changed, and every tick tries the save again.
        reply.status = 1;
        reply.err += "The note was added, but the notes file could not be written yet.\n";
    }
    return reply;
}

// One listing line per note, numbered from 1, all read under the lock so the list cannot change
// between lines.
Reply CommandDispatch::listNotes()
{
    ProgramContext& context = m_program.context();
    QMutexLocker lock(&context.lock);
    Reply reply;
    for (std::size_t i = 0; i < context.notes.count(); ++i) {
        reply.out += listingLine(i + 1, context.notes.at(i), context.settings.ansiCodePage);
    }
    return reply;
}

Reply CommandDispatch::importNotes(const Command& command)
{
    // The text is tried first as a named source among the import places, then as a path; with
    // neither, the reply is status 2.
    auto source = namedImportSource(command.text, importPlacesHere());
    if (!source) {
        source = importSourceAt(command.text);
    }
    if (!source) {
        return {2, "", command.text + ": no such file or folder; nothing was imported.\n"};
    }
    // Any import error means nothing was imported, so the reply carries only the error with status
    // 2.
    const ImportOutcome outcome = ::importNotes(m_program.context(), *source);
    if (!outcome.error.empty()) {
        return {2, "", outcome.error + " Nothing was imported.\n"};
    }
    m_program.commands().evaluateDueNotes();
    Reply reply{0, std::to_string(outcome.added) + "\n", ""};
    for (const std::string& skipped : outcome.skipped) {
        reply.err += "Skipped " + skipped + "\n";
    }
    // Notes found but not added are counted in the error text: 10 found and 7 added gives "3 of
    // the notes".
    if (outcome.added < outcome.found) {
        reply.err += std::to_string(outcome.found - outcome.added) +
                     " of the notes were empty, here already or imported before.\n";
    }
    if (outcome.held > 0) {
        reply.err += std::to_string(outcome.shown) +
                     " of the imported notes are shown on the desktop; the others are in the notes window.\n";
    }
    // Only when nothing was found and nothing skipped does the source count as holding no notes.
    if (outcome.found == 0 && outcome.skipped.empty()) {
        reply.err += source->path + " holds no notes.\n";
    }
    // As in addNote, the notes stay added and status 1 tells that the file could not yet be
    // written.
    if (!outcome.saved) {
        reply.status = 1;
        reply.err += "The notes were added, but the notes file could not be written yet.\n";
    }
    return reply;
}
