// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpWindow.h"

#include "PlainText.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
constexpr QSize preferredSize(720, 560);
} // namespace

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("helpWindow"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpText"));
    // Links within the help are followed here; the others (the web site) open on the desktop.
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        setWindowTitle(plainWindowTitle(m_browser->documentTitle()));
        m_browser->setAccessibleName(m_browser->documentTitle());
    });
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    // Smaller screens get a window that still fits, with room for its frame.
    QSize size = preferredSize;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    }
    resize(size);
}

void HelpWindow::showPage(const QUrl& url)
{
    if (QFileInfo::exists(url.toLocalFile())) {
        m_browser->setSource(url);
        // The same page again does not move the view; its section is asked for once more.
        if (!url.fragment().isEmpty()) {
            m_browser->scrollToAnchor(url.fragment());
        }
    } else {
        m_browser->setPlainText(url.toLocalFile());
        setWindowTitle(plainWindowTitle(url.toLocalFile()));
    }
    show();
    raise();
    activateWindow();
}

void HelpWindow::openLink(const QUrl& url)
{
    if (url.isLocalFile()) {
        showPage(url);
    } else {
        QDesktopServices::openUrl(url);
    }
}

QUrl HelpWindow::source() const
{
    return m_browser->source();
}
