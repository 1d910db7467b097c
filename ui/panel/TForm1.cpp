#include "panel/TForm1.h"

#include "LocalClock.h"
#include "linux/XdgAutoStart.h"
#include "model/TNote.h"
#include "settings/CodePage.h"
#include "settings/Configuration.h"
#include "settings/MLanguage.h"
#include "settings/MVARS.h"

#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>

namespace {
AreaSize sizeOf(const QRect& r)
{
    return {r.width(), r.height()};
}
} // namespace

TForm1::TForm1(const ProgramPaths& paths) : m_paths(paths)
{
    setWindowTitle(QStringLiteral("Memvara Lite Panel"));
}

TForm1::~TForm1() = default;

bool TForm1::startUp()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const AreaSize screenSize = screen ? sizeOf(screen->geometry()) : AreaSize{1024, 768};
    const AreaSize workArea = screen ? sizeOf(screen->availableGeometry()) : screenSize;

    MV = std::make_unique<MVARS>(m_paths.exeDir.toStdString(), m_paths.dataDir.toStdString(), screenSize,
                                 workArea);
    MV->decimalSeparator = QLocale().decimalPoint().at(0).toLatin1();
    N = std::make_unique<TNote>(MV->notesFile, MV->colorScheme(0), workArea, localDateTimeNow());
    ML = std::make_unique<MLanguage>(MV->langDir);
    ML->installBuiltIn();

    m_autoStart =
        std::make_unique<XdgAutoStart>(m_paths.autostartDir.toStdString(), m_paths.programPath.toStdString());
    m_configuration = std::make_unique<Configuration>(*MV, *N, *ML, *m_autoStart);
    m_configuration->read(m_place);

    const int loaded = N->load();
    if (loaded < -1) {
        QMessageBox::information(nullptr, QString(), QString::fromLocal8Bit(N->fileName()));
        QMessageBox::critical(nullptr, QString(),
                              QString::fromStdString(toUtf8(ML->dialogs(14), ML->codePage())));
        return false;
    }
    m_autoStart->apply(MV->autoRun);

    setGeometry(m_place.left, m_place.top, m_place.width, m_place.height);
    return true;
}
