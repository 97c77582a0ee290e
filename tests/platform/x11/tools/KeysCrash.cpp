// Types one character that needs a spare keycode and dies at once, as a crash mid-typing would: nothing
// unbinds the keycode.
#include "platform/x11/X11Keyboard.h"

#include <QCoreApplication>

#include <csignal>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    corvane::X11Keyboard keyboard;
    keyboard.typeCharacter(U'\u4E2D');
    std::raise(SIGKILL);
    return 0;
}
