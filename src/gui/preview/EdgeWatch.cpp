/*
 * Runs the screen-edge window with three timers. m_edge polls every 100 ms while the watch is
 * wanted, and each tick stops it and then either opens the window, starts the one-shot m_delay
 * that leads to recheck, or restarts polling. While the window is open only m_edgeOff polls, and
 * it closes the window once the cursor strays past the margin; close hands back to m_edge.
 * m_wanted and m_open decide whether polling resumes.
 */
#include "gui/preview/EdgeWatch.h"

#include "foundation/AppContext.h"
#include "foundation/Twips.h"
#include "gui/preview/EdgeForm.h"

#include <QGuiApplication>
#include <QScreen>

namespace corvane {

EdgeWatch::EdgeWatch(AppContext& context, std::function<void()> showMainWindow)
    : m_context(context)
    , m_showMainWindow(std::move(showMainWindow))
{
    m_edge.setInterval(TickMs);
    connect(&m_edge, &QTimer::timeout, this, &EdgeWatch::tick);
    m_edgeOff.setInterval(TickMs);
    connect(&m_edgeOff, &QTimer::timeout, this, &EdgeWatch::watchLeaving);
    m_delay.setSingleShot(true);
    m_delay.setInterval(DelayMs);
    connect(&m_delay, &QTimer::timeout, this, &EdgeWatch::recheck);
}

EdgeWatch::~EdgeWatch() = default;

void EdgeWatch::setWanted(bool wanted)
{
    m_wanted = wanted;
    if (!wanted) {
        m_edge.stop();
    } else if (!m_open && !m_delay.isActive() && !m_edge.isActive()) {
        m_edge.start();
    }
}

EdgeScene EdgeWatch::scene() const
{
    const OptionsRecord& options = m_context.options;
    EdgeScene scene;
    scene.cursor = m_context.services.platform.windows.cursorPosition();
    for (const QScreen* screen : QGuiApplication::screens()) {
        scene.screens.append(screen->geometry());
    }
    // A nonpositive DPI falls back to 96.
    scene.pixelsPerInch = m_context.metrics.dpiX > 0 ? m_context.metrics.dpiX : 96;
    // Each option counts as checked only when it equals exactly 1.
    scene.top = options.edgeTop == 1;
    scene.bottom = options.edgeBottom == 1;
    scene.left = options.edgeLeft == 1;
    scene.right = options.edgeRight == 1;
    // The strip size is the button's twips converted at the current metrics and screen scale.
    scene.strip = Twips::of(m_context.metrics, m_context.screenScale).toPixels(ButtonTwips);
    return scene;
}

void EdgeWatch::tick()
{
    // Stopped first so the case below decides whether polling goes on; Show and WaitAndRecheck
    // leave it stopped.
    m_edge.stop();
    const EdgeScene now = scene();
    const EdgeTouch touch = touchedEdges(now);
    switch (edgeStep(touch.edges, m_context.options.edgeDelay == 1, false)) {
    case EdgeStep::Show:
        open(touch.topLeft);
        return;
    case EdgeStep::WaitAndRecheck:
        m_delay.start();
        return;
    case EdgeStep::Nothing:
        if (m_wanted) {
            m_edge.start();
        }
        return;
    }
}

void EdgeWatch::recheck()
{
    const EdgeTouch touch = touchedEdges(scene());
    // This is the second pass, so one edge now suffices; otherwise the delay is dropped and
    // polling resumes if wanted.
    if (edgeStep(touch.edges, true, true) == EdgeStep::Show) {
        open(touch.topLeft);
    } else if (m_wanted) {
        m_edge.start();
    }
}

void EdgeWatch::open(QPoint topLeft)
{
    const EdgeScene now = scene();
    // The form is rebuilt only when it is missing or its size no longer matches the computed
    // strip; the reset destroys the old one.
    if (!m_form || m_form->size() != now.strip) {
        m_form = std::make_unique<EdgeForm>(now.strip);
        // A click on the button closes the strip first, then shows the main window.
        connect(m_form.get(), &EdgeForm::clipboardChosen, this, [this] {
            close();
            m_showMainWindow();
        });
    }
    m_form->move(topLeft);
    m_form->show();
    m_form->raise();
    m_open = true;
    // While the window is open, m_edge stays stopped and only m_edgeOff watches the cursor.
    m_edgeOff.start();
}

void EdgeWatch::close()
{
    m_edgeOff.stop();
    m_open = false;
    if (m_form) {
        m_form->hide();
    }
    if (m_wanted) {
        m_edge.start();
    }
}

void EdgeWatch::watchLeaving()
{
    // The margin is converted with the horizontal factor only and used for all four sides.
    const int margin = Twips::of(m_context.metrics).toPixelsX(LeaveMarginTwips);
    // Measured against the frame geometry, so the window's frame counts as part of the strip.
    if (m_form
        && cursorLeftStrip(m_form->frameGeometry(), m_context.services.platform.windows.cursorPosition(), margin)) {
        close();
    }
}

} // namespace corvane
