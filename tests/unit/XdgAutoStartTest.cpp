// SPDX-License-Identifier: GPL-3.0-or-later
#include "linux/XdgAutoStart.h"
#include "TempDir.h"

#include <gtest/gtest.h>

// The path is wrapped in double quotes. `"`, `$`, backtick and backslash get a backslash, and
// every backslash is then doubled again, so `"` becomes `\\"` and `\` becomes `\\\\`. `%` is
// doubled to `%%`.
TEST(XdgAutoStart, ExecValueQuotesThePathByTheDesktopEntryRules)
{
    struct Case
    {
        const char* path;
        const char* exec;
    };
    const Case cases[] = {
        {"/opt/memvara/memvara-lite", R"("/opt/memvara/memvara-lite")"},
        {"/home/a b/memvara-lite", R"("/home/a b/memvara-lite")"},
        {R"(/x/"q"/$HOME/`id`/back\slash/100%)", R"("/x/\\"q\\"/\\$HOME/\\`id\\`/back\\\\slash/100%%")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XdgAutoStart::execValue(c.path), c.exec) << c.path;
    }
}

TEST(XdgAutoStart, TheEntryIsWrittenWhenOnAndRemovedWhenOff)
{
    TempDir dir;
    // The `autostart` folder does not exist yet, so `apply(true)` has to create it for the entry
    // to be read back.
    XdgAutoStart entry(dir.path() + "autostart", "/opt/m l/memvara-lite");
    entry.apply(true);
    const std::string text = readText(entry.entryPath());
    EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);
    EXPECT_NE(text.find("\nExec=\"/opt/m l/memvara-lite\"\n"), std::string::npos);
    // `TryExec` carries the bare path with its space, unlike the quoted `Exec`.
    EXPECT_NE(text.find("\nTryExec=/opt/m l/memvara-lite\n"), std::string::npos);

    entry.apply(true);
    // A second `apply(true)` leaves the text byte for byte the same.
    EXPECT_EQ(readText(entry.entryPath()), text);
    entry.apply(false);
    EXPECT_FALSE(std::filesystem::exists(entry.entryPath()));
    // Turning off an entry that is already gone must not fail.
    entry.apply(false);
}
