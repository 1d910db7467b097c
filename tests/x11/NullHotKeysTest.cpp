// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlobalHotKeys.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

// Run on the offscreen platform: without X11 every combination is refused and nothing fails.
TEST(NullHotKeys, WithoutX11EveryCombinationIsRefused)
{
    ASSERT_NE(QGuiApplication::platformName(), "xcb");
    const auto hotKeys = createGlobalHotKeys();
    EXPECT_FALSE(hotKeys->canRegister());
    EXPECT_FALSE(hotKeys->registerHotKey(1, 121 * 65536 + 2));
    hotKeys->unregisterHotKey(1);
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
