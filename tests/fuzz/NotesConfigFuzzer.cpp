// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConfigurationFixture.h"
#include "FuzzCheck.h"
#include "settings/IniFile.h"

#include <cstdint>
#include <span>
#include <vector>

// notes.cfg: any file reads into settings (falling back to defaults for what does not parse), and
// the INI layer's text is a fixed point: saved, read and saved again it stays the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ConfigurationFixture fixture;
    const std::span<const std::uint8_t> in(data, size);
    PanelPlace panel;
    FUZZ_CHECK(fixture.configuration.readFrom(in, {}, panel) == 0);

    const std::vector<std::uint8_t> once = IniFile::parse(in).serialize();
    const std::vector<std::uint8_t> twice = IniFile::parse(once).serialize();
    FUZZ_CHECK(once == twice);
    return 0;
}
