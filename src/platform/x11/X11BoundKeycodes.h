#pragma once

#include <QByteArray>
#include <QHash>

typedef struct _XDisplay Display;

namespace corvane {

// A note on the root window of the spare keycodes one process holds bound to keysyms for typing. The
// keyboard mapping belongs to the X server and outlives the process, so a start unbinds what a process
// that ended without unbinding (a crash, a kill) left behind.
namespace X11BoundKeycodes {

// A name for the note of one keyboard connection of this process, different at every call.
QByteArray newNoteName();

// Notes the keycodes a keyboard connection holds bound now (keysym -> keycode); none removes the note.
void record(Display* display, const QByteArray& noteName, const QHash<unsigned long, unsigned int>& bound);

// Unbinds the keycodes noted by processes that have ended, where a keycode still holds the noted keysym,
// and removes their notes.
void unbindLeftovers(Display* display, int keysymsPerKeycode);

} // namespace X11BoundKeycodes

} // namespace corvane
