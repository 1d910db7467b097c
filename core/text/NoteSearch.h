// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/NoteKey.h"
#include "text/TextMatcher.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class NoteList;

// The find dialog's search over the note list. The search text is cut at blanks into words; a
// note matches when one of the words (or, in whole-string mode, the whole text) occurs in its
// header or text, in any letter case, in the encoding the note is stored in. Find walks from the
// first note, Find Next from the note after the one found last, in the order given (list positions
// as a table shows them) or else in list order. Results are note ids, for use at once; the place to
// go on from is the found note's key, which outlives a renumbering of the list.
class NoteSearch
{
public:
    explicit NoteSearch(const TextMatcher& matcher) : m_matcher(matcher) {}

    // The search text as the user typed it (UTF-8); the word list is built again before the next
    // search.
    void setText(std::string utf8);
    const std::string& text() const { return m_text; }
    void setWholeString(bool wholeString) { m_wholeString = wholeString; }

    // Returns the id of the first matching note, or 0 when none matches.
    std::int32_t find(const NoteList& notes, std::span<const std::size_t> order = {});
    // Goes on after the note found last, wherever it went; after a failed search, or when that note
    // is gone, it starts from the first note.
    std::int32_t findNext(const NoteList& notes, std::span<const std::size_t> order = {});
    // The note found last; empty for none.
    const NoteKey& lastFound() const { return m_lastFound; }

    // Entry 0 is the whole text, entries 1 ... its words, upper-cased in `encoding` (the notes' code
    // page or UTF-8); a word the code page cannot hold, like an empty word, is empty there and never
    // matches.
    const std::vector<std::string>& words(TextEncoding encoding);

private:
    void buildWords(TextEncoding encoding, std::vector<std::string>& words) const;
    std::int32_t searchFrom(const NoteList& notes, const NoteKey& after, std::span<const std::size_t> order);
    bool matches(TextEncoding encoding) const;

    const TextMatcher& m_matcher;
    std::string m_text;
    std::vector<std::string> m_ansiWords;
    std::vector<std::string> m_utf8Words;
    bool m_wordsStale = true;
    bool m_wholeString = false;
    NoteKey m_lastFound;
    // The note being tried, upper-cased; kept to reuse their storage.
    std::string m_upperHeader;
    std::string m_upperText;
};
