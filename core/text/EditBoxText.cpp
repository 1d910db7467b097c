// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/EditBoxText.h"

#include "model/FieldLimits.h"
#include "text/CodePage.h"

#include <algorithm>
#include <vector>

namespace {

// CR and LF each count as a break on their own, so a CR LF pair in unconverted text would measure
// as two breaks of two bytes each.
bool isLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

// Stored sizes of a piece of box text in both encodings a note can take.
struct Sizes
{
    std::size_t ansi = 0;
    std::size_t utf8 = 0;
    // Becomes false for good once any added character has ANSI length 0, meaning the code page
    // lacks it; from then on the `ansi` total no longer describes the text.
    bool ansiHolds = true;

    std::size_t in(bool ansi_) const { return ansi_ ? ansi : utf8; }
    void add(std::size_t ansiLength, std::size_t utf8Length)
    {
        ansiHolds = ansiHolds && ansiLength != 0;
        ansi += ansiLength;
        utf8 += utf8Length;
    }
};

// The characters of `utf8` with their stored lengths (a line break stored as CR LF).
struct Measured
{
    std::vector<std::size_t> sourceLengths;
    std::vector<std::size_t> utf8Lengths;
    std::vector<std::size_t> ansiLengths;
};

// Walks the text one character at a time, taking each one's byte count from the lead byte up to
// the next non-continuation byte, in step with the one-entry-per-character list from
// charLengthsInCodePage.
Measured measure(std::string_view utf8, int codePage)
{
    Measured m;
    m.ansiLengths = charLengthsInCodePage(utf8, codePage);
    std::size_t at = 0;
    for (std::size_t& ansi : m.ansiLengths) {
        std::size_t n = 1;
        while (at + n < utf8.size() && (static_cast<unsigned char>(utf8[at + n]) & 0xC0) == 0x80) {
            ++n;
        }
        const bool lineBreak = isLineBreak(utf8[at]);
        m.sourceLengths.push_back(n);
        // A break counts two bytes in both encodings because it is stored as CR LF; "a\nb" gives
        // utf8Lengths 1, 2, 1.
        m.utf8Lengths.push_back(lineBreak ? 2 : n);
        if (lineBreak) {
            ansi = 2;
        }
        at += n;
    }
    return m;
}

Sizes total(std::string_view utf8, int codePage)
{
    const Measured m = measure(utf8, codePage);
    Sizes sizes;
    for (std::size_t i = 0; i < m.ansiLengths.size(); ++i) {
        sizes.add(m.ansiLengths[i], m.utf8Lengths[i]);
    }
    return sizes;
}

// The bytes of at most `count` characters from the start of `utf8`.
std::size_t bytesOfChars(std::string_view utf8, std::size_t count)
{
    // Stops at the lead byte of character number `count`. For "aéb" and count 2 it passes 'a'
    // (byte 0), 'é' (bytes 1 and 2) and breaks at 'b', returning 3.
    std::size_t at = 0;
    for (std::size_t chars = 0; at < utf8.size(); ++at) {
        if ((static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80 && chars++ == count) {
            break;
        }
    }
    return at;
}

} // namespace

std::string editBoxText(std::string_view header, std::string_view text)
{
    // The header and text are joined by a single LF only when there is text, so an empty text adds
    // no empty second line.
    std::string box(header);
    if (!text.empty()) {
        box += '\n';
        box += text;
    }
    std::string lf;
    // CR LF and a lone CR each become one LF; "a\r\nb\rc" becomes "a\nb\nc".
    for (std::size_t i = 0; i < box.size(); ++i) {
        if (box[i] == '\r') {
            lf += '\n';
            if (i + 1 < box.size() && box[i + 1] == '\n') {
                ++i;
            }
        } else {
            lf += box[i];
        }
    }
    return lf;
}

HeaderAndText splitEditBoxText(std::string_view content)
{
    return splitQuickEditText(toCrLf(content));
}

std::size_t editBoxKeep(std::string_view before, std::string_view after, std::string_view soundFile,
                        int codePage)
{
    constexpr std::size_t lineBreak = 2;
    constexpr std::size_t most = maxHeaderBytes + lineBreak + maxTextBytes;
    const std::size_t afterLineEnd = std::min(after.find_first_of("\r\n"), after.size());
    const Sizes afterAll = total(after, codePage);
    const Sizes afterFirstLine = total(after.substr(0, afterLineEnd), codePage);
    const bool afterHasBreak = afterLineEnd < after.size();
    const bool othersInAnsi = afterAll.ansiHolds && toCodePageExactly(soundFile, codePage).has_value();

    // Every character stores as at least one byte, so no more than `most` of them can be kept.
    const std::string_view candidates = before.substr(0, bytesOfChars(before, most + 1));
    const Measured m = measure(candidates, codePage);

    Sizes prefix;
    Sizes prefixHeader;
    bool prefixHasBreak = false;
    std::size_t keep = std::string_view::npos;
    std::size_t at = 0;
    // Tries cuts of 0, 1, 2 … characters and records every cut that fits, so the longest fitting
    // cut wins. `keep` stays npos when none fits.
    for (std::size_t k = 0;; ++k) {
        const bool ansi = othersInAnsi && prefix.ansiHolds;
        std::size_t header = 0;
        std::size_t text = 0;
        // The kept part already has a break, so the header is its first line and the text is the
        // rest of it plus all of `after`. For before "ab\ncd" (6 bytes) and after "ef", the header
        // is 2 and the text is 6 - 2 - 2 + 2 = 4.
        if (prefixHasBreak) {
            header = prefixHeader.in(ansi);
            text = prefix.in(ansi)-header - lineBreak + afterAll.in(ansi);
        } else if (afterHasBreak) {
            header = prefix.in(ansi) + afterFirstLine.in(ansi);
            text = afterAll.in(ansi)-afterFirstLine.in(ansi)-lineBreak;
        } else {
            header = prefix.in(ansi) + afterAll.in(ansi);
        }
        if (header <= maxHeaderBytes && text <= maxTextBytes) {
            keep = at;
        }
        // Cut k is judged before this test, so the cut keeping every candidate is still tried.
        // Once the prefix alone exceeds `most`, no longer cut can fit.
        if (k == m.ansiLengths.size() || prefix.in(ansi) > most) {
            break;
        }
        // prefixHeader is copied before the break is added, so it holds only the first line's
        // sizes.
        if (!prefixHasBreak && isLineBreak(candidates[at])) {
            prefixHasBreak = true;
            prefixHeader = prefix;
        }
        prefix.add(m.ansiLengths[k], m.utf8Lengths[k]);
        at += m.sourceLengths[k];
    }
    return keep;
}
