#include "KeyboardState.h"

#include <QProcess>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace corvane::test {

namespace {

class Connection
{
public:
    Connection()
        : m_display(XOpenDisplay(nullptr))
    { }
    ~Connection() { XCloseDisplay(m_display); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Display* display() const { return m_display; }

private:
    Display* m_display;
};

void setLayouts(const QString& layouts)
{
    QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layouts});
}

void lockGroup(int group)
{
    Connection connection;
    XkbLockGroup(connection.display(), XkbUseCoreKbd, static_cast<unsigned int>(group));
    XSync(connection.display(), False);
}

} // namespace

unsigned int keycodeOf(unsigned long keysym)
{
    return XKeysymToKeycode(Connection().display(), keysym);
}

int lockedGroup()
{
    Connection connection;
    XkbStateRec state {};
    XkbGetState(connection.display(), XkbUseCoreKbd, &state);
    return state.locked_group;
}

void pressKeysOfFirstLayout(const QList<unsigned long>& keysyms)
{
    Connection user;
    for (const unsigned long keysym : keysyms) {
        // The core lookup goes column by column, so the first layout's key comes first.
        const KeyCode keycode = XKeysymToKeycode(user.display(), keysym);
        XTestFakeKeyEvent(user.display(), keycode, True, CurrentTime);
        XTestFakeKeyEvent(user.display(), keycode, False, CurrentTime);
    }
    XSync(user.display(), False);
}

KeyboardLayouts::KeyboardLayouts(const QString& layouts, int lockedGroup)
{
    setLayouts(layouts);
    lockGroup(lockedGroup);
}

KeyboardLayouts::~KeyboardLayouts()
{
    lockGroup(0);
    setLayouts(QStringLiteral("us"));
}

ModifiersWithoutAlt::ModifiersWithoutAlt()
    : m_display(XOpenDisplay(nullptr))
    , m_saved(XGetModifierMapping(m_display))
{
    XModifierKeymap* map = XGetModifierMapping(m_display);
    for (int k = 0; k < map->max_keypermod; ++k) {
        map->modifiermap[Mod1MapIndex * map->max_keypermod + k] = 0;
    }
    XSetModifierMapping(m_display, map);
    XFreeModifiermap(map);
    XSync(m_display, False);
}

ModifiersWithoutAlt::~ModifiersWithoutAlt()
{
    auto* saved = static_cast<XModifierKeymap*>(m_saved);
    XSetModifierMapping(m_display, saved);
    XFreeModifiermap(saved);
    XCloseDisplay(m_display);
}

} // namespace corvane::test
