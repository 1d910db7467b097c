#include "GlobalHotKeys.h"
#include "ProgramPaths.h"
#include "QtScreenAreas.h"
#include "QtSoundPlayer.h"
#include "SingleInstance.h"
#include "SystemClock.h"
#include "TerminationSignals.h"
#include "linux/XdgAutoStart.h"
#include "program/Program.h"

#include <QApplication>
#include <QMessageBox>
#include <QSessionManager>

#include <cstdio>

namespace {
// Before the language is known, so in English; on stderr too, for a start from a terminal or a
// session log.
void reportStartFailure(const QString& problem)
{
    const QString text = QStringLiteral("Memvara Lite cannot start. %1").arg(problem);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    QMessageBox::critical(nullptr, QStringLiteral("Memvara Lite"), text);
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("memvara-lite"));
    // The panel may be hidden in the tray; only the Close command ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    const ProgramPaths paths = ProgramPaths::detect();
    SingleInstance instance(paths.userDataDir);
    switch (instance.acquire()) {
    case SingleInstance::Acquired::Yes:
        break;
    case SingleInstance::Acquired::HeldByAnother:
        instance.askRunningInstanceToRaise();
        return 0;
    case SingleInstance::Acquired::Failed:
        reportStartFailure(instance.failureText());
        return 1;
    }

    Program program(paths, {createGlobalHotKeys(),
                            std::make_unique<XdgAutoStart>(paths.autostartDir.toStdString(),
                                                           paths.programPath.toStdString()),
                            std::make_unique<QtSoundPlayer>(), std::make_unique<SystemClock>(),
                            std::make_unique<QtScreenAreas>()});
    if (!program.startUp()) {
        return 0;
    }
    QObject::connect(&instance, &SingleInstance::raiseRequested, &program, &Program::showPanel);

    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::received, &program, &Program::closeProgram);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &program,
                     [&program](QSessionManager&) { program.saveIfDirty(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &program, &Program::closeProgram);

    if (program.panelVisible()) {
        program.showPanel();
    }
    return QApplication::exec();
}
