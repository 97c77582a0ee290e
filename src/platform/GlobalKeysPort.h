#pragma once

#include <cstdint>
#include <functional>

namespace corvane {

namespace KeyModifier {
constexpr int None = 0;
constexpr int Control = 1;
constexpr int Alt = 2;
constexpr int Shift = 4;
} // namespace KeyModifier

struct GlobalKeyEvent
{
    int virtualKey = 0;
    int scanCode = 0;
    bool pressed = true;
    int modifiers = KeyModifier::None;
    char32_t character = 0; // the character the key produces in the layout in force, 0 for none
};

// System-wide keys: grabbed combinations that are swallowed, and observed typing.
class GlobalKeysPort
{
public:
    virtual ~GlobalKeysPort() = default;

    // A grabbed combination reaches the handler and no other program.
    virtual bool grab(int virtualKey, int modifiers) = 0;
    virtual void ungrab(int virtualKey, int modifiers) = 0;
    virtual void ungrabAll() = 0;
    virtual void setGrabHandler(std::function<void(const GlobalKeyEvent&)> handler) = 0;

    // Sees every key of every program without taking it; used only while macros exist.
    virtual bool startObserving(std::function<void(const GlobalKeyEvent&)> handler) = 0;
    virtual void stopObserving() = 0;
    virtual bool isObserving() const = 0;
};

} // namespace corvane
