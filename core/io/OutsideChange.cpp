// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/OutsideChange.h"

#include <array>

OutsideChange OutsideChangeWatch::check(const FileStamp& onDisk, const FileStamp& ours, bool unsaved,
                                        bool editing)
{
    // A match with our own stamp ends any change in progress.
    if (onDisk == ours) {
        m_changing = false;
        return OutsideChange::None;
    }
    // A stamp is acted on only if it is the same one the last check saw. With A on disk, the first
    // check waits and a second A proceeds, while B on the second check waits again.
    if (!m_changing || !(onDisk == m_seen)) {
        m_changing = true;
        m_seen = onDisk;
        return OutsideChange::Wait;
    }
    if (!onDisk.exists || unsaved) {
        return OutsideChange::SaveOurs;
    }
    // m_seen is left as it is, so the first check after the editor closes reloads at once.
    return editing ? OutsideChange::Wait : OutsideChange::Reload;
}

std::string conflictSuffix(const std::tm& when)
{
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), ".conflict-%Y-%m-%d-%H%M%S", &when);
    return text.data();
}

std::string keptCopySuffix(const std::tm& when)
{
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), ".kept-%Y-%m-%d-%H%M%S", &when);
    return text.data();
}
