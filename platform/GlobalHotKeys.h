// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// System-wide key combinations, each claimed under an id of the caller's choice. Values are the
// stored hot key values (virtual-key code x 65536 + modifiers).
class GlobalHotKeys
{
public:
    virtual ~GlobalHotKeys() = default;

    // Whether this platform can claim combinations at all; when false every registration fails.
    virtual bool canRegister() const = 0;
    // Claims the combination under `id`, first releasing what `id` held. False, with nothing
    // claimed, when the platform refuses it: taken by another program or by another id, a key
    // this platform does not know, no global hot keys here.
    virtual bool registerHotKey(int id, std::int32_t value) = 0;
    // Releases what `id` holds; an id that holds nothing is ignored.
    virtual void unregisterHotKey(int id) = 0;

    // Called on the GUI thread, from the event loop, with the value of a pressed combination.
    std::function<void(std::int32_t value)> onActivated;
};

// The X11 back end when the application runs on xcb, the null one otherwise (Wayland, offscreen).
// Needs the QGuiApplication and must be destroyed before it.
std::unique_ptr<GlobalHotKeys> createGlobalHotKeys();
