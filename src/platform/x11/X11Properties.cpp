#include "platform/x11/X11Properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cstring>

namespace corvane {

bool readWindowProperty(Display* display,
                        unsigned long window,
                        const char* name,
                        unsigned long type,
                        QByteArray& bytes,
                        unsigned long maxItems)
{
    const Atom property = XInternAtom(display, name, True);
    if (property == None) {
        return false;
    }
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display,
                                          window,
                                          property,
                                          0,
                                          static_cast<long>(maxItems),
                                          False,
                                          type,
                                          &actualType,
                                          &actualFormat,
                                          &count,
                                          &remaining,
                                          &data);
    if (status != Success || data == nullptr || actualType == None) {
        if (data) {
            XFree(data);
        }
        return false;
    }
    const int itemSize = actualFormat == 32 ? static_cast<int>(sizeof(long)) : actualFormat / 8;
    bytes = QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(count) * itemSize);
    XFree(data);
    return true;
}

qint64 windowProcessId(Display* display, unsigned long window)
{
    QByteArray bytes;
    if (!readWindowProperty(display, window, "_NET_WM_PID", XA_CARDINAL, bytes, 1)
        || bytes.size() < static_cast<int>(sizeof(long))) {
        return 0;
    }
    long pid = 0;
    std::memcpy(&pid, bytes.constData(), sizeof pid);
    return static_cast<qint64>(pid);
}

} // namespace corvane
