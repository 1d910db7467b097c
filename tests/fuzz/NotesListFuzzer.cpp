// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzCheck.h"
#include "model/NoteList.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

// notes.lst: whatever loads (whole, or whole records before a cut one) saves to bytes that load to
// the same list, and saving that list again gives the same bytes.
namespace {

std::array<std::uint8_t, NoteRecord::recordSize> recordBytes(const NoteRecord& record)
{
    std::array<std::uint8_t, NoteRecord::recordSize> bytes{};
    record.writeTo(bytes);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    NoteList list("/nonexistent/notes.lst", {}, {0, 0, 1920, 1080}, 46000.0);
    const int rc = list.loadFrom(std::span<const std::uint8_t>(data, size));
    FUZZ_CHECK(rc == 0 || rc == -1 || rc == -2 || rc == -3);
    if (rc != 0 && rc != -3) {
        FUZZ_CHECK(list.count() == 0);
        return 0;
    }
    FUZZ_CHECK(list.count() == (size - NoteList::headerSize) / NoteRecord::recordSize);

    const std::vector<std::uint8_t> saved = list.serialize();
    FUZZ_CHECK(saved.size() == NoteList::headerSize + list.count() * NoteRecord::recordSize);

    NoteList reloaded("/nonexistent/notes.lst", {}, {0, 0, 1920, 1080}, 46000.0);
    FUZZ_CHECK(reloaded.loadFrom(saved) == 0);
    FUZZ_CHECK(reloaded.count() == list.count());
    for (std::size_t i = 0; i < list.count(); ++i) {
        const NoteEntry& before = list.at(i);
        const NoteEntry& after = reloaded.at(i);
        // Compared as stored bytes: a NaN date is the same note although NaN != NaN.
        FUZZ_CHECK(recordBytes(before.note()) == recordBytes(after.note()));
        FUZZ_CHECK(after.note().id == static_cast<std::int32_t>(i + 1));
        FUZZ_CHECK(after.idle());
    }
    FUZZ_CHECK(reloaded.serialize() == saved);
    return 0;
}
