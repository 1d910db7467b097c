// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/LanguageDialog.h"

#include "LangText.h"
#include "LanguageList.h"
#include "PlainText.h"
#include "settings/LanguageTables.h"
#include "settings/TextIds.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

LanguageDialog::LanguageDialog(const LanguageTables& language, QWidget* parent)
    : QDialog(parent), m_label(plainLabel(this)), m_languages(new QComboBox(this)),
      m_okButton(new QPushButton(this)), m_cancelButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("LangF"));
    setWindowTitle(plainWindowTitle(langText(language, language.captions(Caption::ProgramTitle))));
    m_label->setText(langText(language, language.captions(Caption::SelectLanguage)));
    m_okButton->setText(langText(language, language.captions(Caption::SelectButton)));
    m_cancelButton->setText(langText(language, language.captions(Caption::Cancel)));
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    fillLanguageList(*m_languages, language);
    m_languages->setAccessibleName(m_label->text());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_languages);
    // Whatever height the dialog has beyond its contents goes between the list and the buttons, so
    // the buttons keep to the bottom margin at any scale and font.
    layout->addStretch();
    layout->addLayout(buttons);
    // At least the classic 280 x 96; longer translations widen it rather than being cut.
    ensurePolished();
    setFixedSize(sizeHint().expandedTo(QSize(280, 96)));
}

std::string LanguageDialog::selectedLanguage() const
{
    return m_languages->currentData().toByteArray().toStdString();
}
