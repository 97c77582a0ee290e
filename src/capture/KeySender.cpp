/*
 * Sends one key sequence to the focused window through a KeyboardPort, keeping Caps Lock, Num Lock
 * and Scroll Lock from changing what the keys type. sendKeysEx first presses each lock key that is
 * on, so that all three start off. It then plays the steps from parseKeySequence and, for each
 * lock key, counts whether the sequence toggled it an odd number of times. Finally it presses each
 * lock key whose resulting state differs from its starting state, unless the wait's digits say to
 * keep it, and pauses when the wait is non-zero.
 */
#include "capture/KeySender.h"

#include "capture/KeySequence.h"
#include "foundation/PauseMs.h"
#include "platform/KeyboardPort.h"

#include <QString>

#include <array>

namespace corvane {

namespace {

constexpr int WaitAfterKeysMs = 20;

struct LockKey
{
    int virtualKey;
    QChar keepDigit;
};

// The keepDigit of each lock key is looked for in the decimal form of sendKeysEx's wait; a wait of
// 2 keeps Caps Lock as the sequence left it, and 34 keeps Num Lock and Scroll Lock.
constexpr std::array<LockKey, 3> lockKeys {{
    {VirtualKey::CapsLock, u'2'},
    {VirtualKey::NumLock, u'3'},
    {VirtualKey::ScrollLock, u'4'},
}};

} // namespace

KeySender::KeySender(KeyboardPort& keyboard, std::function<void(int)> pause)
    : m_keyboard(keyboard)
    , m_pause(pause ? std::move(pause) : std::function<void(int)>(pauseMs))
{ }

void KeySender::sendKeysEx(QStringView keys, int wait)
{
    std::array<bool, lockKeys.size()> wasOn {};
    // True when the sequence pressed the lock key an odd number of times in total; a Key step with
    // count 3 flips it once, a count of 2 leaves it alone.
    std::array<bool, lockKeys.size()> toggledOdd {};
    for (std::size_t i = 0; i < lockKeys.size(); ++i) {
        wasOn[i] = m_keyboard.isLockOn(lockKeys[i].virtualKey);
        if (wasOn[i]) {
            m_keyboard.pressKey(lockKeys[i].virtualKey);
            m_keyboard.releaseKey(lockKeys[i].virtualKey);
        }
    }

    for (const KeyStep& step : parseKeySequence(keys)) {
        switch (step.kind) {
        case KeyStep::ModifierDown:
            m_keyboard.pressKey(step.virtualKey);
            break;
        case KeyStep::ModifierUp:
            m_keyboard.releaseKey(step.virtualKey);
            break;
        case KeyStep::Key:
            for (int n = 0; n < step.count; ++n) {
                m_keyboard.pressKey(step.virtualKey);
                m_keyboard.releaseKey(step.virtualKey);
            }
            for (std::size_t i = 0; i < lockKeys.size(); ++i) {
                if (lockKeys[i].virtualKey == step.virtualKey && step.count % 2 == 1) {
                    toggledOdd[i] = !toggledOdd[i];
                }
            }
            break;
        case KeyStep::Text:
            for (int n = 0; n < step.count; ++n) {
                for (char32_t c : step.text) {
                    m_keyboard.typeCharacter(c);
                }
            }
            break;
        }
    }

    const QString waitDigits = QString::number(wait);
    for (std::size_t i = 0; i < lockKeys.size(); ++i) {
        // Each lock started off, so it now stands at toggledOdd, and one press puts it back when
        // that differs from wasOn. Example: Caps Lock was on and the sequence pressed it once, so
        // it is on again and gets no press. A wait of -1 gives "-1", which holds none of the keep
        // digits, so every lock is restored.
        if (!waitDigits.contains(lockKeys[i].keepDigit) && toggledOdd[i] != wasOn[i]) {
            m_keyboard.pressKey(lockKeys[i].virtualKey);
            m_keyboard.releaseKey(lockKeys[i].virtualKey);
        }
    }
    m_keyboard.finishTyping();
    // Both -1 and any positive wait pause the same 20 ms; only 0 skips it.
    if (wait != 0) {
        m_pause(WaitAfterKeysMs);
    }
}

} // namespace corvane
