/*
 * Sets up the main window's menu bar and cell grid, and turns window events into signals for the
 * code that drives it. Two timers smooth out geometry changes. Moves and resizes restart a 400 ms
 * single-shot timer that emits geometryChanged. Grid size corrections start a 100 ms repeating
 * timer that snaps the window once the left mouse button is up. Closing is decided by decideClose,
 * using a reason taken from m_sessionEnding and m_programClose; only AskShutdown goes on to a
 * question whose answer comes back through a bool passed by reference.
 */
#include "gui/shell/MainWindow.h"

#include "gui/grid/CellGrid.h"
#include "gui/menubar/MenuBar.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QStatusBar>

namespace corvane {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Edit"));
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(1000);

    // Moves and resizes are saved into the view once they settle.
    m_geometrySettle.setSingleShot(true);
    m_geometrySettle.setInterval(400);
    connect(&m_geometrySettle, &QTimer::timeout, this, &MainWindow::geometryChanged);

    m_menus = new MenuBar(*menuBar(), menuBarModel(MenuBarState {}));
    connect(m_menus, &MenuBar::menuClosed, this, [this] {
        // Shortcuts act whenever the commands can; the menu only shows what they would do.
        for (const MenuCommand command :
             {MenuCommand::Cut, MenuCommand::Copy, MenuCommand::Paste, MenuCommand::Delete}) {
            m_menus->action(command)->setEnabled(true);
        }
        emit menuUsed();
    });

    m_grid = new CellGrid(this);
    setCentralWidget(m_grid);
    m_grid->setFocus();

    // After a manual resize the window snaps to whole cells once the mouse button is up.
    m_resizeSnap.setInterval(100);
    // The timer repeats, so snapToWholeCells keeps trying every 100 ms while the button is still
    // held and stops itself once it has snapped.
    connect(&m_resizeSnap, &QTimer::timeout, this, &MainWindow::snapToWholeCells);
    connect(m_grid, &CellGrid::sizeCorrectionChanged, this, [this] {
        // No snapping is started while loading or while minimized.
        if (!m_loading && !isMinimized()) {
            m_resizeSnap.start();
        }
    });
}

void MainWindow::setEditMenusEnabled(bool enabled)
{
    m_menus->menu(EditMenuTitle)->setEnabled(enabled);
}

void MainWindow::snapToWholeCells()
{
    if (isMinimized()) {
        m_resizeSnap.stop();
        return;
    }
    // The user is still dragging, so the timer is left running to try again on its next tick.
    if (QGuiApplication::mouseButtons().testFlag(Qt::LeftButton)) {
        return;
    }
    m_resizeSnap.stop();
    const QSize correction = m_grid->sizeCorrection();
    // For example, a correction of 3 by 5 on an 803 by 605 window resizes it to 800 by 600.
    if (!correction.isNull()) {
        resize(width() - correction.width(), height() - correction.height());
    }
}

void MainWindow::tickView(int viewIndex)
{
    if (QAction* action = m_menus->action(MenuCommand::View, viewIndex)) {
        action->setChecked(true);
    }
}

void MainWindow::setViewMenuEntryVisible(int viewIndex, bool visible)
{
    if (QAction* action = m_menus->action(MenuCommand::View, viewIndex)) {
        action->setVisible(visible);
    }
}

void MainWindow::setCaptureOffChecked(bool off)
{
    m_menus->action(MenuCommand::CaptureOff)->setChecked(off);
}

void MainWindow::setExcludeChecked(bool checked)
{
    m_menus->action(MenuCommand::ExcludePrograms)->setChecked(checked);
}

void MainWindow::showNotice(const QString& text)
{
    statusBar()->showMessage(text, 10000);
}

void MainWindow::closeByProgram()
{
    // closeEvent runs inside close(), so the flag marks only this close as the program's own.
    m_programClose = true;
    close();
    m_programClose = false;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // If both flags are set, a session end takes precedence over a program close.
    CloseReason reason = CloseReason::User;
    if (m_sessionEnding) {
        reason = CloseReason::SessionEnd;
    } else if (m_programClose) {
        reason = CloseReason::Program;
    }
    switch (decideClose(reason, m_closeState)) {
    case CloseAction::Proceed:
        event->accept();
        // A restart unloads the window without ending the program.
        if (!m_closeState.restartRunning) {
            emit closeProceeding();
        }
        return;
    case CloseAction::CancelOnce:
        // Only one close is swallowed; clearing the flag lets the next close go through
        // decideClose as usual.
        m_closeState.cancelNextClose = false;
        event->ignore();
        return;
    case CloseAction::Minimize:
        event->ignore();
        showMinimized();
        return;
    case CloseAction::RefuseUnsavedEdit:
        event->ignore();
        emit unsavedEditRefused();
        return;
    case CloseAction::AskShutdown:
        break;
    }
    if (isMinimized()) {
        showNormal();
    }
    bool proceed = false;
    // A directly connected handler sets proceed; if none does, it stays false and the window stays
    // open.
    emit shutdownQuestionRequested(proceed);
    if (proceed) {
        event->accept();
        emit closeProceeding();
    } else {
        event->ignore();
    }
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // Each move restarts the single-shot timer, so a drag emits geometryChanged only once, 400 ms
    // after the last move.
    m_geometrySettle.start();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    m_geometrySettle.start();
}

} // namespace corvane
