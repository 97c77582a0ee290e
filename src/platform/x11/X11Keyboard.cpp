#include "platform/x11/X11Keyboard.h"

#include "platform/x11/X11KeySymbols.h"

#include <QThread>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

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
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(m_display, &minKeycode, &maxKeycode);
    int perKeycode = 0;
    const int count = maxKeycode - minKeycode + 1;
    KeySym* keysyms = XGetKeyboardMapping(m_display, static_cast<KeyCode>(minKeycode), count, &perKeycode);
    m_keymap.clear();
    m_spareKeycodes.clear();
    m_minKeycode = minKeycode;
    m_keysymsPerKeycode = keysyms != nullptr ? perKeycode : 0;
    if (keysyms != nullptr) {
        m_keymap.assign(keysyms, keysyms + static_cast<std::ptrdiff_t>(count) * perKeycode);
        XFree(keysyms);
    }
    for (int code = 0; code < count && m_keysymsPerKeycode > 0; ++code) {
        bool empty = true;
        for (int level = 0; level < m_keysymsPerKeycode; ++level) {
            empty = empty && m_keymap[static_cast<std::size_t>(code * m_keysymsPerKeycode + level)] == NoSymbol;
        }
        if (empty) {
            m_spareKeycodes.push_back(static_cast<unsigned int>(code + minKeycode));
        }
    }
    m_nextSpare = 0;
    m_keymapStale = false;
}

std::optional<X11Keyboard::KeyPosition> X11Keyboard::findKey(unsigned long keysym)
{
    if (m_keymapStale) {
        loadKeymap();
    }
    if (const auto bound = m_bound.constFind(keysym); bound != m_bound.cend()) {
        return KeyPosition {bound.value(), false};
    }
    // Only the two levels of the first group: others need modifiers whose keys differ between layouts.
    for (int level = 0; level < 2 && level < m_keysymsPerKeycode; ++level) {
        for (std::size_t index = static_cast<std::size_t>(level); index < m_keymap.size();
             index += static_cast<std::size_t>(m_keysymsPerKeycode)) {
            if (m_keymap[index] == keysym) {
                const auto code = static_cast<unsigned int>(index / static_cast<std::size_t>(m_keysymsPerKeycode))
                    + static_cast<unsigned int>(m_minKeycode);
                return KeyPosition {code, level == 1};
            }
        }
    }
    return std::nullopt;
}

unsigned int X11Keyboard::bindSpareKeycode(unsigned long keysym)
{
    if (m_spareKeycodes.empty() || m_keysymsPerKeycode < 2) {
        return 0;
    }
    const unsigned int keycode = m_spareKeycodes[m_nextSpare % m_spareKeycodes.size()];
    ++m_nextSpare;
    for (auto it = m_bound.begin(); it != m_bound.end(); ++it) {
        if (it.value() == keycode) {
            // The key typed earlier through this keycode must be taken in before its meaning changes.
            XSync(m_display, False);
            QThread::msleep(MappingSettleMs);
            m_bound.erase(it);
            break;
        }
    }
    std::vector<KeySym> keysyms(static_cast<std::size_t>(m_keysymsPerKeycode), NoSymbol);
    keysyms.at(0) = keysym;
    keysyms.at(1) = keysym;
    XChangeKeyboardMapping(m_display, static_cast<int>(keycode), m_keysymsPerKeycode, keysyms.data(), 1);
    XSync(m_display, False);
    QThread::msleep(MappingSettleMs);
    m_bound.insert(keysym, keycode);
    return keycode;
}

void X11Keyboard::restoreSpareKeycodes()
{
    if (m_bound.isEmpty()) {
        return;
    }
    XSync(m_display, False);
    QThread::msleep(MappingSettleMs);
    std::vector<KeySym> none(static_cast<std::size_t>(m_keysymsPerKeycode), NoSymbol);
    for (unsigned int keycode : std::as_const(m_bound)) {
        XChangeKeyboardMapping(m_display, static_cast<int>(keycode), m_keysymsPerKeycode, none.data(), 1);
    }
    XSync(m_display, False);
    m_bound.clear();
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
