// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/FindDialog.h"

#include "LangText.h"
#include "ModalDialog.h"
#include "PlainText.h"
#include "dialogs/DialogColours.h"
#include "settings/LanguageTables.h"
#include "settings/TextIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

namespace {

// Both WindowText and ButtonText are set so the same call colours a label's text and a check box's
// text.
void makeBoldNavy(QWidget* widget)
{
    QFont bold = widget->font();
    bold.setBold(true);
    widget->setFont(bold);
    QPalette colors = widget->palette();
    colors.setColor(QPalette::WindowText, navyText);
    colors.setColor(QPalette::ButtonText, navyText);
    widget->setPalette(colors);
}

// The user's case rules, whatever character set the locale names.
std::string caseLocaleName()
{
    // A system locale named de_DE gives "de_DE.UTF-8"; the matcher gets this along with codePage.
    return QLocale::system().name().toStdString() + ".UTF-8";
}

} // namespace

// m_matcher must be declared before m_search, as it is, because m_search is built from it in this
// list.
FindDialog::FindDialog(const NoteList& notes, const LanguageTables& language, RunState& run, int codePage,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_notes(notes), m_language(language),
      m_run(run), m_matcher(codePage, caseLocaleName()), m_search(m_matcher)
{
    setObjectName(QStringLiteral("FindDialog"));
    m_label = plainLabel(this);
    makeBoldNavy(m_label);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("FindText"));
    m_label->setBuddy(m_text);
    m_wholeString = new QCheckBox(this);
    m_wholeString->setObjectName(QStringLiteral("WholeString"));
    makeBoldNavy(m_wholeString);
    m_findButton = new QPushButton(this);
    m_findButton->setObjectName(QStringLiteral("FindButton"));
    m_findNextButton = new QPushButton(this);
    m_findNextButton->setObjectName(QStringLiteral("FindNextButton"));
    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
    // With auto-default off, only enableFind decides which button Enter presses.
    m_findButton->setAutoDefault(false);
    m_findNextButton->setAutoDefault(false);
    m_cancelButton->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_label, 0, 0);
    layout->addWidget(m_text, 0, 1);
    layout->addWidget(m_findButton, 0, 2);
    layout->addWidget(m_wholeString, 1, 1);
    layout->addWidget(m_findNextButton, 1, 2);
    layout->addWidget(m_cancelButton, 2, 2);
    layout->setColumnStretch(1, 1);

    connect(m_text, &QLineEdit::textChanged, this, &FindDialog::textChanged);
    connect(m_wholeString, &QCheckBox::toggled, this, [this](bool on) { m_search.setWholeString(on); });
    connect(m_findButton, &QPushButton::clicked, this, &FindDialog::find);
    connect(m_findNextButton, &QPushButton::clicked, this, &FindDialog::findNext);
    connect(m_cancelButton, &QPushButton::clicked, this, &FindDialog::reject);

    applyTexts();
    enableFind(false);
    m_findNextButton->setEnabled(false);
    // The width is at least 374 pixels; the height is the size hint's.
    resize(std::max(374, sizeHint().width()), sizeHint().height());
}

void FindDialog::applyTexts()
{
    const auto caption = [this](int i) { return langText(m_language, m_language.captions(i)); };
    setWindowTitle(plainWindowTitle(caption(Caption::FindNote)));
    m_label->setText(caption(Caption::FindWhat));
    m_wholeString->setText(caption(Caption::MatchWholeString));
    m_findButton->setText(caption(Caption::Find));
    m_findNextButton->setText(caption(Caption::FindNext));
    m_cancelButton->setText(caption(Caption::Cancel));
    setPlainToolTip(*m_findButton, langText(m_language, m_language.texts(Hint::FindFirst)));
    setPlainToolTip(*m_findNextButton, langText(m_language, m_language.texts(Hint::FindNext)));
    m_text->setAccessibleName(caption(Caption::FindWhat));
}

void FindDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised dialog;
    // only a show() by the program resets the buttons, recentres and reselects.
    if (event->spontaneous()) {
        return;
    }
    const bool empty = m_text->text().isEmpty();
    enableFind(!empty);
    // On each show Find Next is enabled whenever there is search text, unlike textChanged, which
    // also asks for an earlier hit.
    m_findNextButton->setEnabled(!empty);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
    m_text->setFocus();
    // Selecting the old text lets typing replace it while Find Next can still go on from it.
    m_text->selectAll();
}

void FindDialog::changeEvent(QEvent* event)
{
    // Each time the dialog becomes active it is made topmost again, undoing the setTopmost(false)
    // that report uses around its message box.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        setTopmost(true);
    }
    QDialog::changeEvent(event);
}

void FindDialog::setTopmost(bool topmost)
{
    // Before the dialog has a native window there is nothing to change.
    if (windowHandle() != nullptr) {
        windowHandle()->setFlag(Qt::WindowStaysOnTopHint, topmost);
    }
}

void FindDialog::textChanged(const QString& text)
{
    m_search.setText(text.toStdString());
    enableFind(!text.isEmpty());
    // Find Next needs an earlier hit, a non-empty lastFound, not just text.
    m_findNextButton->setEnabled(!m_search.lastFound().empty());
}

void FindDialog::enableFind(bool enabled)
{
    // Enter finds while there is something to find, and the dialog stays for Find Next; with an
    // empty field it cancels.
    m_findButton->setEnabled(enabled);
    m_findButton->setDefault(enabled);
    m_cancelButton->setDefault(!enabled);
}

void FindDialog::find()
{
    // The check makes a call from outside, or from Enter, do nothing while the button is disabled.
    if (!m_findButton->isEnabled()) {
        return;
    }
    // An unset shownOrder gives an empty order, which the search takes as the list's own order.
    const std::vector<std::size_t> order = shownOrder ? shownOrder() : std::vector<std::size_t>{};
    report(m_search.find(m_notes, order));
}

void FindDialog::findNext()
{
    if (!m_findNextButton->isEnabled()) {
        return;
    }
    const std::vector<std::size_t> order = shownOrder ? shownOrder() : std::vector<std::size_t>{};
    report(m_search.findNext(m_notes, order));
}

void FindDialog::report(std::int32_t id)
{
    // Id 0 means nothing was found; any other id goes to onFound and the dialog stays open for
    // Find Next.
    if (id != 0) {
        m_findNextButton->setEnabled(true);
        if (onFound) {
            onFound(id);
        }
        return;
    }
    QApplication::beep();
    m_findNextButton->setEnabled(false);
    // Topmost is dropped while the message box runs and set again after it closes.
    setTopmost(false);
    PlainMessageBox box(QMessageBox::Information, windowTitle(),
                        langText(m_language, m_language.dialogs(Dialog::FindFinished)), QMessageBox::Ok,
                        this);
    execModal(m_run, this, box);
    setTopmost(true);
    if (onFound) {
        // onFound hears 0 only after the message box is closed.
        onFound(0);
    }
}
