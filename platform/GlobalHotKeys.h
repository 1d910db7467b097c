// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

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

    // Where the desktop itself keeps the combinations (a shortcuts service), the stored ones are
    // only offered to it, and it says which trigger each id has; registering then only offers.
    virtual bool desktopDecides() const { return false; }
    // The desktop's own text for the trigger of `id` ("Ctrl+F10"); empty when it has none.
    virtual QString triggerDescription(int) const { return {}; }
    // The name the desktop lists the command of `id` under, given before the first registration.
    virtual void describe(int, const QString&) {}
    // Whether the desktop can be asked to let the user change its triggers, and asking it.
    virtual bool canConfigure() const { return false; }
    virtual void configure() {}

    // Called on the GUI thread, from the event loop, with the value of a pressed combination.
    std::function<void(std::int32_t value)> onActivated;
    // Called when the desktop ran the shortcut of `id` (a desktop that decides the combinations).
    std::function<void(int id)> onIdActivated;
    // Called when what the desktop decides changed: its triggers, or it refused and the program
    // went on without it.
    std::function<void()> onChanged;
    // Called once when the desktop refused the program's shortcuts; the program goes on as if it
    // offered none (key grabs where there is an X server, otherwise no hot keys).
    std::function<void()> onRefused;
};

// The desktop's shortcuts portal on a Wayland session that offers it, else the X11 back end when
// the application runs on xcb, else the null one (native Wayland, offscreen). Needs the
// QGuiApplication and must be destroyed before it.
std::unique_ptr<GlobalHotKeys> createGlobalHotKeys(bool waylandSession = false);
