/*
 * Installs a Qt accessibility factory that gives each CellGrid a table interface with one cell
 * child per cell number. The table creates each cell's interface on first request and registers it
 * with QAccessible to keep its id, then deletes every registered child when it is destroyed. Each
 * cell interface holds the grid through a QPointer plus a 1-based cell number, and asks the grid
 * on each call for the caption, rectangle and state, so nothing about the cell is cached.
 */
#include "gui/grid/CellAccessibility.h"

#include "gui/grid/CellGrid.h"

#include <QAccessibleWidget>

namespace corvane {

namespace {

class CellGridAccessible;

// One cell of the grid: its number and caption, where it is drawn, and a press that pastes it.
class CellAccessible : public QAccessibleInterface
{
public:
    // number is 1-based; the table passes index + 1.
    CellAccessible(CellGrid* grid, int number)
        : m_grid(grid)
        , m_number(number)
    { }

    // Valid only while the grid exists and the number lies in 1..CellCount.
    bool isValid() const override { return m_grid && m_number >= 1 && m_number <= CellMap::CellCount; }
    // No QObject stands behind a cell, so it is reached through the table's child() rather than by
    // object.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_grid); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString text(QAccessible::Text kind) const override
    {
        // A destroyed grid, or a number the grid no longer maps, gives empty text for every kind.
        const auto cell = m_grid ? m_grid->cellMap().cellAt(m_number) : std::nullopt;
        if (!cell) {
            return {};
        }
        const QString caption = m_grid->shownCaption(*cell);
        const QString area
            = cell->area == CellArea::Clipboard ? QStringLiteral("clipboard") : QStringLiteral("library");
        switch (kind) {
        case QAccessible::Name:
            // Example: cell 5 captioned Notes reads Cell 5: Notes, and one without a caption reads
            // Cell 5: empty.
            return QStringLiteral("Cell %1: %2")
                .arg(m_number)
                .arg(caption.isEmpty() ? QStringLiteral("empty") : caption);
        case QAccessible::Description:
            // The index is the place within the area, which need not match the cell number.
            return QStringLiteral("%1 cell %2").arg(area).arg(cell->index);
        case QAccessible::Value:
            return caption;
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        // One look at the guarded pointer: the grid cannot go away within this call.
        const CellGrid* grid = m_grid.data();
        const auto cell = grid ? grid->cellMap().cellAt(m_number) : std::nullopt;
        if (!cell) {
            return {};
        }
        const QRect local = grid->cellRect(*cell);
        // cellRect is in viewport coordinates; only its top-left is mapped to the screen, and the
        // size is kept.
        return QRect(grid->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const CellGrid* grid = m_grid.data();
        const auto cell = grid ? grid->cellMap().cellAt(m_number) : std::nullopt;
        if (!cell) {
            // A cell that no longer maps reports only that it is invalid.
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.selected = grid->selection().contains(*cell);
        state.hotTracked = grid->hoveredCell() == *cell;
        // Cells scrolled out of the viewport are marked invisible.
        state.invisible = !grid->viewport()->rect().intersects(grid->cellRect(*cell));
        // Only the arrow-key method has a keyboard marker to report as focus.
        state.focused = grid->keyboardMethod() == KeyboardMethod::ArrowKeys && grid->markerCell() == m_number;
        return state;
    }

private:
    QPointer<CellGrid> m_grid;
    int m_number;
};

class CellGridAccessible : public QAccessibleWidget
{
public:
    // The grid is presented as a table named Clips.
    explicit CellGridAccessible(CellGrid* grid)
        : QAccessibleWidget(grid, QAccessible::Table, QStringLiteral("Clips"))
    { }

    ~CellGridAccessible() override
    {
        // Every child that child() registered is deleted with the table, so none stays in
        // QAccessible's registry after it.
        for (const QAccessible::Id id : m_ids) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    // Every cell counts as a child, visible or not.
    int childCount() const override { return CellMap::CellCount; }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= CellMap::CellCount) {
            return nullptr;
        }
        // m_ids is mutable because the const child() fills it; id 0 marks a cell whose interface
        // has not been made yet.
        QAccessible::Id& id = m_ids[static_cast<std::size_t>(index)];
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(new CellAccessible(grid(), index + 1));
        }
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int index = 0; index < CellMap::CellCount; ++index) {
            // Only created children are compared, so an interface from elsewhere gives -1.
            if (m_ids[static_cast<std::size_t>(index)] != 0
                && QAccessible::accessibleInterface(m_ids[static_cast<std::size_t>(index)]) == child) {
                return index;
            }
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point comes in screen coordinates; the grid's hit test wants viewport ones.
        const QPoint local = grid()->viewport()->mapFromGlobal(QPoint(x, y));
        const CellRef cell = grid()->cellAtPoint(local);
        const int number = grid()->cellMap().numberOf(cell);
        // A number of 0 or below has no child.
        return number > 0 ? child(number - 1) : nullptr;
    }

private:
    CellGrid* grid() const { return static_cast<CellGrid*>(widget()); }

    mutable std::array<QAccessible::Id, CellMap::CellCount> m_ids {};
};

QAccessibleInterface* gridFactory(const QString& className, QObject* object)
{
    // The class name is matched as Qt reports it for the namespaced grid; returning nullptr leaves
    // other widgets to other factories.
    if (className == QLatin1String("corvane::CellGrid") && object && object->isWidgetType()) {
        return new CellGridAccessible(static_cast<CellGrid*>(object));
    }
    return nullptr;
}

} // namespace

void installCellAccessibility()
{
    // The static flag keeps repeated calls from installing the factory again.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(gridFactory);
        installed = true;
    }
}

} // namespace corvane
