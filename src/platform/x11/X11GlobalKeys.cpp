#include "platform/x11/X11GlobalKeys.h"

#include "platform/x11/X11KeySymbols.h"
#include "platform/x11/X11Keyboard.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>
#include <array>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

namespace corvane {

namespace {

xcb_connection_t* applicationConnection()
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

} // namespace

// Every key event of the server, seen through RECORD: a control connection that owns the context and
// answers keymap questions, and a data connection that carries the recorded events.
class X11GlobalKeys::Observer
{
public:
    explicit Observer(std::function<void(const GlobalKeyEvent&)> handler)
        : m_handler(std::move(handler))
        , m_control(XOpenDisplay(nullptr))
        , m_data(XOpenDisplay(nullptr))
    {
        int major = 0;
        int minor = 0;
        if (m_control == nullptr || m_data == nullptr || !XRecordQueryVersion(m_control, &major, &minor)) {
            return;
        }
        XRecordRange* range = XRecordAllocRange();
        if (range == nullptr) {
            return;
        }
        range->device_events.first = KeyPress;
        range->device_events.last = KeyRelease;
        XRecordClientSpec clients = XRecordAllClients;
        m_context = XRecordCreateContext(m_control, 0, &clients, 1, &range, 1);
        XFree(range);
        XSync(m_control, False);
        if (m_context == 0
            || !XRecordEnableContextAsync(m_data, m_context, &Observer::intercept, reinterpret_cast<XPointer>(this))) {
            return;
        }
        m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(m_data), QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { XRecordProcessReplies(m_data); });
        m_running = true;
    }

    ~Observer()
    {
        m_notifier.reset();
        if (m_context != 0) {
            XRecordDisableContext(m_control, m_context);
            XSync(m_control, False);
            XRecordFreeContext(m_control, m_context);
        }
        for (Display* display : {m_data, m_control}) {
            if (display != nullptr) {
                XCloseDisplay(display);
            }
        }
    }

    bool isRunning() const { return m_running; }

    void setPaused(bool paused)
    {
        if (!paused && m_running) {
            // What arrived meanwhile is the program's own typing.
            XRecordProcessReplies(m_data);
        }
        m_paused = paused;
    }

private:
    static void intercept(XPointer closure, XRecordInterceptData* data)
    {
        auto* self = reinterpret_cast<Observer*>(closure);
        if (data->category == XRecordFromServer && data->data_len * 4 >= 2) {
            self->keyEvent(data->data[0] & 0x7F, data->data[1]);
        }
        XRecordFreeData(data);
    }

    void keyEvent(int type, unsigned int keycode)
    {
        const bool pressed = type == KeyPress;
        // Keys are read in the keyboard group in force: a second layout gives the same keys other meanings.
        XkbStateRec state {};
        XkbGetState(m_control, XkbUseCoreKbd, &state);
        const KeySym base = keysymOf(keycode, XkbBuildCoreState(0, state.group));
        // Modifiers are followed even in our own typing: ours come in pairs, the user's must not be lost.
        int modifier = 0;
        if (base == XK_Shift_L || base == XK_Shift_R) {
            modifier = KeyModifier::Shift;
        } else if (base == XK_Control_L || base == XK_Control_R) {
            modifier = KeyModifier::Control;
        } else if (base == XK_Alt_L || base == XK_Alt_R || base == XK_Meta_L || base == XK_Meta_R) {
            modifier = KeyModifier::Alt;
        }
        if (modifier != 0) {
            const std::size_t index = modifier == KeyModifier::Shift ? 0 : modifier == KeyModifier::Control ? 1 : 2;
            m_modifierKeys[index] += pressed ? 1 : -1;
            m_modifierKeys[index] = std::max(0, m_modifierKeys[index]);
        }
        if (m_paused) {
            return;
        }
        GlobalKeyEvent event;
        event.virtualKey = virtualKeyOfKeysym(base);
        event.scanCode = static_cast<int>(keycode);
        event.pressed = pressed;
        event.modifiers = (m_modifierKeys[0] > 0 ? KeyModifier::Shift : 0)
            | (m_modifierKeys[1] > 0 ? KeyModifier::Control : 0) | (m_modifierKeys[2] > 0 ? KeyModifier::Alt : 0);
        event.character = characterOf(keysymOf(
            keycode,
            XkbBuildCoreState(state.locked_mods | ((event.modifiers & KeyModifier::Shift) != 0 ? ShiftMask : 0),
                              state.group)));
        // A key with Ctrl held is a command, not text.
        if ((event.modifiers & KeyModifier::Control) != 0) {
            event.character = 0;
        }
        m_handler(event);
    }

    // The keysym of a key under a core state: modifiers and group.
    KeySym keysymOf(unsigned int keycode, unsigned int state)
    {
        unsigned int consumed = 0;
        KeySym keysym = NoSymbol;
        XkbLookupKeySym(m_control, static_cast<KeyCode>(keycode), state, &consumed, &keysym);
        return keysym;
    }

    static char32_t characterOf(KeySym keysym)
    {
        const std::uint32_t character = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym));
        return character >= 0x20 && character != 0x7F ? character : 0;
    }

    std::function<void(const GlobalKeyEvent&)> m_handler;
    Display* m_control;
    Display* m_data;
    XRecordContext m_context = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::array<int, 3> m_modifierKeys {};
    bool m_running = false;
    bool m_paused = false;
};

X11GlobalKeys::X11GlobalKeys()
    : m_lookup(XOpenDisplay(nullptr))
    , m_connection(applicationConnection())
{
    if (m_lookup != nullptr) {
        m_root = static_cast<unsigned int>(DefaultRootWindow(m_lookup));
        m_altMask = XkbKeysymToModifiers(m_lookup, XK_Alt_L);
        m_numLockMask = XkbKeysymToModifiers(m_lookup, XK_Num_Lock);
    }
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

X11GlobalKeys::~X11GlobalKeys()
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    stopObserving();
    ungrabAll();
    if (m_lookup != nullptr) {
        XCloseDisplay(m_lookup);
    }
}

unsigned int X11GlobalKeys::modifierMask(int modifiers) const
{
    return ((modifiers & KeyModifier::Control) != 0 ? ControlMask : 0U)
        | ((modifiers & KeyModifier::Alt) != 0 ? m_altMask : 0U)
        | ((modifiers & KeyModifier::Shift) != 0 ? ShiftMask : 0U);
}

bool X11GlobalKeys::grab(int virtualKey, int modifiers)
{
    auto* connection = static_cast<xcb_connection_t*>(m_connection);
    if (connection == nullptr || m_lookup == nullptr) {
        return false;
    }
    // With no modifier bound to Alt, an Alt grab would take the bare key from every program.
    if ((modifiers & KeyModifier::Alt) != 0 && m_altMask == 0) {
        return false;
    }
    for (const Grab& existing : std::as_const(m_grabs)) {
        if (existing.virtualKey == virtualKey && existing.modifiers == modifiers) {
            return true;
        }
    }
    Grab grab {virtualKey, modifiers, {}};
    for (unsigned long keysym : keysymsOfVirtualKey(virtualKey)) {
        const KeyCode code = XKeysymToKeycode(m_lookup, keysym);
        if (code != 0 && !grab.keycodes.contains(code)) {
            grab.keycodes.append(code);
        }
    }
    const unsigned int mask = modifierMask(modifiers);
    bool grabbed = !grab.keycodes.isEmpty();
    for (unsigned int keycode : std::as_const(grab.keycodes)) {
        for (unsigned int locks : {0U, static_cast<unsigned int>(LockMask), m_numLockMask, LockMask | m_numLockMask}) {
            const xcb_void_cookie_t cookie = xcb_grab_key_checked(connection,
                                                                  1,
                                                                  m_root,
                                                                  static_cast<std::uint16_t>(mask | locks),
                                                                  static_cast<xcb_keycode_t>(keycode),
                                                                  XCB_GRAB_MODE_ASYNC,
                                                                  XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
                // Another program holds the combination.
                free(error);
                grabbed = grabbed && locks != 0;
            }
        }
    }
    if (!grabbed) {
        ungrabKeys(grab);
        return false;
    }
    m_grabs.append(grab);
    return true;
}

void X11GlobalKeys::ungrabKeys(const Grab& grab)
{
    auto* connection = static_cast<xcb_connection_t*>(m_connection);
    if (connection == nullptr) {
        return;
    }
    const unsigned int mask = modifierMask(grab.modifiers);
    for (unsigned int keycode : grab.keycodes) {
        for (unsigned int locks : {0U, static_cast<unsigned int>(LockMask), m_numLockMask, LockMask | m_numLockMask}) {
            xcb_ungrab_key(connection,
                           static_cast<xcb_keycode_t>(keycode),
                           m_root,
                           static_cast<std::uint16_t>(mask | locks));
        }
    }
    xcb_flush(connection);
}

void X11GlobalKeys::ungrab(int virtualKey, int modifiers)
{
    for (qsizetype i = 0; i < m_grabs.size(); ++i) {
        if (m_grabs[i].virtualKey == virtualKey && m_grabs[i].modifiers == modifiers) {
            ungrabKeys(m_grabs.takeAt(i));
            return;
        }
    }
}

void X11GlobalKeys::ungrabAll()
{
    for (const Grab& grab : std::as_const(m_grabs)) {
        ungrabKeys(grab);
    }
    m_grabs.clear();
}

void X11GlobalKeys::setGrabHandler(std::function<void(const GlobalKeyEvent&)> handler)
{
    m_grabHandler = std::move(handler);
}

bool X11GlobalKeys::startObserving(std::function<void(const GlobalKeyEvent&)> handler)
{
    stopObserving();
    auto observer = std::make_unique<Observer>(std::move(handler));
    if (!observer->isRunning()) {
        return false;
    }
    m_observer = std::move(observer);
    return true;
}

void X11GlobalKeys::stopObserving()
{
    m_observer.reset();
}

void X11GlobalKeys::ignoreKeysOf(X11Keyboard& keyboard)
{
    keyboard.setSendingListener([this](bool sending) {
        if (m_observer) {
            m_observer->setPaused(sending);
        }
    });
}

bool X11GlobalKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || m_grabs.isEmpty()) {
        return false;
    }
    const auto* generic = static_cast<const xcb_generic_event_t*>(message);
    const int type = generic->response_type & ~0x80;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) {
        return false;
    }
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (key->event != m_root) {
        return false;
    }
    const bool pressed = type == XCB_KEY_PRESS;
    const unsigned int held = key->state & (ControlMask | ShiftMask | m_altMask);
    for (const Grab& grab : std::as_const(m_grabs)) {
        // The release of a grabbed key comes to us whatever modifiers were let go before it.
        const bool matches = pressed ? modifierMask(grab.modifiers) == held
                                     : m_pressedGrabs.value(key->detail, -1) == grab.virtualKey * 8 + grab.modifiers;
        if (grab.keycodes.contains(key->detail) && matches) {
            if (pressed) {
                m_pressedGrabs.insert(key->detail, grab.virtualKey * 8 + grab.modifiers);
            } else {
                m_pressedGrabs.remove(key->detail);
            }
            if (m_grabHandler) {
                m_grabHandler({grab.virtualKey, key->detail, pressed, grab.modifiers, 0});
            }
            return true;
        }
    }
    return false;
}

} // namespace corvane
