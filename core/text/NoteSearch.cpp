#include "text/NoteSearch.h"

#include "model/NoteList.h"

#include <cstring>

namespace {

// A stored text field up to its terminator, without a copy.
template <std::size_t N> std::string_view fieldText(const std::array<std::uint8_t, N>& bytes)
{
    const auto* text = reinterpret_cast<const char*>(bytes.data());
    return std::string_view(text, strnlen(text, N));
}

} // namespace

void NoteSearch::setText(std::string utf8)
{
    m_text = std::move(utf8);
    m_wordsStale = true;
}

const std::vector<std::string>& NoteSearch::words()
{
    if (!m_wordsStale) {
        return m_words;
    }
    const auto encode = [this](std::string_view utf8) { return m_matcher.encodeUpper(utf8).value_or(std::string()); };
    m_words.clear();
    m_words.push_back(encode(m_text));
    // Only the blank separates words; blanks at either end or doubled give empty words.
    std::size_t start = 0;
    for (std::size_t i = 0; i <= m_text.size(); ++i) {
        if (i == m_text.size() || m_text[i] == ' ') {
            m_words.push_back(encode(std::string_view(m_text).substr(start, i - start)));
            start = i + 1;
        }
    }
    m_wordsStale = false;
    return m_words;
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
    words();
    for (std::size_t i = 0; i < notes.count(); ++i) {
        const NoteRecord& note = notes.at(i).note;
        if (note.id <= afterId) {
            continue;
        }
        m_matcher.upperInto(fieldText(note.header.bytes), m_upperHeader);
        m_matcher.upperInto(fieldText(note.text.bytes), m_upperText);
        if (matches()) {
            m_lastFound = note.id;
            return note.id;
        }
    }
    return 0;
}

bool NoteSearch::matches() const
{
    const auto occurs = [this](const std::string& needle) {
        return m_matcher.contains(m_upperHeader, needle) || m_matcher.contains(m_upperText, needle);
    };
    if (m_wholeString) {
        return occurs(m_words.front());
    }
    for (std::size_t w = 1; w < m_words.size(); ++w) {
        if (occurs(m_words[w])) {
            return true;
        }
    }
    return false;
}
