#include "platform/x11/X11Keyboard.h"

#include "platform/x11/X11BoundKeycodes.h"
#include "platform/x11/X11KeySymbols.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <utility>

namespace corvane {

namespace {

const char* indicatorName(int virtualKey)
{
    switch (virtualKey) {
    case VirtualKey::CapsLock:
        return "Caps Lock";
    case VirtualKey::NumLock:
        return "Num Lock";
    case VirtualKey::ScrollLock:
        return "Scroll Lock";
    default:
        return nullptr;
    }
}

} // namespace

X11Keyboard::X11Keyboard()
    : m_display(XOpenDisplay(nullptr))
    , m_noteName(X11BoundKeycodes::newNoteName())
{
    if (m_display == nullptr) {
        return;
    }
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    XkbQueryExtension(m_display, &opcode, &event, &error, &major, &minor);
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(m_display, &minKeycode, &maxKeycode);
    if (KeySym* keysyms = XGetKeyboardMapping(m_display, static_cast<KeyCode>(minKeycode), 1, &m_keysymsPerKeycode)) {
        XFree(keysyms);
    }
    X11BoundKeycodes::unbindLeftovers(m_display, m_keysymsPerKeycode);
}

X11Keyboard::~X11Keyboard()
{
    if (m_display != nullptr) {
        restoreSpareKeycodes();
        XCloseDisplay(m_display);
    }
}

void X11Keyboard::loadKeymap()
{
    m_keymap.clear();
    m_spareKeycodes.clear();
    m_nextSpare = 0;
    m_keymapStale = false;
    XkbDescPtr xkb = XkbGetMap(m_display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (xkb == nullptr) {
        return;
    }
    // With a second layout active the same keys give other characters: look keys up in the group in force.
    XkbStateRec state {};
    XkbGetState(m_display, XkbUseCoreKbd, &state);
    m_minKeycode = xkb->min_key_code;
    for (int code = xkb->min_key_code; code <= xkb->max_key_code; ++code) {
        const auto keycode = static_cast<KeyCode>(code);
        KeyLevels levels;
        if (XkbKeyNumGroups(xkb, keycode) == 0) {
            m_spareKeycodes.push_back(keycode);
        } else {
            unsigned int consumed = 0;
            KeySym keysym = NoSymbol;
            XkbTranslateKeyCode(xkb, keycode, XkbBuildCoreState(0, state.group), &consumed, &keysym);
            levels.plain = keysym;
            XkbTranslateKeyCode(xkb, keycode, XkbBuildCoreState(ShiftMask, state.group), &consumed, &keysym);
            levels.shifted = keysym;
        }
        m_keymap.push_back(levels);
    }
    XkbFreeKeyboard(xkb, 0, True);
}

std::optional<X11Keyboard::KeyPosition> X11Keyboard::findKey(unsigned long keysym)
{
    if (m_keymapStale) {
        loadKeymap();
    }
    if (const auto bound = m_bound.constFind(keysym); bound != m_bound.cend()) {
        return KeyPosition {bound.value(), false};
    }
    // Only the plain and the Shift level: others need modifiers whose keys differ between layouts.
    for (const bool shifted : {false, true}) {
        for (std::size_t index = 0; index < m_keymap.size(); ++index) {
            if ((shifted ? m_keymap[index].shifted : m_keymap[index].plain) == keysym) {
                return KeyPosition {static_cast<unsigned int>(index) + static_cast<unsigned int>(m_minKeycode),
                                    shifted};
            }
        }
    }
    return std::nullopt;
}

void X11Keyboard::letMappingSettle()
{
    XSync(m_display, False);
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(MappingSettleMs, &loop, &QEventLoop::quit);
    loop.exec();
}

void X11Keyboard::setKeysym(unsigned int keycode, unsigned long keysym)
{
    std::vector<KeySym> keysyms(static_cast<std::size_t>(m_keysymsPerKeycode), NoSymbol);
    if (keysym != NoSymbol) {
        keysyms.at(0) = keysym;
        keysyms.at(1) = keysym;
    }
    XChangeKeyboardMapping(m_display, static_cast<int>(keycode), m_keysymsPerKeycode, keysyms.data(), 1);
}

unsigned int X11Keyboard::bindSpareKeycode(unsigned long keysym)
{
    if (m_spareKeycodes.empty() || m_keysymsPerKeycode < 2) {
        return 0;
    }
    const unsigned int keycode = m_spareKeycodes[m_nextSpare % m_spareKeycodes.size()];
    ++m_nextSpare;
    if (const unsigned long earlier = m_bound.key(keycode, NoSymbol); earlier != NoSymbol) {
        // The key typed earlier through this keycode must be taken in before its meaning changes.
        letMappingSettle();
        m_bound.remove(earlier);
    }
    setKeysym(keycode, keysym);
    m_bound.insert(keysym, keycode);
    X11BoundKeycodes::record(m_display, m_noteName, m_bound);
    letMappingSettle();
    return keycode;
}

void X11Keyboard::restoreSpareKeycodes()
{
    if (m_bound.isEmpty()) {
        return;
    }
    // The last key typed through a spare keycode is taken in before the keycode loses its meaning.
    letMappingSettle();
    const QHash<unsigned long, unsigned int> bound = std::exchange(m_bound, {});
    for (unsigned int keycode : bound) {
        setKeysym(keycode, NoSymbol);
    }
    X11BoundKeycodes::record(m_display, m_noteName, m_bound);
    XSync(m_display, False);
}

void X11Keyboard::beginSending()
{
    if (m_sendingListener) {
        m_sendingListener(true);
    }
}

void X11Keyboard::endSending()
{
    if (m_sendingListener) {
        XSync(m_display, False);
        m_sendingListener(false);
    } else {
        XFlush(m_display);
    }
}

void X11Keyboard::fake(unsigned int keycode, bool down)
{
    XTestFakeKeyEvent(m_display, keycode, down ? True : False, CurrentTime);
}

void X11Keyboard::sendKey(int virtualKey, bool down)
{
    if (m_display == nullptr) {
        return;
    }
    const QList<unsigned long> keysyms = keysymsOfVirtualKey(virtualKey);
    if (keysyms.isEmpty()) {
        return;
    }
    std::optional<KeyPosition> key = findKey(keysyms.first());
    if (!key) {
        const unsigned int spare = bindSpareKeycode(keysyms.first());
        if (spare == 0) {
            return;
        }
        key = KeyPosition {spare, false};
    }
    if (virtualKey == VirtualKey::Shift) {
        m_shiftHeld += down ? 1 : -1;
    }
    beginSending();
    fake(key->keycode, down);
    endSending();
}

void X11Keyboard::pressKey(int virtualKey)
{
    sendKey(virtualKey, true);
}

void X11Keyboard::releaseKey(int virtualKey)
{
    sendKey(virtualKey, false);
}

void X11Keyboard::typeCharacter(char32_t character)
{
    const unsigned long keysym = keysymOfCharacter(character);
    if (m_display == nullptr || keysym == 0) {
        return;
    }
    std::optional<KeyPosition> key = findKey(keysym);
    if (!key) {
        const unsigned int spare = bindSpareKeycode(keysym);
        if (spare == 0) {
            return;
        }
        key = KeyPosition {spare, false};
    }
    const std::optional<KeyPosition> shift = key->shifted && m_shiftHeld <= 0 ? findKey(XK_Shift_L) : std::nullopt;
    beginSending();
    if (shift) {
        fake(shift->keycode, true);
    }
    fake(key->keycode, true);
    fake(key->keycode, false);
    if (shift) {
        fake(shift->keycode, false);
    }
    endSending();
}

bool X11Keyboard::isLockOn(int virtualKey)
{
    const char* name = indicatorName(virtualKey);
    if (m_display == nullptr || name == nullptr) {
        return false;
    }
    Bool on = False;
    if (XkbGetNamedIndicator(m_display, XInternAtom(m_display, name, False), nullptr, &on, nullptr, nullptr)) {
        return on != False;
    }
    // Without named indicators the locked modifiers tell Caps Lock and Num Lock.
    XkbStateRec state {};
    XkbGetState(m_display, XkbUseCoreKbd, &state);
    const unsigned int mask = virtualKey == VirtualKey::CapsLock ? LockMask
        : virtualKey == VirtualKey::NumLock                      ? XkbKeysymToModifiers(m_display, XK_Num_Lock)
                                                                 : 0;
    return (state.locked_mods & mask) != 0;
}

bool X11Keyboard::isKeyDown(int virtualKey)
{
    if (m_display == nullptr) {
        return false;
    }
    char keys[32] = {};
    XQueryKeymap(m_display, keys);
    for (unsigned long keysym : keysymsOfVirtualKey(virtualKey)) {
        const KeyCode code = XKeysymToKeycode(m_display, keysym);
        if (code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0) {
            return true;
        }
    }
    return false;
}

void X11Keyboard::finishTyping()
{
    if (m_display == nullptr) {
        return;
    }
    restoreSpareKeycodes();
    // The layout may change between sequences.
    m_keymapStale = true;
}

} // namespace corvane
