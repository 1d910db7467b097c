// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/AutoStart.h"

#include <string>

// The start-with-the-system entry as an XDG autostart file, "memvara-lite.desktop" in
// `autostartDir` (normally ~/.config/autostart/), starting `programPath`.
class XdgAutoStart : public AutoStart
{
public:
    XdgAutoStart(std::string autostartDir, std::string programPath);
    void apply(bool enabled) override;

    std::string entryPath() const { return m_autostartDir + "memvara-lite.desktop"; }
    // The program path as one quoted argument of an Exec key, escaped by the Desktop Entry rules.
    static std::string execValue(const std::string& programPath);

private:
    std::string m_autostartDir;
    std::string m_programPath;
};
