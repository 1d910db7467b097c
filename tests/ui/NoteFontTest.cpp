// SPDX-License-Identifier: GPL-3.0-or-later
#include "NoteStyle.h"

#include <QFontInfo>
#include <gtest/gtest.h>

// The faces a stored note names resolve to legible faces of the same kind on a desktop without
// them (the font packages the program depends on); an installed face is used as it is.
TEST(NoteFont, StoredFacesResolveToFacesOfTheirKind)
{
    const struct
    {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"Comic Sans MS", "Comic Neue"},    {"Arial", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"},      {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"}, {"DejaVu Serif", "DejaVu Serif"},
    };
    for (const auto& c : cases) {
        FontDescription description;
        description.name = c.stored;
        const QFont font = fontOf(description);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.shown)) << c.stored;
        EXPECT_EQ(font.families().front(), QString::fromLatin1(c.stored));
    }
}
