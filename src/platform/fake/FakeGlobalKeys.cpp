/*
 * Stands in for global key grabs: inject sends a grabbed combination to the grab handler, on press
 * only, and every other event to the observer.
 */
#include "platform/fake/FakeGlobalKeys.h"

namespace corvane {

bool FakeGlobalKeys::grab(int virtualKey, int modifiers)
{
    if (!m_grabs.contains({virtualKey, modifiers})) {
        m_grabs.append({virtualKey, modifiers});
    }
    return true;
}

bool FakeGlobalKeys::startObserving(std::function<void(const GlobalKeyEvent&)> handler)
{
    m_observer = std::move(handler);
    return true;
}

bool FakeGlobalKeys::inject(const GlobalKeyEvent& event)
{
    // A grabbed combination stops here, so the observer never sees it, not even its release.
    if (m_grabs.contains({event.virtualKey, event.modifiers})) {
        if (m_grabHandler && event.pressed) {
            m_grabHandler(event);
        }
        return true;
    }
    if (m_observer) {
        m_observer(event);
    }
    return false;
}

} // namespace corvane
