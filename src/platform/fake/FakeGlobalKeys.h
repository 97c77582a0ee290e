#pragma once

#include "platform/GlobalKeysPort.h"

#include <QList>
#include <QPair>

namespace corvane {

// Tests inject key events; grabbed combinations go to the grab handler, everything to the observer.
class FakeGlobalKeys : public GlobalKeysPort
{
public:
    bool grab(int virtualKey, int modifiers) override;
    void ungrab(int virtualKey, int modifiers) override { m_grabs.removeAll({virtualKey, modifiers}); }
    void ungrabAll() override { m_grabs.clear(); }
    void setGrabHandler(std::function<void(const GlobalKeyEvent&)> handler) override
    {
        m_grabHandler = std::move(handler);
    }
    bool startObserving(std::function<void(const GlobalKeyEvent&)> handler) override;
    void stopObserving() override { m_observer = nullptr; }
    bool isObserving() const override { return static_cast<bool>(m_observer); }

    // Returns true when the event was swallowed by a grab.
    bool inject(const GlobalKeyEvent& event);
    const QList<QPair<int, int>>& grabs() const { return m_grabs; }

private:
    QList<QPair<int, int>> m_grabs;
    std::function<void(const GlobalKeyEvent&)> m_grabHandler;
    std::function<void(const GlobalKeyEvent&)> m_observer;
};

} // namespace corvane
