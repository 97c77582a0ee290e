/*
 * A scoped guard: it clears the window's stay-on-top flag if set and restores it on destruction,
 * calling show() after each change, since flag changes hide the window.
 */
#include "gui/shell/KeepOnTopPause.h"

#include <QWidget>

namespace corvane {

KeepOnTopPause::KeepOnTopPause(QWidget& window)
    : m_window(window)
    , m_wasOnTop(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
{
    if (m_wasOnTop) {
        m_window.setWindowFlag(Qt::WindowStaysOnTopHint, false);
        m_window.show();
    }
}

KeepOnTopPause::~KeepOnTopPause()
{
    if (m_wasOnTop) {
        m_window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        m_window.show();
    }
}

} // namespace corvane
