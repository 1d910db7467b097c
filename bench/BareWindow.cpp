// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QWidget>

// The yardstick for the program's start: a Qt Widgets window with nothing in it, shown at once.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt Window"));
    window.resize(228, 64);
    window.show();
    return QApplication::exec();
}
