#pragma once

#include "mainwindow/ClosePolicy.h"

#include <QMainWindow>
#include <QTimer>

class QAction;
class QActionGroup;

namespace corvane {

// The main window: its caption, menus, the watcher timer and the close rules. The cell grid lives in
// its central area.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    QTimer& watcherTimer() { return m_timer1; }
    void tickView(int viewIndex);
    void setViewMenuEntryVisible(int viewIndex, bool visible);
    void setCaptureOffChecked(bool off);
    void setExcludeChecked(bool checked);
    // A passing notice that needs no answer.
    void showNotice(const QString& text);
    void setCloseState(const CloseState& state) { m_closeState = state; }
    CloseState& closeState() { return m_closeState; }
    // The close that follows comes from the desktop session or a terminate request.
    void setSessionEnding() { m_sessionEnding = true; }
    // Closes the window as the program's own request (no question; the rules may minimise instead).
    void closeByProgram();

signals:
    void viewRequested(int viewIndex);
    void exitRequested();
    void captureOffToggled(bool off);
    void excludeRequested();
    void shutdownQuestionRequested(bool& proceed);
    void unsavedEditRefused();
    void geometryChanged();
    void closeProceeding();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTimer m_timer1;
    QTimer m_geometrySettle;
    QActionGroup* m_viewGroup = nullptr;
    QList<QAction*> m_viewActions;
    QAction* m_captureOff = nullptr;
    QAction* m_exclude = nullptr;
    CloseState m_closeState;
    bool m_sessionEnding = false;
    bool m_programClose = false;
};

} // namespace corvane
