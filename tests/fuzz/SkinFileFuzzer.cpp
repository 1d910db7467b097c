// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzCheck.h"
#include "skins/SkinFile.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

// .vds skins: the whole reader and the listing's header reader take any bytes; a skin that reads
// whole is written back as the same bytes, and its header reads the same as the whole record.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> in(data, size);
    SkinInfo info;
    const int headerRc = readSkinHeader(info, in);

    SkinFile record;
    const int rc = readSkin(record, in);
    if (rc != SkinCode::ok) {
        return 0;
    }
    int code = SkinCode::ok;
    const std::vector<std::uint8_t> written = encodeSkin(record, &code);
    FUZZ_CHECK(code == SkinCode::ok);
    FUZZ_CHECK(written.size() <= in.size() && std::equal(written.begin(), written.end(), in.begin()));
    FUZZ_CHECK(headerRc == SkinCode::ok);
    FUZZ_CHECK(info.tag == record.tag && info.kind == record.kind && info.name == record.name &&
               info.versionText == record.versionText);
    return 0;
}
