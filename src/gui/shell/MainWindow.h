#pragma once

#include "gui/shell/ClosePolicy.h"

#include <QMainWindow>
#include <QTimer>

namespace corvane {

class CellGrid;
class MenuBar;

// The main window: its caption, menu bar, the watcher timer and the close rules. The cell grid lives in
// its central area.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    QTimer& watcherTimer() { return m_timer1; }
    CellGrid* grid() const { return m_grid; }
    MenuBar& menus() const { return *m_menus; }
    // Resize events are not snapped to whole cells while set.
    void setLoading(bool loading) { m_loading = loading; }
    void setEditMenusEnabled(bool enabled);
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
    void shutdownQuestionRequested(bool& proceed);
    void unsavedEditRefused();
    void geometryChanged();
    void closeProceeding();
    // A menu was used: keys that closed it must not act on the cells.
    void menuUsed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void snapToWholeCells();

    QTimer m_timer1;
    QTimer m_resizeSnap;
    CellGrid* m_grid = nullptr;
    MenuBar* m_menus = nullptr;
    bool m_loading = false;
    QTimer m_geometrySettle;
    CloseState m_closeState;
    bool m_sessionEnding = false;
    bool m_programClose = false;
};

} // namespace corvane
