// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;
class TipsArea;
struct ProgramContext;

// The About page: the program's name, version, icon and description, links into the program's own
// help, the licence with a link to its text in the help (and to the project's pages when the build
// names them), and the tips.
class OptionsAboutPage : public QWidget
{
    Q_OBJECT

public:
    OptionsAboutPage(ProgramContext& context, TipsArea* tips, QWidget* parent = nullptr);

    void applyTexts();
    void showIcon();

signals:
    // A link asks for this address.
    void linkOpened(const QUrl& url);

private:
    QLabel* makeLink(const char* name);
    void setLink(QLabel* label, const QString& text, const QUrl& url);

    ProgramContext& m_ctx;
    QLabel* m_icon;
    QLabel* m_title;
    QLabel* m_description;
    QLabel* m_placesNotice; // only where the window system keeps no window places
    QLabel* m_keysLine;
    QLabel* m_keysLink;
    QLabel* m_stickersLine;
    QLabel* m_stickersLink;
    QLabel* m_helpLine;
    QLabel* m_helpLink;
    QLabel* m_licenceLine;
    QLabel* m_licenceLink;
    QLabel* m_updateLink; // only when the build names the project's address
};
