// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GlobalHotKeys.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <map>
#include <vector>

struct _XDisplay;

// Global hot keys as passive key grabs on the root window of the application's own X connection,
// made for every state of the lock modifiers the keymap has (CapsLock, NumLock, ScrollLock), and
// made again when the keymap changes. Presses and keymap changes reach it through a native event
// filter on that connection. Lives on the GUI thread and must go before the QGuiApplication does.
class X11HotKeys final : public GlobalHotKeys, private QAbstractNativeEventFilter
{
public:
    // `display` is the application's Xlib connection; it must outlive this object.
    explicit X11HotKeys(_XDisplay* display);
    ~X11HotKeys() override;
    X11HotKeys(const X11HotKeys&) = delete;
    X11HotKeys& operator=(const X11HotKeys&) = delete;

    bool canRegister() const override { return true; }
    bool registerHotKey(int id, std::int32_t value) override;
    void unregisterHotKey(int id) override;

private:
    struct Grab
    {
        std::uint8_t keycode;
        unsigned modifiers;
        bool operator==(const Grab&) const = default;
    };
    struct Registration
    {
        std::int32_t value;
        std::vector<Grab> grabs;
    };

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    std::vector<Grab> grabsFor(std::int32_t value) const;
    // Grabs all or, when one is refused, none of them.
    bool grab(const std::vector<Grab>& grabs);
    void grabAgain();
    bool isClaimed(const std::vector<Grab>& grabs) const;
    void ungrab(const std::vector<Grab>& grabs);

    _XDisplay* m_display;
    unsigned long m_root;
    std::map<int, Registration> m_registrations;
    int m_xkbEventBase = -1;
    bool m_grabAgainQueued = false;
    QObject m_context; // receives the queued activations; they die with it
};
