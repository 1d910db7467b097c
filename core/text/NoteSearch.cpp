// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/NoteSearch.h"

#include "model/NoteList.h"
#include "text/NoteTexts.h"

#include <utility>

void NoteSearch::setText(std::string utf8)
{
    m_text = std::move(utf8);
    // The word lists are rebuilt on the next call to words(), not here.
    m_wordsStale = true;
}

const std::vector<std::string>& NoteSearch::words(TextEncoding encoding)
{
    // Both encodings are rebuilt together, so one flag covers both lists.
    if (m_wordsStale) {
        buildWords(TextEncoding::Ansi, m_ansiWords);
        buildWords(TextEncoding::Utf8, m_utf8Words);
        m_wordsStale = false;
    }
    return encoding == TextEncoding::Utf8 ? m_utf8Words : m_ansiWords;
}

void NoteSearch::buildWords(TextEncoding encoding, std::vector<std::string>& words) const
{
    const auto encode = [this, encoding](std::string_view utf8) {
        return m_matcher.encodeUpper(utf8, encoding).value_or(std::string());
    };
    words.clear();
    // Element 0 is the whole search text and the blank-separated words follow. "a b" gives three
    // entries, the whole text then "a" and "b", each in the matcher's encodeUpper form. An
    // encoding that yields no value gives an empty string.
    words.push_back(encode(m_text));
    // Only the blank separates words; blanks at either end or doubled give empty words.
    std::size_t start = 0;
    for (std::size_t i = 0; i <= m_text.size(); ++i) {
        if (i == m_text.size() || m_text[i] == ' ') {
            words.push_back(encode(std::string_view(m_text).substr(start, i - start)));
            start = i + 1;
        }
    }
}

std::int32_t NoteSearch::find(const NoteList& notes, std::span<const std::size_t> order)
{
    // Clearing the last hit makes the search start at the first position.
    m_lastFound = {};
    return searchFrom(notes, {}, order);
}

std::int32_t NoteSearch::findNext(const NoteList& notes, std::span<const std::size_t> order)
{
    // m_lastFound is emptied before searching and set again only on a hit.
    const NoteKey after = std::exchange(m_lastFound, {});
    return searchFrom(notes, after, order);
}

std::int32_t NoteSearch::searchFrom(const NoteList& notes, const NoteKey& after,
                                    std::span<const std::size_t> order)
{
    // Called only so that stale word lists are rebuilt before matches() reads them.
    words(TextEncoding::Ansi);
    const std::size_t count = order.empty() ? notes.count() : order.size();
    // An empty `order` means list order, so position k is list index k.
    const auto positionAt = [&](std::size_t k) { return order.empty() ? k : order[k]; };
    // The note with id k stands at list position k - 1.
    std::size_t start = 0;
    const NoteEntry* last = findNote(notes, after);
    if (last != nullptr) {
        // If the last hit is no longer in `order`, start stays at `count` and nothing more is
        // found.
        start = count;
        for (std::size_t k = 0; k < count; ++k) {
            if (positionAt(k) == static_cast<std::size_t>(last->note().id - 1)) {
                start = k + 1;
                break;
            }
        }
    }
    for (std::size_t k = start; k < count; ++k) {
        const std::size_t i = positionAt(k);
        // Entries of `order` past the end of the list are skipped.
        if (i >= notes.count()) {
            continue;
        }
        const NoteRecord& note = notes.at(i).note();
        // Each note is matched in its own encoding, with the words in that encoding.
        const TextEncoding encoding = storedEncoding(note);
        m_matcher.upperInto(note.header.view(), encoding, m_upperHeader);
        m_matcher.upperInto(note.text.view(), encoding, m_upperText);
        if (matches(encoding)) {
            m_lastFound = noteKey(notes.at(i));
            return note.id;
        }
    }
    return 0;
}

bool NoteSearch::matches(TextEncoding encoding) const
{
    const std::vector<std::string>& words = encoding == TextEncoding::Utf8 ? m_utf8Words : m_ansiWords;
    const auto occurs = [this, encoding](const std::string& needle) {
        return m_matcher.contains(m_upperHeader, needle, encoding) ||
               m_matcher.contains(m_upperText, needle, encoding);
    };
    // In whole-string mode only element 0 is matched; otherwise any single word from index 1
    // onward is enough.
    if (m_wholeString) {
        return occurs(words.front());
    }
    for (std::size_t w = 1; w < words.size(); ++w) {
        if (occurs(words[w])) {
            return true;
        }
    }
    return false;
}
