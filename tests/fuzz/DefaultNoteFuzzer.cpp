// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConfigurationFixture.h"
#include "FuzzCheck.h"

#include <cstdint>
#include <span>

// dnote.dat: any record reads into the default note, and a default note read and not changed is
// stored back as the same record, byte for byte apart from the terminators the reader adds and the
// fields that belong to a sticker rather than to the template (id, countdown, tucked).
namespace {

// The last byte of every text field, which the reader always makes a NUL.
bool isTerminator(std::size_t at)
{
    using O = NoteRecord::Offsets;
    for (std::size_t i = 1; i <= 3; ++i) {
        if (at == O::spareText + i * Alarm::spareTextSize - 1) {
            return true;
        }
    }
    return at == O::vip - 1 || at == O::text - 1 || at == O::spareFlag - 1 || at == O::tucked - 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ConfigurationFixture fixture;
    // The reader reads no further than one record.
    const std::span<const std::uint8_t> in(data, std::min(size, NoteRecord::recordSize));
    PanelPlace panel;
    FUZZ_CHECK(fixture.configuration.readFrom({}, in, panel) == 0);
    if (in.size() != NoteRecord::recordSize) {
        return 0;
    }
    const auto out = fixture.configuration.defaultNoteBytes();
    using O = NoteRecord::Offsets;
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::uint8_t expected = in[i];
        if (isTerminator(i) || i < O::id + 4 || i == O::tucked) {
            expected = 0;
        } else if (i >= O::laterTicks && i < O::laterTicks + 4) {
            expected = 0xFF;
        }
        FUZZ_CHECK(out[i] == expected);
    }
    return 0;
}
