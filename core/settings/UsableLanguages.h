// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/KnownLanguages.h"

#include <string>
#include <vector>

// The languages a choice list offers: English and every known language whose file in `langDir`
// loads. A language whose file is missing or damaged would only show the English texts under its
// name, so it is left out. In the known languages' order.
std::vector<const KnownLanguage*> usableLanguages(const std::string& langDir);
