// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/NoteSearch.h"
#include "text/TextMatcher.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <vector>

class LanguageTables;
class NoteList;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct RunState;

// The find dialog: searches the headers and texts of all notes for a text or any of its words and
// hands the id of the note found to `onFound` (0 when none was found). Made once at start and
// hidden, never destroyed, when closed; the search text and the place to go on from stay.
class FindDialog : public QDialog
{
    Q_OBJECT

public:
    FindDialog(const NoteList& notes, const LanguageTables& language, RunState& run, int codePage,
               QWidget* parent = nullptr);

    std::function<void(std::int32_t id)> onFound;
    // The list positions of the notes in the order the notes window shows them; the search walks
    // them in that order. Unset, it walks the list.
    std::function<std::vector<std::size_t>()> shownOrder;

    void applyTexts();
    void find();
    void findNext();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void enableFind(bool enabled);
    void textChanged(const QString& text);
    void report(std::int32_t id);
    void setTopmost(bool topmost);

    const NoteList& m_notes;
    const LanguageTables& m_language;
    RunState& m_run;
    TextMatcher m_matcher;
    NoteSearch m_search;

    QLabel* m_label;
    QLineEdit* m_text;
    QCheckBox* m_wholeString;
    QPushButton* m_findButton;
    QPushButton* m_findNextButton;
    QPushButton* m_cancelButton;
};
