/*
 * Builds the year planner's window and reports each user action as a signal without acting on it:
 * menu choices, keys, minimising, resizing and scrolling. The constructor lays out the Year and
 * Options menus above a two-by-two grid holding the day grid, both scroll bars and the sizer.
 * setYears, setAlignment and setDeleteCaption then bring the menus in line with the controller's
 * state. Each resize restarts a single-shot timer, so resizeSettled fires only once the frame has
 * stopped changing and the left button is up. A close first asks the installed close handler.
 */
#include "gui/planner/PlannerWindow.h"

#include "gui/planner/PlannerGrid.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScrollBar>
#include <QSizeGrip>

namespace corvane {

namespace {
// Quiet time after the last resize before resizeSettled fires; every further resize event restarts
// it.
constexpr int ResizeTimerMs = 100;
}

PlannerWindow::PlannerWindow(PlannerGeometry geometry)
{
    setObjectName(QStringLiteral("YP"));
    // Closing does not delete the window, so the object lives on and can be shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // StrongFocus lets the window take the keyboard focus by tab or click, so keyPressEvent
    // receives the keys.
    setFocusPolicy(Qt::StrongFocus);
    m_menuBar = new QMenuBar(this);
    QMenu* year = m_menuBar->addMenu(QStringLiteral("Year"));
    // The group makes the year items exclusive: checking one unchecks the others.
    auto* years = new QActionGroup(this);
    for (int i = 0; i < YearItems; ++i) {
        m_years[i] = year->addAction(QString());
        m_years[i]->setCheckable(true);
        years->addAction(m_years[i]);
        // The year is computed when the item is triggered, from the current m_firstYear, so after
        // setYears(2030, ...) item 2 reports 2032 without reconnecting.
        connect(m_years[i], &QAction::triggered, this, [this, i] { emit yearChosen(m_firstYear + i); });
    }
    year->addSeparator();
    connect(year->addAction(QStringLiteral("Exit")), &QAction::triggered, this, &PlannerWindow::exitChosen);

    QMenu* options = m_menuBar->addMenu(QStringLiteral("Options"));
    auto* alignment = new QActionGroup(this);
    m_alignWeek = options->addAction(QStringLiteral("Align days of the week"));
    m_alignMonth = options->addAction(QStringLiteral("Align days of the month"));
    for (QAction* action : {m_alignWeek, m_alignMonth}) {
        action->setCheckable(true);
        alignment->addAction(action);
    }
    // Alignment is reported as 0 for days of the week and 1 for days of the month, the same values
    // setAlignment reads.
    connect(m_alignWeek, &QAction::triggered, this, [this] { emit alignmentChosen(0); });
    connect(m_alignMonth, &QAction::triggered, this, [this] { emit alignmentChosen(1); });
    options->addSeparator();
    m_delete = options->addAction(QStringLiteral("Delete"));
    connect(m_delete, &QAction::triggered, this, &PlannerWindow::deletePreviousChosen);
    connect(options->addAction(QStringLiteral("Reset size")),
            &QAction::triggered,
            this,
            &PlannerWindow::resetSizeChosen);

    // The grid gets the geometry; the scroll bars are separate widgets beside it, and their
    // valueChanged reaches the owner only as scrolled.
    m_grid = new PlannerGrid(geometry, this);
    m_hScroll = new QScrollBar(Qt::Horizontal, this);
    m_hScroll->setObjectName(QStringLiteral("HScroll"));
    m_vScroll = new QScrollBar(Qt::Vertical, this);
    m_vScroll->setObjectName(QStringLiteral("VScroll"));
    for (QScrollBar* bar : {m_hScroll, m_vScroll}) {
        // Scroll bars never keep the focus: the window's key handler sees every key.
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this, &PlannerWindow::scrolled);
    }
    auto* sizer = new QSizeGrip(this);
    sizer->setObjectName(QStringLiteral("Sizer"));
    // Cell (0,0) holds the grid, (0,1) the vertical bar, (1,0) the horizontal bar and (1,1) the
    // sizer in the corner; setMenuBar puts the menu bar above all four.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_grid, 0, 0);
    layout->addWidget(m_vScroll, 0, 1);
    layout->addWidget(m_hScroll, 1, 0);
    layout->addWidget(sizer, 1, 1);

    // Single shot and restarted by every resize: a drag of ten resize events 30 ms apart ends in
    // one timeout, 100 ms after the last event.
    m_resizeTimer.setSingleShot(true);
    m_resizeTimer.setInterval(ResizeTimerMs);
    connect(&m_resizeTimer, &QTimer::timeout, this, [this] {
        // Snapping while the user still drags the frame would fight the drag.
        if (QApplication::mouseButtons().testFlag(Qt::LeftButton)) {
            // Re-arms for another 100 ms instead of emitting; the check repeats until the button
            // is released.
            m_resizeTimer.start();
            return;
        }
        emit resizeSettled();
    });
}

PlannerWindow::~PlannerWindow() = default;

// The items show first to first + YearItems - 1; the item equal to shown is checked, and when
// shown is outside that range no item is checked.
void PlannerWindow::setYears(int first, int shown)
{
    m_firstYear = first;
    for (int i = 0; i < YearItems; ++i) {
        m_years[i]->setText(QString::number(first + i));
        m_years[i]->setChecked(first + i == shown);
    }
}

void PlannerWindow::setAlignment(int alignment)
{
    // Any nonzero value checks the month item.
    m_alignWeek->setChecked(alignment == 0);
    m_alignMonth->setChecked(alignment != 0);
}

void PlannerWindow::setDeleteCaption(const QString& caption)
{
    m_delete->setText(caption);
}

void PlannerWindow::closeEvent(QCloseEvent* event)
{
    // Without a handler a close always goes ahead; a handler returning false keeps the window
    // open.
    if (m_closeHandler && !m_closeHandler()) {
        event->ignore();
        return;
    }
    event->accept();
}

void PlannerWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only the change into the minimised state emits; restoring from it emits nothing.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        emit minimized();
    }
}

void PlannerWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // resized fires on every resize; resizeSettled fires later, through the timer.
    emit resized();
    // A resize while minimised starts no timer, so no snap follows it.
    if (!isMinimized()) {
        m_resizeTimer.start();
    }
}

void PlannerWindow::keyPressEvent(QKeyEvent* event)
{
    // The base handler is not called, so the event stays accepted and does not travel on to a
    // parent widget.
    emit keyPressed(event->key(), event->modifiers());
}

} // namespace corvane
