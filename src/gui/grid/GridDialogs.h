#pragma once

#include "gui/grid/CellActions.h"

#include <QString>

#include <functional>

class QWidget;

namespace corvane {

class CellGrid;

// The questions of the cell commands as small modal forms over the main window.
class GridDialogs : public CellQuestions
{
public:
    GridDialogs(QWidget* window, CellGrid* grid, QString productName);

    // Keep On Top is dropped while a question is open.
    void setKeepOnTopSuspender(std::function<void(bool suspended)> suspend) { m_suspend = std::move(suspend); }

    bool askOverwrite(int target) override;
    bool confirmDelete(const QString& question) override;
    void tooFewSlots(int needed) override;

private:
    QWidget* m_window;
    CellGrid* m_grid;
    QString m_productName;
    std::function<void(bool)> m_suspend;
};

} // namespace corvane
