#pragma once

#include <QStringView>

#include <functional>

namespace corvane {

class KeyboardPort;

// Sends key sequences to the window that has the keyboard focus.
class KeySender
{
public:
    // pause waits handling events; tests pass one that only records.
    explicit KeySender(KeyboardPort& keyboard, std::function<void(int milliseconds)> pause = {});

    // Sends keys (the key-sequence language). Caps Lock, Num Lock and Scroll Lock are switched off
    // while the keys go out, so that they do not change what the keys type, and are put back as they
    // were afterwards. A non-zero wait pauses 20 ms after the last key; when its decimal form holds the
    // digit 2, 3 or 4, Caps Lock, Num Lock or Scroll Lock is left as the sequence leaves it.
    void sendKeysEx(QStringView keys, int wait);

    KeyboardPort& keyboard() const { return m_keyboard; }

private:
    KeyboardPort& m_keyboard;
    std::function<void(int)> m_pause;
};

} // namespace corvane
