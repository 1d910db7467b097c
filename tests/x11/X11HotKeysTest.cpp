// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlobalHotKeys.h"
#include "UnshiftedKey.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// Values are key * 65536 + modifiers, with F10 = 121, F11 = 122, V = 86 and keypad 5 = 0x65, and
// Alt 1, Ctrl 2, Shift 4.
constexpr std::int32_t ctrlF10 = 121 * 65536 + 2;
constexpr std::int32_t shiftF11 = 122 * 65536 + 4;
constexpr std::int32_t ctrlF11 = 122 * 65536 + 2;
constexpr std::int32_t plainF10 = 121 * 65536;
constexpr std::int32_t ctrlShiftV = 86 * 65536 + 6;
constexpr std::int32_t ctrlAltNum5 = 0x65 * 65536 + 3;

// Xvfb's keymap puts NumLock on Mod2.
constexpr unsigned lockStates[] = {0, LockMask, Mod2Mask, Mod2Mask | LockMask};

void pressKeys(const std::string& keys)
{
    // `QProcess::execute` waits for xdotool to finish, and a non-zero exit fails the running test.
    ASSERT_EQ(QProcess::execute("xdotool", {"key", QString::fromStdString(keys)}), 0) << keys;
}

// Turns NumLock and CapsLock on for a scope, pressing the keys as a person would.
class Locks
{
public:
    // The lock keys toggle, so the destructor presses the same keys again to switch them back off
    // when the scope ends.
    Locks(bool numLock, bool capsLock)
    {
        if (numLock) {
            m_keys.push_back("Num_Lock");
        }
        if (capsLock) {
            m_keys.push_back("Caps_Lock");
        }
        toggle();
    }
    ~Locks() { toggle(); }
    Locks(const Locks&) = delete;
    Locks& operator=(const Locks&) = delete;

private:
    void toggle()
    {
        for (const std::string& key : m_keys) {
            pressKeys(key);
        }
    }
    std::vector<std::string> m_keys;
};

// A global, because an Xlib error handler is a plain function with no user data.
bool otherClientFailed = false;

// Installing this handler replaces Xlib's default, which would end the process on the BadAccess a
// refused grab causes.
int recordOtherClientError(Display*, XErrorEvent*)
{
    otherClientFailed = true;
    return 0;
}

// A second X client competing for F10 with Ctrl.
class OtherClient
{
public:
    OtherClient() : m_display(XOpenDisplay(nullptr)) {}
    ~OtherClient()
    {
        if (m_display) {
            XCloseDisplay(m_display);
        }
    }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    bool connected() const { return m_display != nullptr; }

    // Grabs Ctrl+F10 with the `lock` modifiers; false when another client holds it.
    bool grabCtrlF10(unsigned lock)
    {
        return request([&] {
            XGrabKey(m_display, f10(), ControlMask | lock, XDefaultRootWindow(m_display), False,
                     GrabModeAsync, GrabModeAsync);
        });
    }
    // `all_of` stops at the first refused lock state, leaving earlier grabs in place; callers
    // ungrab everything afterwards.
    bool grabCtrlF10InEveryLockState()
    {
        return std::all_of(std::begin(lockStates), std::end(lockStates),
                           [this](unsigned lock) { return grabCtrlF10(lock); });
    }
    void ungrabAll()
    {
        // `AnyKey` with `AnyModifier` releases every grab this connection holds on the root
        // window.
        request([&] { XUngrabKey(m_display, AnyKey, AnyModifier, XDefaultRootWindow(m_display)); });
    }
    // Puts Scroll_Lock on Mod3, as some keymaps do, or takes Mod3 away again.
    bool bindScrollLockToMod3(bool bind)
    {
        // `XSetModifierMapping` can answer busy while keys are down, and a keysym missing from the
        // keymap gives key code 0, so both are checked.
        XModifierKeymap* map = XGetModifierMapping(m_display);
        const KeyCode scrollLock = XKeysymToKeycode(m_display, XK_Scroll_Lock);
        map = bind ? XInsertModifiermapEntry(map, scrollLock, Mod3MapIndex)
                   : XDeleteModifiermapEntry(map, scrollLock, Mod3MapIndex);
        const int result = XSetModifierMapping(m_display, map);
        XFreeModifiermap(map);
        XSync(m_display, False);
        return scrollLock != 0 && result == MappingSuccess;
    }
    // The key codes of the keysyms `a` and `b` swap places.
    void swapKeys(KeySym a, KeySym b)
    {
        const KeyCode codeA = XKeysymToKeycode(m_display, a);
        const KeyCode codeB = XKeysymToKeycode(m_display, b);
        ASSERT_NE(codeA, 0);
        ASSERT_NE(codeB, 0);
        KeySym forA = b;
        KeySym forB = a;
        // One keysym per code replaces that code's whole list, so each key then carries only the
        // other's keysym.
        XChangeKeyboardMapping(m_display, codeA, 1, &forA, 1);
        XChangeKeyboardMapping(m_display, codeB, 1, &forB, 1);
        XSync(m_display, False);
    }
    // The key code carrying `keysym` now, through a new connection: Xlib keeps the map it first read.
    static int keycodeOf(KeySym keysym)
    {
        // A new connection reads the keymap as it stands now, and is closed right after.
        Display* fresh = XOpenDisplay(nullptr);
        const int keycode = fresh != nullptr ? XKeysymToKeycode(fresh, keysym) : 0;
        if (fresh != nullptr) {
            XCloseDisplay(fresh);
        }
        return keycode;
    }
    bool grab(int keycode, unsigned modifiers)
    {
        return request([&] {
            XGrabKey(m_display, keycode, modifiers, XDefaultRootWindow(m_display), False, GrabModeAsync,
                     GrabModeAsync);
        });
    }

private:
    int f10() const { return XKeysymToKeycode(m_display, XK_F10); }

    // The first `XSync` flushes earlier requests so their errors are not charged to this one. The
    // second makes the server's answer arrive while the recording handler is still installed,
    // since grab errors come back asynchronously.
    template <typename F> bool request(F send)
    {
        XSync(m_display, False);
        otherClientFailed = false;
        const XErrorHandler previous = XSetErrorHandler(&recordOtherClientError);
        send();
        XSync(m_display, False);
        XSetErrorHandler(previous);
        return !otherClientFailed;
    }

    Display* m_display;
};

class X11HotKeysTest : public testing::Test
{
protected:
    // The competing client connects before the hot keys are created; each activation is appended
    // to `activated`.
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        ASSERT_TRUE(other.connected());
        hotKeys = createGlobalHotKeys();
        hotKeys->onActivated = [this](std::int32_t value) { activated.push_back(value); };
        ASSERT_TRUE(hotKeys->canRegister());
    }

    // Presses `keys` and runs the event loop until a hot key fires or five seconds pass.
    std::vector<std::int32_t> activationsOf(const std::string& keys)
    {
        activated.clear();
        pressKeys(keys);
        // The 20 ms timer wakes `WaitForMoreEvents` even when nothing arrives, so the five-second
        // limit is checked.
        QTimer wake;
        wake.start(20);
        QElapsedTimer elapsed;
        elapsed.start();
        while (activated.empty() && elapsed.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return activated;
    }

    OtherClient other;
    std::unique_ptr<GlobalHotKeys> hotKeys;
    std::vector<std::int32_t> activated;
};

TEST_F(X11HotKeysTest, PressedCombinationsReachTheCallbackWithTheirValue)
{
    const std::int32_t values[] = {ctrlF10, shiftF11, ctrlF11, plainF10, ctrlShiftV, ctrlAltNum5};
    // Ids 0 to 5 hold the six values, all registered at once, so each press also shows that the
    // others did not fire.
    for (int id = 0; id < 6; ++id) {
        ASSERT_TRUE(hotKeys->registerHotKey(id, values[id])) << values[id];
    }
    struct Case
    {
        bool numLock;
        bool capsLock;
        const char* keys;
        std::int32_t value;
    };
    const Case cases[] = {
        {false, false, "ctrl+F10", ctrlF10},
        {false, false, "shift+F11", shiftF11},
        {false, false, "ctrl+F11", ctrlF11},
        {false, false, "F10", plainF10},
        {false, false, "ctrl+shift+v", ctrlShiftV},
        {true, false, "ctrl+F10", ctrlF10},
        {false, true, "F10", plainF10},
        {true, true, "ctrl+shift+v", ctrlShiftV},
        // The keypad's 5 in both NumLock states. Asked for KP_5, xdotool would toggle NumLock itself.
        {false, false, "ctrl+alt+KP_Begin", ctrlAltNum5},
        {true, false, "ctrl+alt+KP_Begin", ctrlAltNum5},
    };
    for (const Case& c : cases) {
        // Each case sets its locks and undoes them at the end of the iteration, before the next
        // press.
        const Locks locks(c.numLock, c.capsLock);
        EXPECT_EQ(activationsOf(c.keys), std::vector<std::int32_t>{c.value})
            << c.keys << (c.numLock ? " NumLock" : "") << (c.capsLock ? " CapsLock" : "");
    }
}

TEST_F(X11HotKeysTest, CombinationHeldByAnotherClientIsRefusedAndNoneOfItStays)
{
    // The other client holds a single lock variant, yet the whole registration is refused, while
    // an unrelated combination still registers. Afterwards all four variants must be free, so no
    // partial grab was left behind.
    for (unsigned held : lockStates) {
        ASSERT_TRUE(other.grabCtrlF10(held));
        EXPECT_FALSE(hotKeys->registerHotKey(1, ctrlF10)) << held;
        EXPECT_TRUE(hotKeys->registerHotKey(2, ctrlF11)) << held;
        other.ungrabAll();
        // Variants granted before the clash were given back.
        EXPECT_TRUE(other.grabCtrlF10InEveryLockState()) << held;
        other.ungrabAll();
        hotKeys->unregisterHotKey(2);
    }
}

TEST_F(X11HotKeysTest, ReleasedCombinationIsFreeForOthers)
{
    struct Case
    {
        const char* how;
        void (*release)(std::unique_ptr<GlobalHotKeys>&);
    };
    // Three ways to give the combination back: unregister the id, register the same id with
    // another combination, or destroy the object.
    const Case cases[] = {
        {"unregistered", [](std::unique_ptr<GlobalHotKeys>& h) { h->unregisterHotKey(1); }},
        {"id registered again",
         [](std::unique_ptr<GlobalHotKeys>& h) { ASSERT_TRUE(h->registerHotKey(1, ctrlF11)); }},
        {"destroyed", [](std::unique_ptr<GlobalHotKeys>& h) { h.reset(); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(hotKeys->registerHotKey(1, ctrlF10)) << c.how;
        for (unsigned lock : lockStates) {
            EXPECT_FALSE(other.grabCtrlF10(lock)) << c.how << " " << lock;
        }
        c.release(hotKeys);
        EXPECT_TRUE(other.grabCtrlF10InEveryLockState()) << c.how;
        other.ungrabAll();
        // A fresh object each time, since the third case leaves the pointer empty.
        hotKeys = createGlobalHotKeys();
    }
}

TEST_F(X11HotKeysTest, InvalidAndSharedCombinationsAreRefused)
{
    // The same values that have no shortcut text: no key, modifiers alone, key 0xFFFF, the Win
    // key, and stray modifier bits.
    const std::int32_t invalid[] = {
        0, 2, static_cast<std::int32_t>(0xFFFF0002u), 0x5B * 65536 + 2, ctrlF10 | 0x10, ctrlF10 | 0x4000,
    };
    for (std::int32_t value : invalid) {
        EXPECT_FALSE(hotKeys->registerHotKey(1, value)) << std::hex << value;
    }
    ASSERT_TRUE(hotKeys->registerHotKey(1, ctrlF10));
    // A second id with the same combination is refused, and unregistering that id leaves the first
    // id's grab working.
    EXPECT_FALSE(hotKeys->registerHotKey(2, ctrlF10));
    hotKeys->unregisterHotKey(2);
    EXPECT_EQ(activationsOf("ctrl+F10"), std::vector<std::int32_t>{ctrlF10});
}

TEST_F(X11HotKeysTest, EveryLockModifierTheKeymapBindsIsCovered)
{
    // With Scroll Lock bound to Mod3, that modifier counts as one more lock state, so all 4 x 2 =
    // 8 variants must be held. The binding is removed again at the end.
    ASSERT_TRUE(other.bindScrollLockToMod3(true));
    ASSERT_TRUE(hotKeys->registerHotKey(1, ctrlF10));
    for (unsigned lock : lockStates) {
        for (unsigned scroll : {0u, unsigned{Mod3Mask}}) {
            EXPECT_FALSE(other.grabCtrlF10(lock | scroll)) << lock << " " << scroll;
        }
    }
    other.ungrabAll();
    hotKeys->unregisterHotKey(1);
    ASSERT_TRUE(other.bindScrollLockToMod3(false));
}

TEST_F(X11HotKeysTest, AKeymapChangeOrLayoutSwitchMovesTheGrabsToTheKeysNewCode)
{
    constexpr std::int32_t ctrlZ = 0x5A * 65536 + 2;
    struct Case
    {
        const char* how;
        std::int32_t value;
        KeySym keysym;
        const char* keys;
        std::function<void()> change;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"keys swapped", ctrlF10, XK_F10, "ctrl+F10", [this] { other.swapKeys(XK_F10, XK_F9); },
         [this] { other.swapKeys(XK_F10, XK_F9); }},
        // The German layout puts Z where the American one has Y.
        {"layout switched", ctrlZ, XK_z, "ctrl+z", [] { ASSERT_EQ(QProcess::execute("setxkbmap", {"de"}), 0); },
         [] { ASSERT_EQ(QProcess::execute("setxkbmap", {"us"}), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(hotKeys->registerHotKey(1, c.value));
        // Key codes come from a new connection each time, so the change shows up despite Xlib's
        // cached keymap.
        const int before = OtherClient::keycodeOf(c.keysym);
        c.change();
        const int after = OtherClient::keycodeOf(c.keysym);
        ASSERT_NE(before, after);
        // The combination works again once the program has seen the change; until then the press
        // goes to no one.
        QElapsedTimer elapsed;
        elapsed.start();
        std::vector<std::int32_t> pressed;
        // Up to 20 seconds of repeated presses, each waiting up to five seconds, give the program
        // time to see the mapping change and grab again.
        while (pressed.empty() && elapsed.elapsed() < 20000) {
            pressed = activationsOf(c.keys);
        }
        EXPECT_EQ(pressed, std::vector<std::int32_t>{c.value});
        // The new key code is held, the old one free again.
        EXPECT_FALSE(other.grab(after, ControlMask));
        EXPECT_TRUE(other.grab(before, ControlMask));
        other.ungrabAll();
        hotKeys->unregisterHotKey(1);
        // Swapping the same two keys again restores them, and the `us` layout undoes the switch.
        c.undo();
    }
}

TEST(UnshiftedKey, AShiftedSignGivesItsKeysFirstLevel)
{
    // The test borrows Qt's own X connection, so it runs against the keymap the program itself
    // sees.
    Display* display = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
    ASSERT_NE(display, nullptr);
    const std::pair<KeySym, KeySym> cases[] = {
        {XK_exclam, XK_1}, {XK_at, XK_2}, {XK_dollar, XK_4}, {XK_A, XK_a}, {XK_F10, XK_F10},
    };
    for (const auto& [typed, key] : cases) {
        const KeyCode keycode = XKeysymToKeycode(display, typed);
        ASSERT_NE(keycode, 0) << typed;
        EXPECT_EQ(unshiftedKeysym(keycode, ShiftMask), key) << typed;
        // A group the key does not have gives its first one.
        EXPECT_EQ(unshiftedKeysym(keycode, ShiftMask | 1u << 13), key) << typed;
    }
    // Key code 0 has no keysym and gives 0.
    EXPECT_EQ(unshiftedKeysym(0, ShiftMask), 0u);
}

} // namespace

// The `QGuiApplication` must exist before the tests run, for `platformName()` and for the native X
// display.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
