// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzCheck.h"
#include "settings/LanguageTables.h"

#include <cstdint>
#include <span>

// Language files: any file either loads into the three tables or leaves them as they were.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LanguageTables language("/nonexistent/");
    language.installBuiltIn();
    const std::string before = language.captions(0);
    const int rc = language.loadBytes(std::span<const std::uint8_t>(data, size), "polski.lng");
    FUZZ_CHECK(rc == 0 || rc == -1);
    if (rc != 0) {
        FUZZ_CHECK(language.name == "English" && language.captions(0) == before);
    }
    for (int index : {-1, 0, 1, 14, 401, 1 << 30}) {
        (void)language.dialogs(index).size();
        (void)language.captions(index).size();
        (void)language.texts(index).size();
    }
    (void)language.codePage();
    return 0;
}
