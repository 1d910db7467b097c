// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11/X11HotKeys.h"

#include "hotkeys/VirtualKeys.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <memory>
#include <utility>

// Xlib last: its macros (None, Bool, KeyPress ...) would clash with Qt's headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace {

constexpr std::uint32_t numLockKeysym = 0xff7f;
constexpr std::uint32_t scrollLockKeysym = 0xff14;
// The XKB events that announce a new keyboard map: a new keyboard and a map change.
constexpr std::uint8_t xkbNewKeyboardNotify = 0;
constexpr std::uint8_t xkbMapNotify = 1;

bool errorSeen = false;

int recordError(Display*, XErrorEvent*)
{
    errorSeen = true;
    return 0;
}

// Catches the X errors of the requests made while it lives. It makes a round trip on entry and on
// exit, so errors of earlier requests stay out and errors of ours never reach the previous handler
// (Xlib's default one ends the program).
class ErrorTrap
{
public:
    explicit ErrorTrap(Display* display) : m_display(display)
    {
        XSync(m_display, False);
        errorSeen = false;
        m_previous = XSetErrorHandler(&recordError);
    }
    ~ErrorTrap()
    {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Whether any request so far failed; a clash with another client's grab shows only after the
    // server has answered, hence the round trip.
    bool failed()
    {
        XSync(m_display, False);
        return errorSeen;
    }

private:
    Display* m_display;
    XErrorHandler m_previous;
};

template <auto Free> struct XDeleter
{
    template <typename T> void operator()(T* p) const { Free(p); }
};

// The server's keyboard map, read afresh each time: Xlib's own copy never learns of a new layout
// because Qt, not Xlib, reads the events that announce it.
class KeyboardMap
{
public:
    explicit KeyboardMap(Display* display)
    {
        XDisplayKeycodes(display, &m_min, &m_max);
        m_keysyms.reset(
            XGetKeyboardMapping(display, static_cast<KeyCode>(m_min), m_max - m_min + 1, &m_perKeycode));
        if (!m_keysyms) {
            m_perKeycode = 0;
        }
    }

    // The keycode that carries `keysym`, the earliest column first as the server's own lookup does;
    // 0 when no key does.
    std::uint8_t keycodeOf(KeySym keysym) const
    {
        for (int column = 0; column < m_perKeycode; ++column) {
            for (int keycode = m_min; keycode <= m_max; ++keycode) {
                if (at(keycode, column) == keysym) {
                    return static_cast<std::uint8_t>(keycode);
                }
            }
        }
        return 0;
    }

    // Whether any column of `keycode` holds `keysym`; false for a keycode outside the map.
    bool carries(int keycode, KeySym keysym) const
    {
        if (keycode < m_min || keycode > m_max) {
            return false;
        }
        for (int column = 0; column < m_perKeycode; ++column) {
            if (at(keycode, column) == keysym) {
                return true;
            }
        }
        return false;
    }

private:
    KeySym at(int keycode, int column) const
    {
        return m_keysyms.get()[(keycode - m_min) * m_perKeycode + column];
    }

    int m_min = 0;
    int m_max = -1;
    int m_perKeycode = 0;
    std::unique_ptr<KeySym, XDeleter<XFree>> m_keysyms;
};

// The modifier bit a lock key sets; it differs between keymaps. 0 when no key with `keysym` is
// bound to a modifier.
unsigned lockMaskOf(Display* display, const KeyboardMap& keys, KeySym keysym)
{
    const std::unique_ptr<XModifierKeymap, XDeleter<XFreeModifiermap>> modifiers(
        XGetModifierMapping(display));
    if (!modifiers) {
        return 0;
    }
    for (int bit = 0; bit < 8; ++bit) {
        for (int k = 0; k < modifiers->max_keypermod; ++k) {
            if (keys.carries(modifiers->modifiermap[bit * modifiers->max_keypermod + k], keysym)) {
                return 1u << bit;
            }
        }
    }
    return 0;
}

// Every state of the lock modifiers the keymap has (CapsLock always, NumLock and ScrollLock where
// bound), leaving out those `base` holds itself: a grab matches only the exact modifier state.
std::vector<unsigned> lockStates(Display* display, const KeyboardMap& keys, unsigned base)
{
    std::vector<unsigned> locks;
    for (unsigned mask : {unsigned{LockMask}, lockMaskOf(display, keys, numLockKeysym),
                          lockMaskOf(display, keys, scrollLockKeysym)}) {
        if (mask != 0 && (mask & base) == 0 && std::find(locks.begin(), locks.end(), mask) == locks.end()) {
            locks.push_back(mask);
        }
    }
    std::vector<unsigned> states;
    for (unsigned chosen = 0; chosen < (1u << locks.size()); ++chosen) {
        unsigned state = 0;
        for (std::size_t i = 0; i < locks.size(); ++i) {
            state |= (chosen >> i & 1u) != 0 ? locks[i] : 0;
        }
        states.push_back(state);
    }
    return states;
}

unsigned xModifiers(std::uint16_t modifiers)
{
    unsigned mask = 0;
    mask |= (modifiers & HotKeyAlt) ? Mod1Mask : 0;
    mask |= (modifiers & HotKeyCtrl) ? ControlMask : 0;
    mask |= (modifiers & HotKeyShift) ? ShiftMask : 0;
    mask |= (modifiers & HotKeyWin) ? Mod4Mask : 0;
    return mask;
}

} // namespace

X11HotKeys::X11HotKeys(_XDisplay* display) : m_display(display), m_root(XDefaultRootWindow(display))
{
    // A layout switch or a new keymap arrives as an XKB event at clients that use XKB, as Qt does.
    int opcode = 0;
    int eventBase = 0;
    int errorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (XkbQueryExtension(m_display, &opcode, &eventBase, &errorBase, &major, &minor)) {
        m_xkbEventBase = eventBase;
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotKeys::~X11HotKeys()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
    for (const auto& [id, registration] : m_registrations) {
        ungrab(registration.grabs);
    }
}

bool X11HotKeys::registerHotKey(int id, std::int32_t value)
{
    unregisterHotKey(id);
    std::vector<Grab> grabs = grabsFor(value);
    if (grabs.empty() || isClaimed(grabs) || !grab(grabs)) {
        return false;
    }
    m_registrations[id] = {value, std::move(grabs)};
    return true;
}

bool X11HotKeys::grab(const std::vector<Grab>& grabs)
{
    bool refused = false;
    {
        ErrorTrap trap(m_display);
        for (const Grab& grab : grabs) {
            XGrabKey(m_display, grab.keycode, grab.modifiers, m_root, False, GrabModeAsync, GrabModeAsync);
        }
        refused = trap.failed();
    }
    if (refused) {
        // Some variants may have been granted before one clashed; none of them may stay.
        ungrab(grabs);
    }
    return !refused;
}

void X11HotKeys::grabAgain()
{
    m_grabAgainQueued = false;
    // The keys may sit on other key codes now, and the lock modifiers on other bits. Only grabs that
    // changed are touched: most keymap changes (another client remapping a spare key for a moment)
    // leave ours as they are, and a grab given up and made again could meanwhile go to another
    // client.
    for (auto& [id, registration] : m_registrations) {
        const std::vector<Grab> wanted = grabsFor(registration.value);
        if (wanted == registration.grabs) {
            continue;
        }
        std::vector<Grab> gone;
        std::vector<Grab> held;
        for (const Grab& grab : registration.grabs) {
            (std::find(wanted.begin(), wanted.end(), grab) == wanted.end() ? gone : held).push_back(grab);
        }
        ungrab(gone);
        for (const Grab& grab : wanted) {
            if (std::find(held.begin(), held.end(), grab) != held.end()) {
                continue;
            }
            ErrorTrap trap(m_display);
            XGrabKey(m_display, grab.keycode, grab.modifiers, m_root, False, GrabModeAsync, GrabModeAsync);
            // A variant another client took meanwhile stays its; the others work.
            if (!trap.failed()) {
                held.push_back(grab);
            }
        }
        registration.grabs = std::move(held);
    }
}

void X11HotKeys::unregisterHotKey(int id)
{
    const auto it = m_registrations.find(id);
    if (it != m_registrations.end()) {
        ungrab(it->second.grabs);
        m_registrations.erase(it);
    }
}

std::vector<X11HotKeys::Grab> X11HotKeys::grabsFor(std::int32_t value) const
{
    const std::uint16_t modifiers = hotKeyModifiers(value);
    if ((modifiers & ~hotKeyModifierMask) != 0) {
        return {};
    }
    const KeyboardMap keys(m_display);
    // Every keysym of the key counts, so a letter is found whichever case the keymap lists.
    std::vector<std::uint8_t> keycodes;
    for (std::uint32_t keysym : keysymsForVirtualKey(hotKeyVirtualKey(value))) {
        const std::uint8_t keycode = keys.keycodeOf(keysym);
        if (keycode != 0 && std::find(keycodes.begin(), keycodes.end(), keycode) == keycodes.end()) {
            keycodes.push_back(keycode);
        }
    }
    const unsigned base = xModifiers(modifiers);
    const std::vector<unsigned> states = lockStates(m_display, keys, base);
    std::vector<Grab> grabs;
    for (std::uint8_t keycode : keycodes) {
        for (unsigned locks : states) {
            const Grab grab{keycode, base | locks};
            if (std::find(grabs.begin(), grabs.end(), grab) == grabs.end()) {
                grabs.push_back(grab);
            }
        }
    }
    return grabs;
}

bool X11HotKeys::isClaimed(const std::vector<Grab>& grabs) const
{
    return std::any_of(m_registrations.begin(), m_registrations.end(), [&grabs](const auto& entry) {
        return std::find_first_of(grabs.begin(), grabs.end(), entry.second.grabs.begin(),
                                  entry.second.grabs.end()) != grabs.end();
    });
}

void X11HotKeys::ungrab(const std::vector<Grab>& grabs)
{
    ErrorTrap trap(m_display);
    for (const Grab& grab : grabs) {
        XUngrabKey(m_display, grab.keycode, grab.modifiers, m_root);
    }
}

bool X11HotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAPPING_NOTIFY || (m_xkbEventBase >= 0 && type == m_xkbEventBase &&
                                       (event->pad0 == xkbNewKeyboardNotify || event->pad0 == xkbMapNotify))) {
        // After Qt has read the event, and once for a burst of them.
        if (!m_grabAgainQueued) {
            m_grabAgainQueued = true;
            QMetaObject::invokeMethod(&m_context, [this] { grabAgain(); }, Qt::QueuedConnection);
        }
        return false;
    }
    if (type != XCB_KEY_PRESS) {
        return false;
    }
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    if (press->event != m_root) {
        return false;
    }
    // The server delivers a grabbed press with exactly the modifiers of the grab that matched; the
    // bits above the eight modifiers are mouse buttons and the keyboard group.
    const Grab pressed{press->detail, press->state & 0xffu};
    for (const auto& [id, registration] : m_registrations) {
        if (std::find(registration.grabs.begin(), registration.grabs.end(), pressed) !=
            registration.grabs.end()) {
            // Queued, so that what the command opens does not run inside Qt's event reading; pending
            // calls die with m_context.
            QMetaObject::invokeMethod(
                &m_context,
                [this, value = registration.value] {
                    if (onActivated) {
                        onActivated(value);
                    }
                },
                Qt::QueuedConnection);
            return true;
        }
    }
    return false;
}
