#pragma once

#include "backup/DataFolderWriters.h"
#include "gui/planner/PlannerState.h"
#include "planner/PlannerRecord.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>

namespace corvane {

struct AppContext;
class CellGrid;
class ClipboardFormats;
class PlannerDayActions;
class PlannerEntries;
class PlannerTrayIcon;
class PlannerWindow;

// The year planner: loads its window (by the start choice, "Start Now" or the tray menu's reset), keeps
// YearPlan.def in step with the window, shows the chosen year in the chosen alignment, and runs the
// planner's own tray icon. What happens to the days is PlannerDayActions' business.
class PlannerController : public QObject
{
    Q_OBJECT

public:
    static constexpr int TickMs = 500;
    // SetThePointer runs every 21st tick, so the finger moves on soon after midnight.
    static constexpr int PointerTicks = 21;

    // writers: the planner lets go of the data folder while it is backed up, restored or moved; formats put
    // a day's text on the clipboard; a day's caption is fitted to the main grid's cells.
    PlannerController(AppContext& context,
                      DataFolderWriters& writers,
                      ClipboardFormats& formats,
                      const CellGrid& mainGrid);
    ~PlannerController() override;

    // Start-up: 0 loads the planner minimised (in its tray), 1 shows it, 2 leaves it unloaded.
    void start(int plannerStart);
    // "Start Now": unloads the planner and shows it again in normal state.
    void startNow();
    // The tray menu's reset: unloads the planner and shows it again with its default placement.
    void resetPosition();
    void unload();
    // The form font changed: an open planner is restored, re-fonted and redrawn, and 500 ms later put back
    // in the state it was in.
    void applyFormFont();
    bool isOpen() const { return m_window != nullptr; }

    PlannerWindow* window() const { return m_window.get(); }
    PlannerDayActions* days() const { return m_days.get(); }
    const PlannerState& state() const { return m_state; }
    const PlannerRecord& record() const { return m_record; }

private:
    void load(bool reset, bool minimized);
    bool modalOpen() const;
    QString recordPath() const;
    void loadRecord(bool reset);
    void saveRecord();
    void applyPlacement();
    void drawYear();
    void setThePointer();
    void setScrolls(int column, int row);
    void snapToWholeCells();
    void onScrolled();
    void sortMarker();
    void scrollTo(int index);
    void showYear(int year);
    void setAlignment(int alignment);
    void deletePreviousYears();
    void onTick();
    void onTrayClick();
    void onMinimized();
    bool onClose();
    QString fitCaption(const QString& caption) const;
    int thisYear() const;

    AppContext& m_context;
    ClipboardFormats& m_formats;
    const CellGrid& m_mainGrid;
    // While the data folder is backed up, restored or moved the planner is unloaded, and shown again after.
    DataFolderWriters::Registration m_dataFolderWriter;
    // Set while the planner is unloaded for that work: it opens again minimised (true) or shown (false).
    std::optional<bool> m_reopenMinimized;
    std::unique_ptr<PlannerEntries> m_entries;
    PlannerRecord m_record;
    PlannerState m_state;
    std::unique_ptr<PlannerWindow> m_window;
    std::unique_ptr<PlannerDayActions> m_days;
    std::unique_ptr<PlannerTrayIcon> m_tray;
    QTimer m_timer;
    int m_ticks = 0;
    std::int64_t m_lastTrayClick = -1;
    bool m_scrollingToMarker = false;
};

} // namespace corvane
