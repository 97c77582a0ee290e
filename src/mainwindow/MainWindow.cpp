/*
 * Builds the main window's menus and turns their use into signals: a View menu of ten mutually
 * exclusive entries on F1 to F10 plus Exit, two Capture toggles, and an Edit menu whose four
 * commands emit editRequested. The rest of the program pushes state back through tickView,
 * setViewMenuEntryVisible and the two setChecked methods. A CellGrid fills the central area. When
 * the grid reports a size correction, a polling timer shrinks the window by it once the left mouse
 * button is up. Moves and resizes restart a single-shot timer that emits geometryChanged. Whether
 * a close goes ahead is decided by decideClose, from a reason taken from the session-ending and
 * program-close flags and from m_closeState.
 */
#include "mainwindow/MainWindow.h"

#include "mainwindow/CellGrid.h"

#include <QAction>
#include <QActionGroup>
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
    // Set up but not started here; other code reaches it through watcherTimer().
    m_timer1.setInterval(1000);

    // Moves and resizes are saved into the view once they settle.
    m_geometrySettle.setSingleShot(true);
    // Each move or resize restarts this timer, so geometryChanged fires once, 400 ms after the
    // last change: a two-second drag emits it once, about 2.4 s after the drag began.
    m_geometrySettle.setInterval(400);
    connect(&m_geometrySettle, &QTimer::timeout, this, &MainWindow::geometryChanged);

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    // An action group is exclusive by default, so checking one view entry, by a click or through
    // tickView, unchecks the one checked before.
    m_viewGroup = new QActionGroup(this);
    for (int view = 0; view < 10; ++view) {
        QAction* action = viewMenu->addAction(QStringLiteral("View %1").arg(view + 1));
        action->setCheckable(true);
        // Qt's function-key codes are consecutive, so view 0 gets F1 and view 9 gets F10. The
        // window context lets the key fire while any widget of this window has the focus.
        action->setShortcut(QKeySequence(Qt::Key_F1 + view));
        action->setShortcutContext(Qt::WindowShortcut);
        m_viewGroup->addAction(action);
        m_viewActions.append(action);
        // view is captured by value, so each entry emits its own zero-based index.
        connect(action, &QAction::triggered, this, [this, view] { emit viewRequested(view); });
    }
    viewMenu->addSeparator();
    QAction* exit = viewMenu->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("MnuExit"));
    connect(exit, &QAction::triggered, this, &MainWindow::exitRequested);

    QMenu* captureMenu = menuBar()->addMenu(QStringLiteral("&Capture"));
    m_captureOff = captureMenu->addAction(QStringLiteral("Turn Capturing &Off"));
    m_captureOff->setObjectName(QStringLiteral("MnuCaptureOff"));
    m_captureOff->setCheckable(true);
    // Qt flips a checkable action before it emits triggered, so the slot receives the new checked
    // state.
    connect(m_captureOff, &QAction::triggered, this, &MainWindow::captureOffToggled);
    m_exclude = captureMenu->addAction(QStringLiteral("Turn Capturing Off (&Selected Programs Only)"));
    m_exclude->setObjectName(QStringLiteral("MnuExclude"));
    m_exclude->setCheckable(true);
    // Qt has already flipped the check at this point; the handler flips it back, and the real
    // state comes later through setExcludeChecked.
    connect(m_exclude, &QAction::triggered, this, [this] {
        // The tick follows the list, not the click.
        m_exclude->setChecked(!m_exclude->isChecked());
        emit excludeRequested();
    });

    m_editMenu = menuBar()->addMenu(QStringLiteral("&Edit"));
    // The order of this table fixes m_editActions to cut, copy, paste and delete at indexes 0 to
    // 3, and the aboutToShow handler depends on that order.
    const struct
    {
        const char* text;
        QKeySequence key;
        EditCommand command;
    } edits[] = {
        {"Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), EditCommand::Cut},
        {"&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), EditCommand::Copy},
        {"&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), EditCommand::Paste},
        {"&Delete", QKeySequence(Qt::Key_Delete), EditCommand::Delete},
    };
    for (const auto& edit : edits) {
        QAction* action = m_editMenu->addAction(QString::fromLatin1(edit.text));
        action->setShortcut(edit.key);
        action->setShortcutContext(Qt::WindowShortcut);
        // The enum is copied into a local, so each lambda holds its own command value rather than
        // a reference to the loop element.
        const EditCommand command = edit.command;
        connect(action, &QAction::triggered, this, [this, command] { emit editRequested(command); });
        m_editActions.append(action);
    }
    connect(m_editMenu, &QMenu::aboutToShow, this, [this] {
        if (m_editEnabler) {
            // The enabler receives the four actions in table order and may disable some of them
            // while the menu is open.
            m_editEnabler(m_editActions[0], m_editActions[1], m_editActions[2], m_editActions[3]);
        }
    });
    connect(m_editMenu, &QMenu::aboutToHide, this, [this] {
        // Shortcuts act whenever the commands can; the menu only shows what they would do.
        for (QAction* action : std::as_const(m_editActions)) {
            action->setEnabled(true);
        }
        // Each of the three menus emits menuUsed when it closes.
        emit menuUsed();
    });
    connect(viewMenu, &QMenu::aboutToHide, this, &MainWindow::menuUsed);
    connect(captureMenu, &QMenu::aboutToHide, this, &MainWindow::menuUsed);

    m_grid = new CellGrid(this);
    setCentralWidget(m_grid);
    m_grid->setFocus();

    // After a manual resize the window snaps to whole cells once the mouse button is up.
    m_resizeSnap.setInterval(100);
    // The timer repeats every 100 ms, so snapToWholeCells keeps retrying until it stops the timer
    // itself.
    connect(&m_resizeSnap, &QTimer::timeout, this, &MainWindow::snapToWholeCells);
    connect(m_grid, &CellGrid::sizeCorrectionChanged, this, [this] {
        // No snap is scheduled while m_loading is set or while the window is minimised.
        if (!m_loading && !isMinimized()) {
            m_resizeSnap.start();
        }
    });
}

void MainWindow::setEditMenusEnabled(bool enabled)
{
    // Greys the whole Edit menu; the enabled state of its four actions is left unchanged.
    m_editMenu->setEnabled(enabled);
}

void MainWindow::snapToWholeCells()
{
    // A minimised window is never resized; polling simply ends.
    if (isMinimized()) {
        m_resizeSnap.stop();
        return;
    }
    // The left button is still down, so the drag may go on. The timer keeps running and the check
    // repeats 100 ms later.
    if (QGuiApplication::mouseButtons().testFlag(Qt::LeftButton)) {
        return;
    }
    m_resizeSnap.stop();
    // The correction is subtracted from both sides: at 807x603 with a correction of 7x3, the
    // window becomes 800x600. A null correction leaves the size alone.
    const QSize correction = m_grid->sizeCorrection();
    if (!correction.isNull()) {
        resize(width() - correction.width(), height() - correction.height());
    }
}

void MainWindow::tickView(int viewIndex)
{
    // Indexes outside 0 to 9 are ignored.
    if (viewIndex >= 0 && viewIndex < m_viewActions.size()) {
        m_viewActions[viewIndex]->setChecked(true);
    }
}

void MainWindow::setViewMenuEntryVisible(int viewIndex, bool visible)
{
    if (viewIndex >= 0 && viewIndex < m_viewActions.size()) {
        m_viewActions[viewIndex]->setVisible(visible);
    }
}

void MainWindow::setCaptureOffChecked(bool off)
{
    m_captureOff->setChecked(off);
}

void MainWindow::setExcludeChecked(bool checked)
{
    m_exclude->setChecked(checked);
}

void MainWindow::showNotice(const QString& text)
{
    // The message stays for 10000 ms, ten seconds, unless another message replaces it.
    statusBar()->showMessage(text, 10000);
}

void MainWindow::closeByProgram()
{
    // The flag is set only during the synchronous close(), so closeEvent tags this close as
    // Program. Resetting it afterwards makes later closes count as User again.
    m_programClose = true;
    close();
    m_programClose = false;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // When both flags are set, the session end wins over a program close.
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
        // The flag is cleared, so only this one close is refused; the next close goes through the
        // rules again.
        m_closeState.cancelNextClose = false;
        event->ignore();
        return;
    // The close is refused and the window is minimised instead.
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
    // Only AskShutdown reaches this point. A minimised window is restored first, so the question
    // appears with the window in view.
    if (isMinimized()) {
        showNormal();
    }
    bool proceed = false;
    // A directly connected handler writes its answer into proceed. With no handler, proceed stays
    // false and the close is refused.
    emit shutdownQuestionRequested(proceed);
    if (proceed) {
        event->accept();
        // Unlike the Proceed case, this path emits closeProceeding whether or not a restart is
        // running.
        emit closeProceeding();
    } else {
        event->ignore();
    }
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    m_geometrySettle.start();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Each resize restarts the settle timer. A snap resize from snapToWholeCells also passes
    // through here.
    m_geometrySettle.start();
}

} // namespace corvane
