// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class LanguageTables;
class QComboBox;

// Fills a language choice list, for the first start and the options alike: every known language
// whose file loads (and English), by their own names in alphabetical order, each item's data the
// name as stored in the configuration. The language in force is selected; English when its file
// is gone, as English is then what shows.
void fillLanguageList(QComboBox& list, const LanguageTables& language);
