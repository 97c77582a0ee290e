#pragma once

#include "platform/KeyboardPort.h"

#include <QHash>

#include <functional>
#include <optional>
#include <vector>

typedef struct _XDisplay Display;

namespace corvane {

// Synthetic keys through XTest on a connection of its own, found in the keyboard group in force (the
// layout the user has switched to). A character no key of that layout produces is typed through a spare
// keycode that is bound to its keysym for the moment and unbound at the end of the sequence; what a
// crash left bound is unbound at the next start.
class X11Keyboard : public KeyboardPort
{
public:
    // Time the target needs to take in a change of the keyboard mapping before a key uses it; events are
    // handled meanwhile.
    static constexpr int MappingSettleMs = 50;

    X11Keyboard();
    ~X11Keyboard() override;
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    bool isConnected() const { return m_display != nullptr; }

    void pressKey(int virtualKey) override;
    void releaseKey(int virtualKey) override;
    void typeCharacter(char32_t character) override;
    bool isLockOn(int virtualKey) override;
    bool isKeyDown(int virtualKey) override;
    void finishTyping() override;

    // Told when synthetic events start and when the server has taken them in, so that an observer of
    // the user's typing can leave them out.
    void setSendingListener(std::function<void(bool sending)> listener) { m_sendingListener = std::move(listener); }

private:
    struct KeyPosition
    {
        unsigned int keycode = 0;
        bool shifted = false;
    };
    // The keysyms a key gives in the group in force, without and with Shift.
    struct KeyLevels
    {
        unsigned long plain = 0;
        unsigned long shifted = 0;
    };

    void loadKeymap();
    std::optional<KeyPosition> findKey(unsigned long keysym);
    unsigned int bindSpareKeycode(unsigned long keysym);
    void setKeysym(unsigned int keycode, unsigned long keysym);
    void restoreSpareKeycodes();
    void letMappingSettle();
    void sendKey(int virtualKey, bool down);
    void fake(unsigned int keycode, bool down);
    void beginSending();
    void endSending();

    Display* m_display = nullptr;
    int m_minKeycode = 0;
    int m_keysymsPerKeycode = 0;
    std::vector<KeyLevels> m_keymap; // by keycode from m_minKeycode
    std::vector<unsigned int> m_spareKeycodes;
    std::size_t m_nextSpare = 0;
    QHash<unsigned long, unsigned int> m_bound; // keysym -> spare keycode bound to it now
    bool m_keymapStale = true;
    int m_shiftHeld = 0;
    std::function<void(bool)> m_sendingListener;
    QByteArray m_noteName; // of the keycodes bound now, on the root window
};

} // namespace corvane
