// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <string>

class LanguageTables;
class QComboBox;
class QLabel;
class QPushButton;

// The language choice offered on the very first start. Shows English and those of the known
// languages English to Maltese whose files load, the current one selected.
class LanguageDialog : public QDialog
{
    Q_OBJECT

public:
    LanguageDialog(const LanguageTables& language, QWidget* parent = nullptr);

    // The display name (in its own code page) of the language chosen in the list.
    std::string selectedLanguage() const;

private:
    QLabel* m_label;
    QComboBox* m_languages;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};
