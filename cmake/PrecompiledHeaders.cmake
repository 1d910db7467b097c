# SPDX-License-Identifier: GPL-3.0-or-later
# The Qt headers most sources of a target include, parsed once per target instead of once per
# source: with sanitizers on, parsing Qt's headers is most of the time a Qt source takes to build.
# A target of one or two sources takes the precompiled header of the library it builds on
# (REUSE_FROM) when it defines the same macros, as GCC requires; otherwise it goes without, since
# making its own would cost as much as it saves.
set(MEMVARA_PCH_QT_GUI
    <QCoreApplication> <QDir> <QFile> <QGuiApplication> <QObject> <QString> <QTimer> <QWindow>
    <memory> <string> <vector>)
set(MEMVARA_PCH_QT_WIDGETS ${MEMVARA_PCH_QT_GUI}
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout>
    <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QMessageBox> <QMouseEvent> <QPainter>
    <QPixmap> <QPlainTextEdit> <QPushButton> <QRecursiveMutex> <QToolButton> <QVBoxLayout>
    <QWidget>)
set(MEMVARA_PCH_WIDGET_TESTS ${MEMVARA_PCH_QT_WIDGETS} <QTemporaryDir> <QTest> <gtest/gtest.h>)
