// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Decides when the user hears about failing saves: once when saving starts to fail, not again
// while it keeps failing (the tick retries every second), and once more only after a save has
// succeeded in between.
class SaveFailureNotice
{
public:
    // Takes the result code of the latest save; true when the user is to be told now.
    bool tellAfter(int saveCode)
    {
        if (saveCode == 0) {
            m_told = false;
            return false;
        }
        const bool tell = !m_told;
        m_told = true;
        return tell;
    }

private:
    bool m_told = false;
};
