#pragma once

#include <QList>
#include <QString>

typedef struct _XDisplay Display;

namespace corvane::test {

// The keyboard of the test display, set and read from a connection of the test's own, the way the user's
// settings and other programs set and read it.

// The keycode the server's mapping gives a keysym now; 0 when none.
unsigned int keycodeOf(unsigned long keysym);
// The keyboard group locked now (0 is the first layout).
int lockedGroup();
// Presses and releases the keys that carry these keysyms in the first layout, as the user's fingers do
// whatever layout is in force.
void pressKeysOfFirstLayout(const QList<unsigned long>& keysyms);

// The layouts and the locked group of the keyboard for a while; one US layout again afterwards.
class KeyboardLayouts
{
public:
    KeyboardLayouts(const QString& layouts, int lockedGroup);
    ~KeyboardLayouts();
    KeyboardLayouts(const KeyboardLayouts&) = delete;
    KeyboardLayouts& operator=(const KeyboardLayouts&) = delete;
};

// For a while no key sets a modifier for Alt, as on some hand-made keymaps.
class ModifiersWithoutAlt
{
public:
    ModifiersWithoutAlt();
    ~ModifiersWithoutAlt();
    ModifiersWithoutAlt(const ModifiersWithoutAlt&) = delete;
    ModifiersWithoutAlt& operator=(const ModifiersWithoutAlt&) = delete;

private:
    Display* m_display;
    void* m_saved; // the modifier map as it was
};

} // namespace corvane::test
