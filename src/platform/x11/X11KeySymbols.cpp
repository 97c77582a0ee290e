#include "platform/x11/X11KeySymbols.h"

#include <X11/keysym.h>
#include <array>
#include <utility>

namespace corvane {

namespace {

constexpr std::array<std::pair<int, unsigned long>, 40> keyTable {{
    {0x08, XK_BackSpace}, {0x09, XK_Tab},       {0x0D, XK_Return},    {0x10, XK_Shift_L},     {0x10, XK_Shift_R},
    {0x11, XK_Control_L}, {0x11, XK_Control_R}, {0x12, XK_Alt_L},     {0x12, XK_Alt_R},       {0x13, XK_Pause},
    {0x14, XK_Caps_Lock}, {0x1B, XK_Escape},    {0x20, XK_space},     {0x21, XK_Prior},       {0x22, XK_Next},
    {0x23, XK_End},       {0x24, XK_Home},      {0x25, XK_Left},      {0x26, XK_Up},          {0x27, XK_Right},
    {0x28, XK_Down},      {0x2C, XK_Print},     {0x2A, XK_Print},     {0x2D, XK_Insert},      {0x2E, XK_Delete},
    {0x2F, XK_Help},      {0x5B, XK_Super_L},   {0x5D, XK_Menu},      {0x90, XK_Num_Lock},    {0x91, XK_Scroll_Lock},
    {0xA0, XK_Shift_L},   {0xA1, XK_Shift_R},   {0xA2, XK_Control_L}, {0xA3, XK_Control_R},   {0xA4, XK_Alt_L},
    {0xA5, XK_Alt_R},     {0xBF, XK_slash},     {0xDC, XK_backslash}, {0x6A, XK_KP_Multiply}, {0x6B, XK_KP_Add},
}};

constexpr int FirstFunctionKey = 0x70;
constexpr int LastFunctionKey = 0x87; // F24
constexpr int FirstNumpadKey = 0x60;

} // namespace

QList<unsigned long> keysymsOfVirtualKey(int virtualKey)
{
    if (virtualKey >= '0' && virtualKey <= '9') {
        return {static_cast<unsigned long>(XK_0 + virtualKey - '0')};
    }
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        return {static_cast<unsigned long>(XK_a + virtualKey - 'A')};
    }
    if (virtualKey >= FirstNumpadKey && virtualKey <= FirstNumpadKey + 9) {
        return {static_cast<unsigned long>(XK_KP_0 + virtualKey - FirstNumpadKey)};
    }
    if (virtualKey >= FirstFunctionKey && virtualKey <= LastFunctionKey) {
        return {static_cast<unsigned long>(XK_F1 + virtualKey - FirstFunctionKey)};
    }
    QList<unsigned long> keysyms;
    for (const auto& [key, keysym] : keyTable) {
        if (key == virtualKey) {
            keysyms.append(keysym);
        }
    }
    return keysyms;
}

int virtualKeyOfKeysym(unsigned long keysym)
{
    if (keysym >= XK_0 && keysym <= XK_9) {
        return static_cast<int>('0' + keysym - XK_0);
    }
    if (keysym >= XK_a && keysym <= XK_z) {
        return static_cast<int>('A' + keysym - XK_a);
    }
    if (keysym >= XK_A && keysym <= XK_Z) {
        return static_cast<int>('A' + keysym - XK_A);
    }
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) {
        return static_cast<int>(FirstNumpadKey + keysym - XK_KP_0);
    }
    if (keysym >= XK_F1 && keysym <= XK_F24) {
        return static_cast<int>(FirstFunctionKey + keysym - XK_F1);
    }
    // Left and right modifiers keep their own codes, as the low-level keys report them.
    for (const auto& [key, sym] : keyTable) {
        if (sym == keysym
            && (key >= 0xA0
                || (sym != XK_Shift_L && sym != XK_Shift_R && sym != XK_Control_L && sym != XK_Control_R
                    && sym != XK_Alt_L && sym != XK_Alt_R))) {
            return key;
        }
    }
    return 0;
}

unsigned long keysymOfCharacter(char32_t character)
{
    switch (character) {
    case U'\r':
    case U'\n':
        return XK_Return;
    case U'\t':
        return XK_Tab;
    case U'\b':
        return XK_BackSpace;
    case 0x1B:
        return XK_Escape;
    default:
        break;
    }
    if ((character >= 0x20 && character <= 0x7E) || (character >= 0xA0 && character <= 0xFF)) {
        return character;
    }
    if (character < 0xA0 || character > 0x10FFFF) {
        return 0;
    }
    return 0x01000000UL | character;
}

} // namespace corvane
