// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/FontFallback.h"

#include <gtest/gtest.h>

// Faces are grouped by their look, whatever words their names share: "DejaVu Sans Mono" is Mono,
// not Sans. An empty family falls back to Sans.
TEST(FontFallback, KindsOfFacesStoredNotesName)
{
    const struct
    {
        const char* family;
        FontKind kind;
    } cases[] = {
        {"Comic Sans MS", FontKind::Casual},
        {"Arial", FontKind::Sans},
        {"Tahoma", FontKind::Sans},
        {"Verdana", FontKind::Sans},
        {"Microsoft Sans Serif", FontKind::Sans},
        {"Times New Roman", FontKind::Serif},
        {"Georgia", FontKind::Serif},
        {"Liberation Serif", FontKind::Serif},
        {"Courier New", FontKind::Mono},
        {"Lucida Console", FontKind::Mono},
        {"DejaVu Sans Mono", FontKind::Mono},
        {"", FontKind::Sans},
    };
    for (const auto& c : cases) {
        // The family is streamed into the failure message so that a failing row names its face.
        EXPECT_EQ(fontKindOf(c.family), c.kind) << c.family;
    }
}
