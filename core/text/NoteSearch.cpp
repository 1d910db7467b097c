// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/NoteSearch.h"

#include "model/NoteList.h"
#include "model/NoteTexts.h"

void NoteSearch::setText(std::string utf8)
{
    m_text = std::move(utf8);
    m_wordsStale = true;
}

const std::vector<std::string>& NoteSearch::words(TextEncoding encoding)
{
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

std::int32_t NoteSearch::find(const NoteList& notes)
{
    m_lastFound = 0;
    return searchFrom(notes, 0);
}

std::int32_t NoteSearch::findNext(const NoteList& notes)
{
    const std::int32_t after = m_lastFound;
    m_lastFound = 0;
    return searchFrom(notes, after);
}

std::int32_t NoteSearch::searchFrom(const NoteList& notes, std::int32_t afterId)
{
    words(TextEncoding::Ansi);
    for (std::size_t i = 0; i < notes.count(); ++i) {
        const NoteRecord& note = notes.at(i).note;
        if (note.id <= afterId) {
            continue;
        }
        // Each note is matched in its own encoding, with the words in that encoding.
        const TextEncoding encoding = storedEncoding(note);
        m_matcher.upperInto(note.header.view(), encoding, m_upperHeader);
        m_matcher.upperInto(note.text.view(), encoding, m_upperText);
        if (matches(encoding)) {
            m_lastFound = note.id;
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
