// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/ImportBudget.h"

#include "import/SourceLimits.h"

// The count keeps growing after a limit is passed, but the message is set only once. The first
// limit crossed names the reason, and every later take of either kind returns false.
bool ImportBudget::takeNotes(std::size_t count)
{
    m_notes += count;
    if (m_notes > maxImportNotes && m_exceeded.empty()) {
        m_exceeded = "more than one import takes (over " + std::to_string(maxImportNotes) + " notes)";
    }
    return m_exceeded.empty();
}

// The message gives the limit in whole megabytes, rounded down by the integer division.
bool ImportBudget::takeText(std::size_t bytes)
{
    m_textBytes += bytes;
    if (m_textBytes > maxImportTextBytes && m_exceeded.empty()) {
        m_exceeded = "more than one import takes (over " +
                     std::to_string(maxImportTextBytes / (1024 * 1024)) + " MB of text)";
    }
    return m_exceeded.empty();
}
