#pragma once

#include "gui/preview/EdgeStrip.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace corvane {

struct AppContext;
class EdgeForm;

// The screen-edge timers: while the user works in another program, touching a checked screen edge pops up
// the edge window there (after a second with the delay set); it closes once the mouse moves away from it.
class EdgeWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr int TickMs = 100;
    static constexpr int DelayMs = 1000;
    // How far beyond the edge window the mouse may go before it closes, in twips.
    static constexpr int LeaveMarginTwips = 100;
    static constexpr QSize ButtonTwips {1056, 336};

    EdgeWatch(AppContext& context, std::function<void()> showMainWindow);
    ~EdgeWatch() override;

    // The watcher's tick says whether the user works elsewhere (or the main window is minimised).
    void setWanted(bool wanted);

private:
    EdgeScene scene() const;
    void tick();
    void recheck();
    void open(QPoint topLeft);
    void close();
    void watchLeaving();

    AppContext& m_context;
    std::function<void()> m_showMainWindow;
    QTimer m_edge;
    QTimer m_edgeOff;
    QTimer m_delay;
    std::unique_ptr<EdgeForm> m_form;
    bool m_wanted = false;
    bool m_open = false;
};

} // namespace corvane
