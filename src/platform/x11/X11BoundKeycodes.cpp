/*
 * Each keyboard connection keeps a root window property that lists the keycodes it bound for
 * typing, and a start clears the bindings noted by processes that are no longer alive. record
 * writes or deletes a note named by newNoteName. unbindLeftovers lists the root properties and
 * picks the notes whose process is gone. It resets the keycodes that still map to the noted keysym
 * and deletes those notes.
 */
#include "platform/x11/X11BoundKeycodes.h"

#include "platform/x11/X11Properties.h"

#include <QByteArray>
#include <QCoreApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace corvane::X11BoundKeycodes {

namespace {

constexpr QByteArrayView NotePrefix = "_CORVANE_BOUND_KEYCODES_";

// A note's name is the prefix, the process id, "_" and a number within the process.
bool isNoteOfEndedProcess(const QByteArray& name)
{
    if (!name.startsWith(NotePrefix)) {
        return false;
    }
    const QByteArray rest = name.mid(NotePrefix.size());
    bool valid = false;
    const qint64 processId = rest.left(rest.indexOf('_')).toLongLong(&valid);
    // Signal 0 only probes. ESRCH means no such process, so a process that exists but cannot be
    // signalled keeps its note, and so does a name whose part before '_' is not a number.
    return valid && processId > 0 && ::kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH;
}

void unbindNoted(Display* display, const char* note, int keysymsPerKeycode)
{
    QByteArray bytes;
    if (!readWindowProperty(display, DefaultRootWindow(display), note, XA_CARDINAL, bytes)) {
        return;
    }
    // Pairs of keycode and keysym, as native longs.
    std::vector<long> items(static_cast<std::size_t>(bytes.size()) / sizeof(long));
    std::memcpy(items.data(), bytes.constData(), items.size() * sizeof(long));
    std::vector<KeySym> none(static_cast<std::size_t>(keysymsPerKeycode), NoSymbol);
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        const auto keycode = static_cast<KeyCode>(items[i]);
        int perKeycode = 0;
        KeySym* keysyms = XGetKeyboardMapping(display, keycode, 1, &perKeycode);
        // Another program may have rebound the keycode since it was noted, so only a keycode whose
        // first keysym is still the noted one is reset, to NoSymbol in every column.
        const bool stillOurs = keysyms != nullptr && perKeycode > 0 && keysyms[0] == static_cast<KeySym>(items[i + 1]);
        if (keysyms != nullptr) {
            XFree(keysyms);
        }
        if (stillOurs) {
            XChangeKeyboardMapping(display, keycode, keysymsPerKeycode, none.data(), 1);
        }
    }
}

} // namespace

QByteArray newNoteName()
{
    static std::atomic<int> made {0};
    return NotePrefix.toByteArray() + QByteArray::number(QCoreApplication::applicationPid()) + '_'
        + QByteArray::number(++made);
}

void record(Display* display, const QByteArray& noteName, const QHash<unsigned long, unsigned int>& bound)
{
    const Atom note = XInternAtom(display, noteName.constData(), False);
    if (bound.isEmpty()) {
        XDeleteProperty(display, DefaultRootWindow(display), note);
        return;
    }
    std::vector<long> items;
    for (auto it = bound.cbegin(); it != bound.cend(); ++it) {
        // Keycode first, then keysym, the order in which unbindNoted reads the pairs back.
        items.push_back(static_cast<long>(it.value()));
        items.push_back(static_cast<long>(it.key()));
    }
    // With format 32, Xlib takes the data as an array of longs whatever their size, which is why
    // items holds long.
    XChangeProperty(display,
                    DefaultRootWindow(display),
                    note,
                    XA_CARDINAL,
                    32,
                    PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items.data()),
                    static_cast<int>(items.size()));
}

void unbindLeftovers(Display* display, int keysymsPerKeycode)
{
    int count = 0;
    Atom* properties = XListProperties(display, DefaultRootWindow(display), &count);
    if (properties == nullptr) {
        return;
    }
    std::vector<char*> names(static_cast<std::size_t>(count), nullptr);
    if (count > 0 && XGetAtomNames(display, properties, count, names.data())) {
        for (int i = 0; i < count; ++i) {
            if (isNoteOfEndedProcess(names[static_cast<std::size_t>(i)])) {
                unbindNoted(display, names[static_cast<std::size_t>(i)], keysymsPerKeycode);
                XDeleteProperty(display, DefaultRootWindow(display), properties[i]);
            }
        }
    }
    for (char* name : names) {
        if (name != nullptr) {
            XFree(name);
        }
    }
    XFree(properties);
    // Pushes the mapping changes and deletions to the server before the caller goes on.
    XSync(display, False);
}

} // namespace corvane::X11BoundKeycodes
