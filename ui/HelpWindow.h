// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

// The program's own help window: the shipped HTML help in a text browser, so that help works on
// a desktop without a browser. Links between the help's sections and pages stay in it; links to
// anything else (the web site) go to the desktop. Created hidden; F1 and the help buttons show it.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    HelpWindow();

    // Shows the help page at `url` (a local file, its section as the fragment) and brings the
    // window forward; a missing file is named in the window.
    void showPage(const QUrl& url);
    // A local file is shown here, anything else handed to the desktop.
    void openLink(const QUrl& url);

    QUrl source() const;

private:
    QTextBrowser* m_browser;
};
