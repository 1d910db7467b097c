#include "ProgramPaths.h"
#include "panel/TForm1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("memvara-lite"));

    TForm1 panel(ProgramPaths::detect());
    if (!panel.startUp()) {
        return 0;
    }
    panel.show();
    return QApplication::exec();
}
