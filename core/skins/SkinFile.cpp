// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/SkinFile.h"

#include "io/ByteReader.h"
#include "io/ByteWriter.h"
#include "io/SafeSave.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The size in bytes of the check value that ends every body.
constexpr std::size_t checkSize = 4;
// The number of UTF-16 strings after the fixed part, in the order stringsOf gives them.
constexpr std::size_t stringCount = 6;

// Maps 0 to 5 onto the record's strings in file order. Decoding and encoding both go through this
// map, so the order is the same in both directions. `i` must be below stringCount.
std::u16string* stringsOf(SkinFile& record, std::size_t i)
{
    std::u16string* const all[stringCount] = {&record.name,  &record.versionText, &record.author,
                                              &record.email, &record.messenger,   &record.comment};
    return all[i];
}

std::uint32_t u32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(ByteReader(bytes).i32(at));
}

std::uint32_t checkValue(std::span<const std::uint8_t> body)
{
    // Every whole word before the check value, from the body's first byte; up to three bytes
    // left over by odd strings are not covered.
    std::uint32_t check = SkinFile::checkStart;
    // For a 53-byte body: (53 - 4) / 4 = 12 words, covering bytes 0 to 47. Byte 48 is left out,
    // and bytes 49 to 52 hold the check itself. The caller must pass at least checkSize bytes.
    const std::size_t words = (body.size() - checkSize) / 4;
    for (std::size_t i = 0; i < words; ++i) {
        check ^= u32(body, 4 * i);
    }
    return check;
}

// Reads a string at `pos` of `bytes`, whose content may not reach past `end`. False, with
// nothing read, when its count is negative or its text would reach past `end`.
bool readString(std::span<const std::uint8_t> bytes, std::size_t& pos, std::size_t end, std::u16string& out)
{
    // Testing pos > end first keeps end - pos from wrapping around. The 4-byte count must fit
    // before `end`.
    if (pos > end || end - pos < 4) {
        return false;
    }
    const std::int32_t count = ByteReader(bytes).i32(pos);
    // Widening to 64 bits keeps count * 2 from overflowing. With end - pos = 14, a count of 5 fits
    // (10 ≤ 10) and a count of 6 does not.
    if (count < 0 || static_cast<std::uint64_t>(count) * 2 > end - pos - 4) {
        return false;
    }
    pos += 4;
    out.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < out.size(); ++i, pos += 2) {
        // Each unit takes two bytes, low byte first, the order encodeSkin writes.
        out[i] = static_cast<char16_t>(bytes[pos] | (bytes[pos + 1] << 8));
    }
    return true;
}

void readNumbers(std::span<const std::uint8_t> body, std::string& tag, std::int32_t& kind,
                 std::int32_t& layout, std::int32_t& version)
{
    const ByteReader r(body);
    // The tag is the raw first 4 bytes; three 32-bit numbers follow at offsets 4, 8 and 12. The
    // caller must provide at least 16 bytes.
    tag.assign(reinterpret_cast<const char*>(body.data()), 4);
    kind = r.i32(4);
    layout = r.i32(8);
    version = r.i32(12);
}

int decodeBody(SkinFile& record, std::span<const std::uint8_t> body)
{
    if (body.size() < SkinFile::fixedBody + checkSize) {
        return SkinCode::badSize;
    }
    const std::size_t end = body.size() - checkSize;
    const ByteReader r(body);
    // Decoding goes into a local record, so on badSize `record` keeps its old contents.
    SkinFile read;
    readNumbers(body, read.tag, read.kind, read.layout, read.version);
    read.width = r.i32(16);
    read.height = r.i32(20);
    read.reserved1 = r.i32(24);
    read.reserved2 = r.i32(28);
    read.transparent = static_cast<std::uint32_t>(r.i32(32));
    std::size_t pos = SkinFile::fixedBody;
    for (std::size_t i = 0; i < stringCount; ++i) {
        if (!readString(body, pos, end, *stringsOf(read, i))) {
            return SkinCode::badSize;
        }
    }
    if (read.width < 0 || read.height < 0) {
        return SkinCode::badSize;
    }
    const std::uint64_t count =
        static_cast<std::uint64_t>(read.width) * static_cast<std::uint64_t>(read.height);
    // The pixels must fill exactly the bytes up to the check value. A 2x3 sheet needs 24 bytes, no
    // more and no fewer.
    if (count * 4 != end - pos) {
        return SkinCode::badSize;
    }
    read.pixels.resize(count);
    for (std::uint32_t& pixel : read.pixels) {
        pixel = u32(body, pos);
        pos += 4;
    }
    read.check = u32(body, end);
    const bool matches = read.check == checkValue(body);
    // On a mismatch the decoded record is still handed over; badCheck tells the caller that the
    // stored check differs.
    record = std::move(read);
    return matches ? SkinCode::ok : SkinCode::badCheck;
}

// A file descriptor closed when it goes out of scope.
class OpenFile
{
public:
    // Opens `path` for reading only if it is a regular file; a FIFO or a device never blocks.
    explicit OpenFile(const std::string& path)
    {
        // O_CLOEXEC keeps the descriptor out of child processes started by exec.
        m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat info
        {
        };
        if (m_fd >= 0 && (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))) {
            ::close(m_fd);
            m_fd = -1;
        }
        if (m_fd >= 0) {
            // The size is taken from fstat at open time; readSkinFile compares it with the length
            // word.
            m_size = static_cast<std::uint64_t>(info.st_size);
        }
    }
    ~OpenFile()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    std::uint64_t size() const { return m_size; }

    // Appends up to `count` bytes from `offset` to `out`; false on a read error.
    bool readAt(std::uint64_t offset, std::size_t count, std::vector<std::uint8_t>& out) const
    {
        const std::size_t start = out.size();
        out.resize(start + count);
        std::size_t got = 0;
        while (got < count) {
            const ssize_t n =
                ::pread(m_fd, out.data() + start + got, count - got, static_cast<off_t>(offset + got));
            // An interrupted read is retried.
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                out.resize(start + got);
                return false;
            }
            // At end of file the call still succeeds with fewer bytes, so callers compare the
            // sizes themselves.
            if (n == 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        out.resize(start + got);
        return true;
    }

private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
};

} // namespace

std::size_t skinStringSize(const std::u16string& text)
{
    // A 4-byte count plus two bytes per UTF-16 unit, so "abc" takes 10 bytes.
    return 4 + 2 * text.size();
}

// `record` is not const because its check field receives the value computed here.
std::vector<std::uint8_t> encodeSkin(SkinFile& record, int* code)
{
    const auto fail = [code] {
        if (code != nullptr) {
            *code = SkinCode::badSize;
        }
        return std::vector<std::uint8_t>{};
    };
    // The tag must be exactly 4 bytes, since it is copied raw into the first body word.
    if (record.tag.size() != 4 || record.width < 0 || record.height < 0 ||
        record.pixels.size() !=
            static_cast<std::uint64_t>(record.width) * static_cast<std::uint64_t>(record.height)) {
        return fail();
    }
    // The body size excludes the leading length word: the fixed part, the check, 4 bytes per
    // pixel, and then each string's size.
    std::uint64_t size =
        SkinFile::fixedBody + checkSize + 4 * static_cast<std::uint64_t>(record.pixels.size());
    for (std::size_t i = 0; i < stringCount; ++i) {
        size += skinStringSize(*stringsOf(record, i));
    }
    // A body above maxBody is refused; the readers apply the same limit to the length word.
    if (size > static_cast<std::uint64_t>(SkinFile::maxBody)) {
        return fail();
    }

    // The 4 extra bytes hold the length word, which lies outside the body the check covers.
    std::vector<std::uint8_t> bytes(4 + size);
    ByteWriter w(bytes);
    w.i32(0, static_cast<std::int32_t>(size));
    w.copy(4, std::span(reinterpret_cast<const std::uint8_t*>(record.tag.data()), 4));
    const std::int32_t numbers[] = {
        record.kind,   record.layout,    record.version,   record.width,
        record.height, record.reserved1, record.reserved2, static_cast<std::int32_t>(record.transparent)};
    // The eight numbers fill body offsets 4 to 35, right after the tag, where decodeBody reads
    // them.
    std::size_t pos = 8;
    for (std::int32_t n : numbers) {
        w.i32(pos, n);
        pos += 4;
    }
    for (std::size_t i = 0; i < stringCount; ++i) {
        const std::u16string& text = *stringsOf(record, i);
        w.i32(pos, static_cast<std::int32_t>(text.size()));
        pos += 4;
        for (char16_t unit : text) {
            w.u8(pos++, static_cast<std::uint8_t>(unit & 0xFF));
            w.u8(pos++, static_cast<std::uint8_t>(unit >> 8));
        }
    }
    for (std::uint32_t pixel : record.pixels) {
        w.i32(pos, static_cast<std::int32_t>(pixel));
        pos += 4;
    }
    // The check is computed after every other byte is in place. The check slot itself lies outside
    // the covered words.
    record.check = checkValue(std::span(bytes).subspan(4));
    w.i32(pos, static_cast<std::int32_t>(record.check));
    if (code != nullptr) {
        *code = SkinCode::ok;
    }
    return bytes;
}

int writeSkinFile(SkinFile& record, const std::string& path)
{
    int code = SkinCode::ok;
    const std::vector<std::uint8_t> bytes = encodeSkin(record, &code);
    if (code != SkinCode::ok) {
        return code;
    }
    // saveFileSafely's 0 becomes ok, -1 becomes failed, and any other value becomes cut.
    const int saved = saveFileSafely(path, bytes);
    if (saved == 0) {
        return SkinCode::ok;
    }
    return saved == -1 ? SkinCode::failed : SkinCode::cut;
}

int readSkin(SkinFile& record, std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 4) {
        return SkinCode::badSize;
    }
    const std::int32_t n = ByteReader(bytes).i32(0);
    if (n < 0 || n > SkinFile::maxBody) {
        return SkinCode::badSize;
    }
    // A length word larger than the bytes at hand gives cut, not badSize. Bytes past the body are
    // ignored.
    if (bytes.size() - 4 < static_cast<std::size_t>(n)) {
        return SkinCode::cut;
    }
    return decodeBody(record, bytes.subspan(4, static_cast<std::size_t>(n)));
}

int readSkinFile(SkinFile& record, const std::string& path)
{
    const OpenFile file(path);
    if (!file.isOpen()) {
        // A missing, unopenable or non-regular file counts as cut.
        return SkinCode::cut;
    }
    std::vector<std::uint8_t> bytes;
    if (!file.readAt(0, 4, bytes)) {
        return SkinCode::cut;
    }
    // A file shorter than the 4-byte length word gives badSize.
    if (bytes.size() < 4) {
        return SkinCode::badSize;
    }
    const std::int32_t n = ByteReader(bytes).i32(0);
    if (n < 0 || n > SkinFile::maxBody) {
        return SkinCode::badSize;
    }
    // A file shorter than it claims costs no buffer of the claimed size.
    if (file.size() < 4 + static_cast<std::uint64_t>(n)) {
        return SkinCode::cut;
    }
    // Reserving first lets readAt append the body without a reallocation.
    bytes.reserve(4 + static_cast<std::size_t>(n));
    if (!file.readAt(4, static_cast<std::size_t>(n), bytes)) {
        return SkinCode::cut;
    }
    // readSkin checks the length word again over the whole buffer and decodes the body.
    return readSkin(record, bytes);
}

int readSkinHeader(SkinInfo& entry, std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 4) {
        return SkinCode::failed;
    }
    const std::int32_t n = ByteReader(bytes).i32(0);
    // The bytes may end early here, because only the first two strings are needed; the length word
    // still has to lie within the valid body sizes.
    if (n < static_cast<std::int32_t>(SkinFile::fixedBody + checkSize) || n > SkinFile::maxBody) {
        return SkinCode::failed;
    }
    // The pieces must lie inside the body as well as inside the bytes at hand.
    const std::size_t end = std::min<std::size_t>(4 + static_cast<std::size_t>(n) - checkSize, bytes.size());
    // The fixed part must lie within both the body and the bytes at hand.
    if (end < 4 + SkinFile::fixedBody) {
        return SkinCode::failed;
    }
    SkinInfo read;
    // The numbers are read from the body, which starts after the 4-byte length word.
    readNumbers(bytes.subspan(4), read.tag, read.kind, read.layout, read.version);
    std::size_t pos = 4 + SkinFile::fixedBody;
    // Positions here count from the start of the file bytes, so `end` includes the length word.
    if (!readString(bytes, pos, end, read.name) || !readString(bytes, pos, end, read.versionText)) {
        return SkinCode::failed;
    }
    // `entry` is written only after both strings are read, so a failure leaves it unchanged.
    entry.tag = read.tag;
    entry.kind = read.kind;
    entry.layout = read.layout;
    entry.version = read.version;
    entry.name = std::move(read.name);
    entry.versionText = std::move(read.versionText);
    return SkinCode::ok;
}

int readSkinHeaderFile(SkinInfo& entry, const std::string& path)
{
    const OpenFile file(path);
    if (!file.isOpen()) {
        return SkinCode::failed;
    }
    // The fixed part with the first count, then each string with the count that follows it.
    std::vector<std::uint8_t> bytes;
    // The first piece is the length word, the fixed part and the name's count.
    std::size_t want = 4 + SkinFile::fixedBody + 4;
    for (int piece = 0; piece < 3; ++piece) {
        const std::size_t have = bytes.size();
        if (!file.readAt(have, want, bytes) || bytes.size() < have + want) {
            return SkinCode::failed;
        }
        if (piece == 2) {
            break;
        }
        // The last 4 bytes just read are the next string's count.
        const std::int32_t count = ByteReader(bytes).i32(bytes.size() - 4);
        // A count above maxBody / 2 could not fit in any valid body, so reading stops before a
        // huge buffer is requested.
        if (count < 0 || count > SkinFile::maxBody / 2) {
            return SkinCode::failed;
        }
        // Piece 0 then asks for the name's text plus the version text's count, and piece 1 asks
        // only for the version text. A 3-unit name gives 6 + 4 = 10 bytes.
        want = 2 * static_cast<std::size_t>(count) + (piece == 0 ? 4 : 0);
    }
    return readSkinHeader(entry, bytes);
}

bool isOurSkin(const std::string& tag, std::int32_t kind, std::int32_t layout, std::int32_t version)
{
    // Only this tag, with kind 2 and layout 1, is accepted; any version from 1 upward passes.
    return tag == "vdMS" && kind == 2 && layout == 1 && version >= 1;
}

bool sheetCoversPanel(const SkinFile& record)
{
    // Both dimensions must reach the panel sheet size; a larger sheet is accepted.
    return record.width >= panelSheetWidth && record.height >= panelSheetHeight;
}
