/*
 * Watches CLIPBOARD ownership through XFixes on a separate xcb connection and thread, and reads
 * each new owner's content. Every owner change becomes a Copy in a queue. Each of its Requests
 * borrows a pooled property on a private window, sends ConvertSelection, and moves from Sent,
 * possibly through Incremental, to Done as SelectionNotify and PropertyNotify events arrive,
 * bounded by stall and transfer deadlines and by per-format and per-clip byte limits. When TARGETS
 * arrives, early requests the owner does not list are dropped, and the chooser's further targets
 * are asked. Copies are handed to the delivery callback strictly in order, each only once all of
 * its requests are done.
 */
#include "platform/x11/X11SelectionReader.h"

#include <QHash>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace corvane {

namespace {

// Properties that receive the replies; one per request in flight, each on a window of its own, made when the
// property is first used. Some owners (xclip among them) take the deletion of any property on the requestor
// window as the go-ahead for the next piece of an incremental transfer: reading one reply would make them
// skip the start of another.
constexpr int PropertyPool = 512;
// A list of targets longer than this is read no further.
constexpr std::uint32_t MaxTargets = 1024;

// A steady clock keeps deadlines unaffected by wall-clock changes.
std::int64_t nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Owns one reply that xcb allocated with malloc and frees it at scope end; a null reply is allowed
// and tested through operator bool.
template <typename Reply>
struct Freed
{
    Reply* reply;
    ~Freed() { std::free(reply); }
    Reply* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

} // namespace

// connect runs on the thread that calls start, before the reader thread exists; run and everything
// it calls then run on the reader thread. Only m_stop, the wake pipe and m_ownWindow are touched
// from other threads.
class X11SelectionReader::Loop
{
public:
    Loop(QByteArray displayName,
         ClipboardLimits limits,
         QStringList firstTargets,
         TargetChooser chooser,
         Delivery deliver,
         std::atomic<std::uint32_t>& ownWindow)
        : m_displayName(std::move(displayName))
        , m_limits(limits)
        , m_firstTargets(std::move(firstTargets))
        , m_chooser(std::move(chooser))
        , m_deliver(std::move(deliver))
        , m_ownWindow(ownWindow)
    { }

    ~Loop()
    {
        // xcb_connect returns a connection object even when it fails, so it is released whenever
        // one was made.
        if (m_connection != nullptr) {
            xcb_disconnect(m_connection);
        }
        for (int fd : m_wake) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    bool connect();
    void run();
    // The byte wakes a poll blocked in run; m_stop is read after poll returns, so the loop then
    // exits.
    void requestStop()
    {
        m_stop = true;
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(m_wake[1], &byte, 1);
    }

private:
    // Sent means the conversion was asked and its SelectionNotify is awaited; Incremental means
    // the owner announced INCR and pieces arrive as new property values; Done means finished,
    // delivered or not.
    enum class State { Sent, Incremental, Done };

    // stallDeadline restarts with each piece received, while transferDeadline is fixed when the
    // request is sent and bounds the whole transfer.
    struct Request
    {
        xcb_atom_t target = XCB_NONE;
        QString name;
        xcb_atom_t property = XCB_NONE;
        State state = State::Sent;
        QByteArray bytes;
        std::int64_t stallDeadline = 0;
        std::int64_t transferDeadline = 0;
        bool delivered = false;
        // Asked for before the owner's list was known, and not on it.
        bool unwanted = false;
    };

    struct Copy
    {
        SelectionRead read;
        xcb_window_t owner = XCB_NONE;
        xcb_timestamp_t time = XCB_CURRENT_TIME;
        // More formats are asked for while the answer listing them is being handled: a deque keeps that
        // request, and every other one held by reference, where it is.
        std::deque<Request> requests;
        // Bytes currently held across all of this copy's requests, checked against the clip limit
        // as each piece is read.
        qsizetype totalBytes = 0;
        // True for an empty request list too, so a change to our own window or to no owner is
        // delivered at once with no data.
        bool isDone() const
        {
            for (const Request& request : requests) {
                if (request.state != State::Done) {
                    return false;
                }
            }
            return true;
        }
    };

    xcb_atom_t intern(const QString& name);
    QString atomName(xcb_atom_t atom);
    void resolveNames(const std::vector<xcb_atom_t>& atoms);
    void onOwnerChange(const xcb_xfixes_selection_notify_event_t& event);
    void ask(Copy& copy, xcb_atom_t target, const QString& name);
    void onSelectionNotify(const xcb_selection_notify_event_t& event);
    void onPropertyNotify(const xcb_property_notify_event_t& event);
    bool find(xcb_atom_t property, State state, Copy*& copy, Request*& request);
    void readProperty(Copy& copy, Request& request);
    void takeTargets(Copy& copy, const QByteArray& bytes);
    void finish(Request& request, bool delivered);
    void leaveOut(Copy& copy, Request& request);
    void expire();
    void deliverFinished();
    int nextTimeout() const;
    void handleEvents();
    xcb_window_t makeWindow();
    xcb_window_t windowOf(xcb_atom_t property);
    void deleteProperty(xcb_atom_t property);

    QByteArray m_displayName;
    ClipboardLimits m_limits;
    QStringList m_firstTargets;
    TargetChooser m_chooser;
    Delivery m_deliver;
    std::atomic<std::uint32_t>& m_ownWindow;
    std::atomic<bool> m_stop {false};
    int m_wake[2] = {-1, -1};

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    // Where the owner changes are announced.
    xcb_window_t m_window = XCB_NONE;
    QHash<xcb_atom_t, xcb_window_t> m_windows;
    xcb_atom_t m_clipboard = XCB_NONE;
    xcb_atom_t m_targetsAtom = XCB_NONE;
    xcb_atom_t m_incrAtom = XCB_NONE;
    std::uint8_t m_xfixesEvent = 0;
    std::deque<xcb_atom_t> m_freeProperties;
    QHash<xcb_atom_t, QString> m_names;
    QHash<QString, xcb_atom_t> m_atoms;
    std::deque<Copy> m_copies;
    std::uint64_t m_generation = 0;
};

// A failed lookup returns XCB_NONE without caching it, so the same name is asked again next time.
xcb_atom_t X11SelectionReader::Loop::intern(const QString& name)
{
    if (const auto it = m_atoms.constFind(name); it != m_atoms.constEnd()) {
        return *it;
    }
    const QByteArray bytes = name.toUtf8();
    Freed<xcb_intern_atom_reply_t> reply {xcb_intern_atom_reply(
        m_connection,
        xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(bytes.size()), bytes.constData()),
        nullptr)};
    if (!reply) {
        return XCB_NONE;
    }
    m_atoms.insert(name, reply->atom);
    m_names.insert(reply->atom, name);
    return reply->atom;
}

QString X11SelectionReader::Loop::atomName(xcb_atom_t atom)
{
    return m_names.value(atom);
}

// Atoms whose name could not be fetched stay unnamed; atomName then returns an empty string, which
// takeTargets drops.
void X11SelectionReader::Loop::resolveNames(const std::vector<xcb_atom_t>& atoms)
{
    // All questions first, then the answers: one round trip to the server for the whole list.
    std::vector<std::pair<xcb_atom_t, xcb_get_atom_name_cookie_t>> cookies;
    for (xcb_atom_t atom : atoms) {
        if (atom != XCB_NONE && !m_names.contains(atom)) {
            cookies.emplace_back(atom, xcb_get_atom_name(m_connection, atom));
        }
    }
    for (const auto& [atom, cookie] : cookies) {
        Freed<xcb_get_atom_name_reply_t> reply {xcb_get_atom_name_reply(m_connection, cookie, nullptr)};
        if (reply) {
            const QString name
                = QString::fromUtf8(xcb_get_atom_name_name(reply.reply), xcb_get_atom_name_name_length(reply.reply));
            m_names.insert(atom, name);
            m_atoms.insert(name, atom);
        }
    }
}

// Any failure returns false; whatever was already made is released by the destructor. XFixes must
// have its version negotiated before its requests are used.
bool X11SelectionReader::Loop::connect()
{
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    int screenNumber = 0;
    m_connection = xcb_connect(m_displayName.isEmpty() ? nullptr : m_displayName.constData(), &screenNumber);
    if (xcb_connection_has_error(m_connection)) {
        return false;
    }
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(m_connection, &xcb_xfixes_id);
    if (xfixes == nullptr || !xfixes->present) {
        return false;
    }
    m_xfixesEvent = xfixes->first_event;
    Freed<xcb_xfixes_query_version_reply_t> version {
        xcb_xfixes_query_version_reply(m_connection, xcb_xfixes_query_version(m_connection, 5, 0), nullptr)};
    if (!version) {
        return false;
    }

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // xcb_connect reported which screen the display name selects; the iterator is walked to it to
    // find its root.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return false;
    }
    m_root = screens.data->root;
    m_window = makeWindow();

    // The property names are asked for together: one round trip for all of them.
    std::vector<xcb_intern_atom_cookie_t> cookies;
    // Atoms whose reply fails are simply left out of the pool, which can therefore hold fewer than
    // PropertyPool.
    for (int i = 0; i < PropertyPool; ++i) {
        const QByteArray name = "CORVANE_SELECTION_" + QByteArray::number(i);
        cookies.push_back(xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(name.size()), name.constData()));
    }
    for (xcb_intern_atom_cookie_t cookie : cookies) {
        Freed<xcb_intern_atom_reply_t> reply {xcb_intern_atom_reply(m_connection, cookie, nullptr)};
        if (reply) {
            m_freeProperties.push_back(reply->atom);
        }
    }
    m_clipboard = intern(QStringLiteral("CLIPBOARD"));
    m_targetsAtom = intern(QStringLiteral("TARGETS"));
    m_incrAtom = intern(QStringLiteral("INCR"));
    for (const QString& target : m_firstTargets) {
        intern(target);
    }
    // Without a property to borrow or the CLIPBOARD atom, nothing could ever be read.
    if (m_freeProperties.empty() || m_clipboard == XCB_NONE) {
        return false;
    }
    xcb_xfixes_select_selection_input(m_connection,
                                      m_window,
                                      m_clipboard,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
                                          | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
                                          | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // The content already there is read too, so that it can be pasted from, but it is no new copy.
    Freed<xcb_get_selection_owner_reply_t> owner {
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_clipboard), nullptr)};
    if (owner && owner->owner != XCB_NONE) {
        xcb_xfixes_selection_notify_event_t present {};
        present.owner = owner->owner;
        present.selection_timestamp = XCB_CURRENT_TIME;
        onOwnerChange(present);
        // onOwnerChange has just pushed the copy for this made-up event, so back() is that copy.
        m_copies.back().read.atStart = true;
    }
    xcb_flush(m_connection);
    return true;
}

// An input-only 1×1 window, never mapped, that reports property changes; those PropertyNotify
// events are how INCR pieces are noticed.
xcb_window_t X11SelectionReader::Loop::makeWindow()
{
    const xcb_window_t window = xcb_generate_id(m_connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection,
                      XCB_COPY_FROM_PARENT,
                      window,
                      m_root,
                      0,
                      0,
                      1,
                      1,
                      0,
                      XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK,
                      &events);
    return window;
}

// Made lazily, one per property; a property always maps back to the same window, which the event
// handlers compare against event windows.
xcb_window_t X11SelectionReader::Loop::windowOf(xcb_atom_t property)
{
    if (const auto it = m_windows.constFind(property); it != m_windows.constEnd()) {
        return *it;
    }
    const xcb_window_t window = makeWindow();
    m_windows.insert(property, window);
    return window;
}

void X11SelectionReader::Loop::deleteProperty(xcb_atom_t property)
{
    xcb_delete_property(m_connection, windowOf(property), property);
}

// With no atom or no free property, nothing is asked and the target is simply missing from the
// read. The owner's selection timestamp is used, or CURRENT_TIME for the content found at start.
void X11SelectionReader::Loop::ask(Copy& copy, xcb_atom_t target, const QString& name)
{
    if (target == XCB_NONE || m_freeProperties.empty()) {
        return;
    }
    Request request;
    request.target = target;
    request.name = name;
    request.property = m_freeProperties.front();
    m_freeProperties.pop_front();
    const std::int64_t now = nowMs();
    request.stallDeadline = now + m_limits.stallMs;
    request.transferDeadline = now + m_limits.transferMs;
    xcb_convert_selection(m_connection, windowOf(request.property), m_clipboard, target, request.property, copy.time);
    copy.requests.push_back(std::move(request));
}

// Every change yields a Copy with a new generation, including a change to no owner, so clears are
// delivered too. Our own window is flagged rather than asked.
void X11SelectionReader::Loop::onOwnerChange(const xcb_xfixes_selection_notify_event_t& event)
{
    Copy copy;
    copy.owner = event.owner;
    copy.time = event.selection_timestamp;
    copy.read.generation = ++m_generation;
    copy.read.owner = event.owner;
    copy.read.timestamp = event.selection_timestamp;
    if (event.owner != XCB_NONE && event.owner == m_ownWindow.load()) {
        copy.read.ownerIsUs = true;
    } else if (event.owner != XCB_NONE) {
        ask(copy, m_targetsAtom, QStringLiteral("TARGETS"));
        for (const QString& target : m_firstTargets) {
            ask(copy, m_atoms.value(target, XCB_NONE), target);
        }
    }
    m_copies.push_back(std::move(copy));
    xcb_flush(m_connection);
}

// Returns the first match in queue order, oldest copy first.
bool X11SelectionReader::Loop::find(xcb_atom_t property, State state, Copy*& copy, Request*& request)
{
    for (Copy& candidate : m_copies) {
        for (Request& item : candidate.requests) {
            if (item.property == property && item.state == state) {
                copy = &candidate;
                request = &item;
                return true;
            }
        }
    }
    return false;
}

void X11SelectionReader::Loop::onSelectionNotify(const xcb_selection_notify_event_t& event)
{
    // Requests are sent only for CLIPBOARD, so a notify for any other selection has no request to
    // match.
    if (event.selection != m_clipboard) {
        return;
    }
    Copy* copy = nullptr;
    Request* request = nullptr;
    for (Copy& candidate : m_copies) {
        for (Request& item : candidate.requests) {
            // A refusal names no property; it is matched by its target.
            if (item.state == State::Sent && item.target == event.target && windowOf(item.property) == event.requestor
                && (event.property == XCB_NONE || item.property == event.property)) {
                copy = &candidate;
                request = &item;
                break;
            }
        }
        if (request != nullptr) {
            break;
        }
    }
    if (request == nullptr) {
        return;
    }
    if (event.property == XCB_NONE) {
        finish(*request, false);
        return;
    }
    if (request->unwanted) {
        // Some owners answer any target with their content: it is not read only to be thrown away.
        deleteProperty(request->property);
        finish(*request, false);
        return;
    }
    readProperty(*copy, *request);
}

// Only new values matter: deletions, including the ones our own reads cause, are ignored, and so
// are Sent requests, whose first value is read on SelectionNotify.
void X11SelectionReader::Loop::onPropertyNotify(const xcb_property_notify_event_t& event)
{
    if (event.state != XCB_PROPERTY_NEW_VALUE) {
        return;
    }
    Copy* copy = nullptr;
    Request* request = nullptr;
    if (find(event.atom, State::Incremental, copy, request) && windowOf(request->property) == event.window) {
        readProperty(*copy, *request);
    }
}

void X11SelectionReader::Loop::readProperty(Copy& copy, Request& request)
{
    // room is the smaller of what this format and the whole clip may still take, never below zero.
    // With formatBytes 1,000,000 and 999,000 already held, room is 1000 and 251 units (1004 bytes)
    // are asked; a longer property shows up as too long.
    const qsizetype formatRoom = m_limits.formatBytes - request.bytes.size();
    const qsizetype clipRoom = m_limits.clipBytes - copy.totalBytes;
    const qsizetype room = std::max<qsizetype>(0, std::min(formatRoom, clipRoom));
    // One 32-bit unit more than the room: a property that does not fit is seen to be too large without
    // being read.
    const auto units = static_cast<std::uint32_t>(std::min<qsizetype>(room / 4 + 1, 0x3FFFFFFF));
    // The delete flag of 1 removes the property as it is read, which is what the INCR handshake
    // depends on.
    Freed<xcb_get_property_reply_t> reply {xcb_get_property_reply(m_connection,
                                                                  xcb_get_property(m_connection,
                                                                                   1,
                                                                                   windowOf(request.property),
                                                                                   request.property,
                                                                                   XCB_GET_PROPERTY_TYPE_ANY,
                                                                                   0,
                                                                                   units),
                                                                  nullptr)};
    if (!reply) {
        finish(request, false);
        return;
    }
    const int length = xcb_get_property_value_length(reply.reply);
    if (reply->bytes_after > 0 || length > room) {
        leaveOut(copy, request);
        return;
    }
    // The INCR value is only an announcement and is not kept; the stall deadline restarts while
    // the transfer deadline keeps running.
    if (request.state == State::Sent && reply->type == m_incrAtom) {
        // Deleting the property (done by the read) asks the owner for the first piece.
        request.state = State::Incremental;
        request.stallDeadline = nowMs() + m_limits.stallMs;
        return;
    }
    const auto* value = static_cast<const char*>(xcb_get_property_value(reply.reply));
    request.bytes.append(value, length);
    copy.totalBytes += length;
    // A non-empty piece means more may follow; only a zero-length piece ends an incremental
    // transfer.
    if (request.state == State::Incremental && length > 0) {
        request.stallDeadline = nowMs() + m_limits.stallMs;
        return;
    }
    // The list is parsed as soon as it is complete, so follow-up requests go out before the other
    // answers arrive.
    if (request.target == m_targetsAtom) {
        takeTargets(copy, request.bytes);
    }
    finish(request, true);
}

// Up to MaxTargets atoms are taken, four bytes each in native order, and a trailing partial atom
// is ignored. Unnamed atoms and duplicates are dropped.
void X11SelectionReader::Loop::takeTargets(Copy& copy, const QByteArray& bytes)
{
    std::vector<xcb_atom_t> atoms;
    const auto count = std::min<std::uint32_t>(static_cast<std::uint32_t>(bytes.size() / 4), MaxTargets);
    atoms.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        xcb_atom_t atom = XCB_NONE;
        std::memcpy(&atom, bytes.constData() + i * 4, 4);
        atoms.push_back(atom);
    }
    resolveNames(atoms);
    copy.read.targetsAnswered = true;
    for (xcb_atom_t atom : atoms) {
        const QString name = atomName(atom);
        if (!name.isEmpty() && !copy.read.targets.contains(name)) {
            copy.read.targets.append(name);
        }
    }
    QStringList asked;
    // Early requests the owner does not list are marked unwanted. A Sent one is discarded when its
    // notify comes; an Incremental one is stopped here and its bytes given back; a Done one keeps
    // its data for toSnapshot to filter.
    for (Request& request : copy.requests) {
        asked.append(request.name);
        if (request.target != m_targetsAtom && !copy.read.targets.contains(request.name)
            && request.state != State::Done) {
            request.unwanted = true;
            if (request.state == State::Incremental) {
                copy.totalBytes -= request.bytes.size();
                request.bytes = QByteArray();
                deleteProperty(request.property);
                finish(request, false);
            }
        }
    }
    // asked holds every request name already made, so neither the chooser's list nor a repeat
    // within it asks a target twice.
    if (m_chooser) {
        for (const QString& target : m_chooser(copy.read.targets, asked)) {
            if (!asked.contains(target)) {
                ask(copy, m_atoms.value(target, XCB_NONE), target);
                asked.append(target);
            }
        }
    }
}

// The name goes into leftOut so the snapshot shows which format was dropped for size or time, and
// its bytes stop counting toward the clip.
void X11SelectionReader::Loop::leaveOut(Copy& copy, Request& request)
{
    copy.totalBytes -= request.bytes.size();
    request.bytes = QByteArray();
    copy.read.leftOut.append(request.name);
    deleteProperty(request.property);
    finish(request, false);
}

void X11SelectionReader::Loop::finish(Request& request, bool delivered)
{
    request.state = State::Done;
    request.delivered = delivered;
    // A property given up early may still receive a late answer; it goes to the back of the queue, so that
    // it is used again only after every other.
    m_freeProperties.push_back(request.property);
    // Once takeTargets has kept the names, the raw list is not needed, and deliverFinished never
    // hands it on.
    if (delivered && request.target == m_targetsAtom) {
        request.bytes = QByteArray();
    }
}

// Passing either deadline ends a request: an Incremental one counts as left out, while a Sent one
// is only not delivered.
void X11SelectionReader::Loop::expire()
{
    const std::int64_t now = nowMs();
    for (Copy& copy : m_copies) {
        for (Request& request : copy.requests) {
            if (request.state != State::Done && (now >= request.stallDeadline || now >= request.transferDeadline)) {
                if (request.state == State::Incremental) {
                    leaveOut(copy, request);
                } else {
                    deleteProperty(request.property);
                    finish(request, false);
                }
            }
        }
    }
}

// Copies go out in the order of their changes, so a finished copy waits behind an unfinished older
// one; the deadlines bound that wait.
void X11SelectionReader::Loop::deliverFinished()
{
    while (!m_copies.empty() && m_copies.front().isDone()) {
        Copy& copy = m_copies.front();
        for (Request& request : copy.requests) {
            // Delivered bytes are moved into the read in request order, which is the order
            // toSnapshot later walks.
            if (request.delivered && request.target != m_targetsAtom) {
                copy.read.data.append({request.name, std::move(request.bytes)});
            }
        }
        m_deliver(std::move(copy.read));
        m_copies.pop_front();
    }
}

// Gives milliseconds until the earliest deadline of any unfinished request, 0 once passed, and -1
// (poll waits until an event) when none is pending.
int X11SelectionReader::Loop::nextTimeout() const
{
    std::int64_t next = -1;
    for (const Copy& copy : m_copies) {
        for (const Request& request : copy.requests) {
            if (request.state != State::Done) {
                const std::int64_t due = std::min(request.stallDeadline, request.transferDeadline);
                next = next < 0 ? due : std::min(next, due);
            }
        }
    }
    if (next < 0) {
        return -1;
    }
    return static_cast<int>(std::max<std::int64_t>(0, next - nowMs()));
}

void X11SelectionReader::Loop::handleEvents()
{
    // Draining every queued event matters because events xcb has already read would not wake the
    // poll below.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // The top bit marks events sent by other clients; masking it treats them like server
        // events. XFixes numbers its events from its first_event base.
        const std::uint8_t type = event->response_type & 0x7F;
        if (type == m_xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY) {
            onOwnerChange(*reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(event));
        } else if (type == XCB_SELECTION_NOTIFY) {
            onSelectionNotify(*reinterpret_cast<xcb_selection_notify_event_t*>(event));
        } else if (type == XCB_PROPERTY_NOTIFY) {
            onPropertyNotify(*reinterpret_cast<xcb_property_notify_event_t*>(event));
        }
        std::free(event);
    }
}

// Each pass handles events, ends overdue requests, delivers finished copies, then flushes the
// requests those steps queued before waiting. A broken connection ends the thread.
void X11SelectionReader::Loop::run()
{
    pollfd fds[2] = {{xcb_get_file_descriptor(m_connection), POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    while (!m_stop) {
        handleEvents();
        expire();
        deliverFinished();
        xcb_flush(m_connection);
        if (xcb_connection_has_error(m_connection)) {
            return;
        }
        ::poll(fds, 2, nextTimeout());
    }
}

X11SelectionReader::X11SelectionReader(QByteArray displayName,
                                       ClipboardLimits limits,
                                       QStringList firstTargets,
                                       TargetChooser chooser,
                                       Delivery deliver)
    : m_loop(std::make_unique<Loop>(std::move(displayName),
                                    limits,
                                    std::move(firstTargets),
                                    std::move(chooser),
                                    std::move(deliver),
                                    m_ownWindow))
{ }

// Only a started reader has a thread; it is stopped and joined before m_loop, which it uses, is
// destroyed.
X11SelectionReader::~X11SelectionReader()
{
    if (m_thread.joinable()) {
        m_loop->requestStop();
        m_thread.join();
    }
}

// On failure no thread is made and run never runs. On success, the requests for the content
// already present are sent before the thread starts.
bool X11SelectionReader::start()
{
    if (!m_loop->connect()) {
        return false;
    }
    m_thread = std::thread([this] { m_loop->run(); });
    return true;
}

} // namespace corvane
