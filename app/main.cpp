#include "GlobalHotKeys.h"
#include "ProgramPaths.h"
#include "QtSoundPlayer.h"
#include "SingleInstance.h"
#include "TerminationSignals.h"
#include "linux/XdgAutoStart.h"
#include "panel/MainPanel.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("memvara-lite"));
    // The panel may be hidden in the tray; only the Close command ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    const ProgramPaths paths = ProgramPaths::detect();
    SingleInstance instance(paths.userDataDir);
    if (!instance.acquire()) {
        instance.askRunningInstanceToRaise();
        return 0;
    }

    MainPanel panel(
        paths, createGlobalHotKeys(),
        std::make_unique<XdgAutoStart>(paths.autostartDir.toStdString(), paths.programPath.toStdString()),
        std::make_unique<QtSoundPlayer>());
    if (!panel.startUp()) {
        return 0;
    }
    QObject::connect(&instance, &SingleInstance::raiseRequested, &panel, &MainPanel::showPanel);

    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::received, &panel, &MainPanel::closeProgram);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &panel,
                     [&panel](QSessionManager&) { panel.saveIfDirty(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &panel, &MainPanel::closeProgram);

    if (panel.panelVisible()) {
        panel.showPanel();
    }
    return QApplication::exec();
}
