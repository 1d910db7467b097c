// SPDX-License-Identifier: GPL-3.0-or-later
#include "linux/XdgAutoStart.h"

#include "io/FileRead.h"
#include "io/SafeSave.h"

#include <filesystem>
#include <unistd.h>

XdgAutoStart::XdgAutoStart(std::string autostartDir, std::string programPath)
    : m_autostartDir(std::move(autostartDir)), m_programPath(std::move(programPath))
{
    // The trailing slash lets entryPath() append the file name directly. An empty directory stays
    // empty, so entryPath() then gives a bare file name.
    if (!m_autostartDir.empty() && m_autostartDir.back() != '/') {
        m_autostartDir += '/';
    }
}

namespace {

// A desktop entry's string values double every backslash and write a line break as \n.
std::string stringValue(const std::string& text)
{
    // Worked example: the text a\b becomes a\\b, and a line break becomes the two characters \n.
    std::string value;
    for (const char c : text) {
        if (c == '\\') {
            value += "\\\\";
        } else if (c == '\n') {
            value += "\\n";
        } else {
            value += c;
        }
    }
    return value;
}

} // namespace

// Worked example: /opt/a$b is first quoted to "/opt/a\$b", and stringValue then doubles the
// backslash, giving "/opt/a\\$b". A path containing 50% becomes "50%%".
std::string XdgAutoStart::execValue(const std::string& programPath)
{
    // Inside a quoted argument ", `, $ and \ take a backslash; % is doubled for the field codes.
    std::string quoted = "\"";
    for (const char c : programPath) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        } else if (c == '%') {
            quoted += '%';
        }
        quoted += c;
    }
    quoted += '"';
    return stringValue(quoted);
}

void XdgAutoStart::apply(bool enabled)
{
    const std::string path = entryPath();
    // Disabling only removes the file; unlink's result is not looked at, so an entry that is
    // already absent is no error.
    if (!enabled) {
        ::unlink(path.c_str());
        return;
    }
    const std::string entry = "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=Memvara Lite\n"
                              "Comment=Notes organiser and reminder\n"
                              "Exec=" +
                              execValue(m_programPath) +
                              "\n"
                              // Desktops skip the entry once the program is removed.
                              "TryExec=" +
                              stringValue(m_programPath) +
                              "\n"
                              "Terminal=false\n"
                              "X-GNOME-Autostart-enabled=true\n";
    const FileReadResult current = readFileBytes(path);
    // A file that already holds exactly this text is left alone, so repeated calls with the same
    // path do not rewrite it.
    if (current.error == 0 && std::string(current.bytes.begin(), current.bytes.end()) == entry) {
        return;
    }
    std::error_code ec;
    // The error_code overload keeps a failure to create the directory from throwing; saving is
    // tried either way.
    std::filesystem::create_directories(m_autostartDir, ec);
    // The entry's bytes are written as unsigned bytes, with no terminating zero.
    saveFileSafely(path, std::span(reinterpret_cast<const std::uint8_t*>(entry.data()), entry.size()));
}
