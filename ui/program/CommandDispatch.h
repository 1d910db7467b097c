// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "command/Command.h"
#include "command/Request.h"

#include <QObject>
#include <QTimer>

#include <deque>
#include <optional>
#include <string>
#include <variant>

class Program;
class SingleInstance;

// Runs the commands that later starts hand the running program, each through the path the panel's
// own command takes, and answers them. A command waits while the program starts up, and one that
// does more than read waits while a modal dialog is open, except Quit, which ends the dialog too;
// a command is dropped when its sender stopped waiting meanwhile.
class CommandDispatch : public QObject
{
    Q_OBJECT

public:
    CommandDispatch(Program& program, SingleInstance& channel);

    // The program has started up: commands may run from now on.
    void start();

private:
    struct Pending
    {
        quint64 client;
        QByteArray request;
    };
    struct Ready
    {
        quint64 client;
        std::variant<Command, std::string> decoded;
    };

    void receive(quint64 client, const QByteArray& request);
    // The first waiting request that may run now, taken from the queue; requests whose sender
    // stopped waiting are dropped on the way.
    std::optional<Ready> takeRunnable();
    void runPending();
    Reply run(const Command& command);
    Reply addNote(const Command& command);
    Reply listNotes();
    Reply importNotes(const Command& command);

    Program& m_program;
    SingleInstance& m_channel;
    std::deque<Pending> m_pending;
    QTimer m_retry;
    bool m_started = false;
};
