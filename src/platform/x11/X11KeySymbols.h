#pragma once

#include <QList>

namespace corvane {

// Windows virtual keys and X keysyms. Keysyms are unsigned long in Xlib; kept as such here.
// The keysyms of a virtual key, the usual one first ("Shift" is Shift_L and Shift_R); empty when none.
QList<unsigned long> keysymsOfVirtualKey(int virtualKey);

// The virtual key of a keysym as the first level of a key produces it; 0 when none.
int virtualKeyOfKeysym(unsigned long keysym);

// The keysym that types a character: Latin-1 keysyms for Latin-1, Unicode keysyms beyond, the editing
// keys for CR, LF, Tab, Backspace and Escape; 0 for other control characters.
unsigned long keysymOfCharacter(char32_t character);

} // namespace corvane
