#pragma once

#include "gui/planner/PlannerState.h"
#include "planner/PlannerEntries.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace corvane {

struct AppContext;
struct EditedEntry;
class PlannerWindow;
class Viewer;

// What the planner does with its days: the mouse and keys over them, the preview of the day under the
// mouse, the pop-up menu and its Edit, Delete and Rename / Highlight.
class PlannerDayActions : public QObject
{
    Q_OBJECT

public:
    struct Hooks
    {
        // A caption as the main window would fit it into a cell.
        std::function<QString(const QString&)> fitCaption;
        // The planner's close (Esc with nothing selected) and minimise (double click on an empty day).
        std::function<void()> close;
        std::function<void()> minimize;
        // Scrolls so that the day shows.
        std::function<void(int index)> scrollTo;
    };

    PlannerDayActions(AppContext& context,
                      PlannerEntries& entries,
                      PlannerWindow& window,
                      PlannerState& state,
                      Hooks hooks);
    ~PlannerDayActions() override;

    Viewer* viewer() const { return m_viewer.get(); }

    // Reads the day's file and shows what it holds in its cell.
    void refreshDay(int index);
    void clearSelection();
    // The marker's day changes; with the arrow-key method the marker shows there and, when asked, the mouse
    // moves onto it.
    void moveMarker(int index, bool moveMouse);
    // Puts the marker on a day where it lies, without scrolling.
    void placeMarker(int index);
    // Runs a command of the day's pop-up menu: "edit", "delete", "rename / highlight".
    void run(const QString& command, int index);
    // Opens the pop-up menu over a day and runs the chosen command.
    void openMenu(int index);
    void hidePreview();

private:
    bool arrowKeys() const;
    void onPressed(int index, Qt::MouseButton button);
    void onEntered(int index, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void onReleased(int index, Qt::MouseButton button);
    void onDoubleClicked(int index);
    void onKey(int key, Qt::KeyboardModifiers modifiers);
    void toggle(int index);
    void showPreview(int index);
    void placePreview();
    void edit(int index);
    bool save(int index, EntryKind loaded, const EditedEntry& edited);
    void remove(int index);
    void recolour(int index);
    // Where a form opens over a day cell: inside the planner window and on the planner's monitor.
    QPoint formPlace(int index, QSize size, int insetTwips) const;

    AppContext& m_context;
    PlannerEntries& m_entries;
    PlannerWindow& m_window;
    PlannerState& m_state;
    Hooks m_hooks;
    std::unique_ptr<Viewer> m_viewer;
    QTimer m_viewerTimer;
    bool m_freeze = false;
};

} // namespace corvane
