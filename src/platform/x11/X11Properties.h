#pragma once

#include <QByteArray>

typedef struct _XDisplay Display;

namespace corvane {

// Reads a property of a window (items of 32-bit format come back as native longs); false when absent.
// window and type are an X11 Window and Atom.
bool readWindowProperty(Display* display,
                        unsigned long window,
                        const char* name,
                        unsigned long type,
                        QByteArray& bytes,
                        unsigned long maxItems = 1024);

// The process that owns a window, from _NET_WM_PID; 0 when the window does not say.
qint64 windowProcessId(Display* display, unsigned long window);

} // namespace corvane
