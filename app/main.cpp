// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandHandOver.h"
#include "GlobalHotKeys.h"
#include "InstanceFolder.h"
#include "ModuleSoundPlayer.h"
#include "PlainText.h"
#include "ProgramPaths.h"
#include "QtScreenAreas.h"
#include "SingleInstance.h"
#include "SystemClock.h"
#include "TerminationSignals.h"
#include "command/CommandLine.h"
#include "import/ImportSources.h"
#include "linux/XdgAutoStart.h"
#include "program/CommandDispatch.h"
#include "program/Program.h"
#include "session/DesktopSession.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QMessageBox>
#include <QSessionManager>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

namespace {
// Before the language is known, so in English; on stderr too, for a start from a terminal or a
// session log.
void reportStartFailure(const QString& problem)
{
    const QString text = QStringLiteral("Memvara Lite cannot start. %1").arg(problem);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    PlainMessageBox box(QMessageBox::Critical, QStringLiteral("Memvara Lite"), text, QMessageBox::Ok);
    box.exec();
}

// Help, version and bad arguments are answered before anything else, without a display.
int answerAlone(const std::variant<Command, std::string>& parsed)
{
    if (const std::string* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "memvara-lite: %s\nTry \"memvara-lite --help\".\n", error->c_str());
        return 2;
    }
    if (std::get<Command>(parsed).kind == Command::Kind::Help) {
        std::fputs(usageText().c_str(), stdout);
    } else {
        std::fputs("Memvara Lite " MEMVARA_VERSION "\n", stdout);
    }
    return 0;
}

// The icon the build rendered in each size, each picture read only when a window asks for its size.
QIcon programIcon()
{
    QIcon icon;
    QDirIterator pictures(QStringLiteral(":/icon"), {QStringLiteral("*.png")}, QDir::Files,
                          QDirIterator::Subdirectories);
    while (pictures.hasNext()) {
        const QString path = pictures.next(); // :/icon/16x16/apps/NAME.png
        const int size = path.section(QLatin1Char('/'), 2, 2).section(QLatin1Char('x'), 0, 0).toInt();
        icon.addFile(path, QSize(size, size));
    }
    return icon;
}

} // namespace

int main(int argc, char* argv[])
{
    const auto parsed = parseArguments(std::vector<std::string>(argv + 1, argv + argc));
    const Command* command = std::get_if<Command>(&parsed);
    if (command == nullptr || command->kind == Command::Kind::Help ||
        command->kind == Command::Kind::Version) {
        return answerAlone(parsed);
    }
    if (command->kind != Command::Kind::ShowPanel) {
        // A command needs no display here: the running program carries it out.
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("memvara-lite"));
        Command handed = *command;
        if (handed.kind == Command::Kind::Import) {
            // The running program started in another folder.
            handed.text = absoluteImportArgument(handed.text);
        }
        return handOver(ProgramPaths::detect(), handed, true);
    }

    const SessionEnvironment session{qEnvironmentVariable("QT_QPA_PLATFORM").toStdString(),
                                     qEnvironmentVariable("WAYLAND_DISPLAY").toStdString(),
                                     qEnvironmentVariable("XDG_SESSION_TYPE").toStdString(),
                                     qEnvironmentVariable("DISPLAY").toStdString()};
    if (const auto platform = chosenQtPlatform(session)) {
        // Read by the application object when it starts; see chosenQtPlatform for why.
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("memvara-lite"));
    // Lets the desktop match the program's windows to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(MEMVARA_APP_ID));
    // Every window, each dialog too, carries it in its title bar and the task switcher.
    QApplication::setWindowIcon(programIcon());
    // The panel may be hidden in the tray; only the Close command ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    const ProgramPaths paths = ProgramPaths::detect();
    SingleInstance instance(instanceFolder(), paths.userDataDir);
    switch (instance.acquire()) {
    case SingleInstance::Acquired::Yes:
        if (!instance.listenProblem().isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(instance.listenProblem()));
        }
        break;
    case SingleInstance::Acquired::HeldByAnother:
        return handOver(paths, *command, false);
    case SingleInstance::Acquired::Failed:
        reportStartFailure(instance.failureText());
        return 1;
    }

    auto sounds = std::make_unique<ModuleSoundPlayer>(paths.soundModules, QStringLiteral(MEMVARA_VERSION));
    ModuleSoundPlayer& soundModule = *sounds;
    Program program(
        paths,
        {createGlobalHotKeys(isWaylandSession(session)),
         std::make_unique<XdgAutoStart>(paths.autostartDir.toStdString(), paths.programPath.toStdString()),
         std::move(sounds), std::make_unique<SystemClock>(), std::make_unique<QtScreenAreas>()});
    // Takes requests from now on; those that come during start-up wait until it is done.
    CommandDispatch commands(program, instance);
    // Caught from here on: the panel shows early in the start, and a signal then must not kill the
    // program; it is acted on once the start is done.
    TerminationSignals terminationSignals;
    if (!program.startUp(Program::PanelAtStart::Show)) {
        return 0;
    }

    QObject::connect(&terminationSignals, &TerminationSignals::received, &program, &Program::closeProgram);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &program,
                     [&program](QSessionManager&) { program.commitData(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &program, &Program::closeProgram);

    commands.start();
    terminationSignals.start();
    // Soon after the first window, not at the first sound: that may come days later, when an upgrade
    // has put a module of another build in its place.
    QTimer::singleShot(std::chrono::seconds(2), &program, [&soundModule] { soundModule.load(); });
    return QApplication::exec();
}
