/*
 * Logs activation and termination requests whatever their outcome; only a known window can be
 * activated, and only activation changes the foreground.
 */
#include "platform/fake/FakeWindows.h"

namespace corvane {

bool FakeWindows::bringToFront(WindowId window)
{
    m_broughtToFront.append(window);
    if (m_refusesActivation || !m_titles.contains(window)) {
        return false;
    }
    m_foreground = window;
    return true;
}

bool FakeWindows::terminateProgramOf(WindowId window)
{
    m_terminated.append(window);
    // Nothing is removed: the window keeps its title after a terminate.
    return m_titles.contains(window) && !m_ownWindows.contains(window);
}

void FakeWindows::addWindow(WindowId window, const QString& title, bool own)
{
    m_titles.insert(window, title);
    if (own) {
        m_ownWindows.append(window);
    }
}

} // namespace corvane
