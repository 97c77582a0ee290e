/*
 * Records each press and release in order and keeps the sets of held keys and lit locks. Pressing
 * a lock key flips its lit state, while setLockOn and setKeyDown change state without recording an
 * event.
 */
#include "platform/fake/FakeKeyboard.h"

#include <array>

namespace corvane {

namespace {
constexpr std::array lockKeys {VirtualKey::CapsLock, VirtualKey::NumLock, VirtualKey::ScrollLock};
}

void FakeKeyboard::pressKey(int virtualKey)
{
    m_events.append({Event::Press, virtualKey, 0});
    m_down.insert(virtualKey);
    // A lock key toggles on its press, as on a real keyboard.
    for (int lock : lockKeys) {
        if (lock == virtualKey) {
            setLockOn(lock, !isLockOn(lock));
        }
    }
}

void FakeKeyboard::releaseKey(int virtualKey)
{
    m_events.append({Event::Release, virtualKey, 0});
    // Releasing a lock key leaves its lit state as the press set it.
    m_down.remove(virtualKey);
}

void FakeKeyboard::setLockOn(int virtualKey, bool on)
{
    if (on) {
        m_locksOn.insert(virtualKey);
    } else {
        m_locksOn.remove(virtualKey);
    }
}

void FakeKeyboard::setKeyDown(int virtualKey, bool down)
{
    if (down) {
        m_down.insert(virtualKey);
    } else {
        m_down.remove(virtualKey);
    }
}

} // namespace corvane
