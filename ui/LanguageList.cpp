// SPDX-License-Identifier: GPL-3.0-or-later
#include "LanguageList.h"

#include "settings/KnownLanguages.h"
#include "settings/LanguageTables.h"
#include "settings/UsableLanguages.h"

#include <QComboBox>

#include <algorithm>
#include <string>
#include <vector>

void fillLanguageList(QComboBox& list, const LanguageTables& language)
{
    // Each display name is stored in its own code page, so each is read in its own.
    struct Entry
    {
        QString shown;
        std::string bytes;
    };
    std::vector<Entry> entries;
    // shownLanguageName gives the readable name used for sorting and showing; displayName keeps
    // the stored bytes that become the item data.
    for (const KnownLanguage* known : usableLanguages(language.langDir())) {
        entries.push_back(
            {QString::fromStdString(shownLanguageName(*known)), std::string(known->displayName)});
    }
    // localeAwareCompare orders names by the user's locale rather than by code point.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return QString::localeAwareCompare(a.shown, b.shown) < 0;
    });
    // Cleared first so that filling the same list again gives no duplicates.
    list.clear();
    for (const Entry& e : entries) {
        list.addItem(e.shown, QByteArray::fromStdString(e.bytes));
    }
    // Matched by stored bytes, not by shown text; if neither the current name nor English is
    // found, findData gives -1 and std::max selects the first item.
    int current = list.findData(QByteArray::fromStdString(language.name));
    if (current < 0) {
        current = list.findData(QByteArray("English"));
    }
    list.setCurrentIndex(std::max(current, 0));
}
