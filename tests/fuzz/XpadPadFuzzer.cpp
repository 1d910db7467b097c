// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzCheck.h"
#include "import/XpadReader.h"
#include "text/CodePage.h"

#include <cstdint>
#include <string_view>

// An xpad info file over any bytes, and a content file's tags: an info file that reads names its
// content only as a file beside it, and stripping tags from UTF-8 leaves UTF-8 no longer than it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (const auto info = parseXpadInfo(bytes, error)) {
        FUZZ_CHECK(info->content.find('/') == std::string::npos && info->content != "..");
        FUZZ_CHECK(info->width > 0 && info->height > 0);
    } else {
        FUZZ_CHECK(!error.empty());
    }
    const std::string plain = stripXpadTags(bytes);
    FUZZ_CHECK(plain.size() <= bytes.size());
    if (isUtf8(bytes)) {
        FUZZ_CHECK(isUtf8(plain));
    }
    return 0;
}
