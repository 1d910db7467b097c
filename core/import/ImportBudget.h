// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// Counts what one import reads and builds against maxImportNotes and maxImportTextBytes while the
// source is read, so that a source that expands stops early rather than once memory runs out.
class ImportBudget
{
public:
    // Counts `count` more notes (an xpad folder's pads, damaged ones included); false once the
    // import holds more than it may.
    bool takeNotes(std::size_t count);
    // Counts `bytes` more text read or built; false once the import holds more than it may.
    bool takeText(std::size_t bytes);
    // Why the import stopped, once a take has returned false; empty before.
    const std::string& exceeded() const { return m_exceeded; }

private:
    std::size_t m_notes = 0;
    std::size_t m_textBytes = 0;
    std::string m_exceeded;
};
