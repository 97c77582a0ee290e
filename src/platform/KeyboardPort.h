#pragma once

#include <cstdint>

namespace corvane {

// Windows virtual-key codes, used by the core everywhere; backends map them.
namespace VirtualKey {
constexpr int Back = 0x08;
constexpr int Tab = 0x09;
constexpr int Return = 0x0D;
constexpr int Shift = 0x10;
constexpr int Control = 0x11;
constexpr int Menu = 0x12; // Alt
constexpr int Pause = 0x13;
constexpr int CapsLock = 0x14;
constexpr int Escape = 0x1B;
constexpr int Space = 0x20;
constexpr int Prior = 0x21;
constexpr int Next = 0x22;
constexpr int End = 0x23;
constexpr int Home = 0x24;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int Insert = 0x2D;
constexpr int Delete = 0x2E;
constexpr int F1 = 0x70;
constexpr int NumLock = 0x90;
constexpr int ScrollLock = 0x91;
} // namespace VirtualKey

// Synthetic key input into whatever window has the keyboard focus.
class KeyboardPort
{
public:
    virtual ~KeyboardPort() = default;

    virtual void pressKey(int virtualKey) = 0;
    virtual void releaseKey(int virtualKey) = 0;
    // Types one character, whatever the keyboard layout offers for it.
    virtual void typeCharacter(char32_t character) = 0;
    virtual bool isLockOn(int virtualKey) = 0;
    virtual bool isKeyDown(int virtualKey) = 0;
    // The end of a key sequence: the backend may undo temporary keyboard changes it made for typing.
    virtual void finishTyping() { }
};

} // namespace corvane
