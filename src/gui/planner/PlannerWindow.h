#pragma once

#include "planner/PlannerGeometry.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QAction;
class QActionGroup;
class QMenuBar;
class QScrollBar;

namespace corvane {

class PlannerGrid;

// The year planner's window: the Year and Options menus, the grid of days, the two scroll bars and the
// sizer. It reports what the user does; the planner's controller decides.
class PlannerWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int YearItems = 6;

    explicit PlannerWindow(PlannerGeometry geometry);
    ~PlannerWindow() override;

    PlannerGrid* grid() const { return m_grid; }
    QScrollBar* hScroll() const { return m_hScroll; }
    QScrollBar* vScroll() const { return m_vScroll; }
    QMenuBar* menuBar() const { return m_menuBar; }

    // The Year menu shows first to first + 5; the shown year is checked.
    void setYears(int first, int shown);
    void setAlignment(int alignment);
    void setDeleteCaption(const QString& caption);
    // Decides what a close does: true lets the window close.
    void setCloseHandler(std::function<bool()> handler) { m_closeHandler = std::move(handler); }

signals:
    void yearChosen(int year);
    void alignmentChosen(int alignment);
    void deletePreviousChosen();
    void resetSizeChosen();
    void exitChosen();
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void minimized();
    // The user stopped resizing: the window snaps to whole columns and rows.
    void resizeSettled();
    void resized();
    void scrolled();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QMenuBar* m_menuBar = nullptr;
    PlannerGrid* m_grid = nullptr;
    QScrollBar* m_hScroll = nullptr;
    QScrollBar* m_vScroll = nullptr;
    QAction* m_years[YearItems] = {};
    int m_firstYear = 0;
    QAction* m_alignWeek = nullptr;
    QAction* m_alignMonth = nullptr;
    QAction* m_delete = nullptr;
    QTimer m_resizeTimer;
    std::function<bool()> m_closeHandler;
};

} // namespace corvane
