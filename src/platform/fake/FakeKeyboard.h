#pragma once

#include "platform/KeyboardPort.h"

#include <QList>
#include <QSet>

namespace corvane {

// Records the key stream that the program sends.
class FakeKeyboard : public KeyboardPort
{
public:
    struct Event
    {
        // Press and Release carry only virtualKey, Character only character; the unused field
        // stays 0, so equality compares whole events.
        enum Kind { Press, Release, Character } kind;
        int virtualKey = 0;
        char32_t character = 0;
        bool operator==(const Event&) const = default;
    };

    void pressKey(int virtualKey) override;
    void releaseKey(int virtualKey) override;
    void typeCharacter(char32_t character) override { m_events.append({Event::Character, 0, character}); }
    bool isLockOn(int virtualKey) override { return m_locksOn.contains(virtualKey); }
    bool isKeyDown(int virtualKey) override { return m_down.contains(virtualKey); }

    void setLockOn(int virtualKey, bool on);
    void setKeyDown(int virtualKey, bool down);
    const QList<Event>& events() const { return m_events; }
    void clear() { m_events.clear(); }

private:
    QList<Event> m_events;
    QSet<int> m_locksOn;
    QSet<int> m_down;
};

} // namespace corvane
