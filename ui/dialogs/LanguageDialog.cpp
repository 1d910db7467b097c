#include "dialogs/LanguageDialog.h"

#include "LangText.h"
#include "settings/CodePage.h"
#include "settings/KnownLanguages.h"
#include "settings/LanguageTables.h"
#include "settings/UsableLanguages.h"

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
    : QDialog(parent), Label1(new QLabel(this)), ComboBox1(new QComboBox(this)),
      Button1(new QPushButton(this)), Button2(new QPushButton(this))
{
    setObjectName(QStringLiteral("LangF"));
    setWindowTitle(langText(language, language.captions(0)));
    Label1->setText(langText(language, language.captions(18)));
    Button1->setText(langText(language, language.captions(94)));
    Button2->setText(langText(language, language.captions(33)));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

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
        ComboBox1->addItem(e.shown, QByteArray::fromStdString(e.bytes));
    }
    // A language whose file is gone shows English, so English is then the one in force.
    int current = ComboBox1->findData(QByteArray::fromStdString(language.name));
    if (current < 0) {
        current = ComboBox1->findData(QByteArray("English"));
    }
    ComboBox1->setCurrentIndex(std::max(current, 0));
    ComboBox1->setAccessibleName(Label1->text());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ComboBox1);
    layout->addLayout(buttons);
    // Wide enough for the English texts; longer translations widen it rather than being cut.
    setFixedSize(sizeHint().expandedTo(QSize(280, 0)));
}

std::string LanguageDialog::selectedLanguage() const
{
    return ComboBox1->currentData().toByteArray().toStdString();
}
