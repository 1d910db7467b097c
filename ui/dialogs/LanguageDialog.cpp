// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/LanguageDialog.h"

#include "LangText.h"
#include "PlainText.h"
#include "settings/KnownLanguages.h"
#include "settings/LanguageTables.h"
#include "settings/TextIds.h"
#include "settings/UsableLanguages.h"
#include "text/CodePage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The first-start list leaves out the last known language.
constexpr int offeredLanguages = 10;
} // namespace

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

    // Each display name is stored in its own code page, so each is read in its own. Only the
    // languages whose files load are offered; the others would show English under their name.
    struct Entry
    {
        QString shown;
        std::string bytes;
    };
    std::vector<Entry> entries;
    for (const KnownLanguage* known : usableLanguages(language.langDir(), offeredLanguages)) {
        entries.push_back({QString::fromStdString(toUtf8(known->displayName, known->nameCodePage)),
                           std::string(known->displayName)});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return QString::localeAwareCompare(a.shown, b.shown) < 0;
    });
    for (const Entry& e : entries) {
        m_languages->addItem(e.shown, QByteArray::fromStdString(e.bytes));
    }
    // A language whose file is gone shows English, so English is then the one in force.
    int current = m_languages->findData(QByteArray::fromStdString(language.name));
    if (current < 0) {
        current = m_languages->findData(QByteArray("English"));
    }
    m_languages->setCurrentIndex(std::max(current, 0));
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
