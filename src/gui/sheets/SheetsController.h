#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace corvane {

struct AppContext;
class CellGrid;
class ClipStore;
class ClipboardWatcher;
class SheetView;

// The sheets window's work: picking the sheet the view shows, renaming sheets A to T, swapping two of them
// (folders, names and views together, put back after a crash) and the caution after a swap.
class SheetsController : public QObject
{
    Q_OBJECT

public:
    static inline const QString DeletedClipsName = QStringLiteral("Deleted Clips Sheet");
    static inline const QString HistoryName = QStringLiteral("Windows Clipboard History Sheet");

    SheetsController(AppContext& context,
                     ClipStore& store,
                     ClipboardWatcher& watcher,
                     CellGrid& grid,
                     QWidget& window,
                     SheetView& views);

    // The window, modal, over the main window's top-left corner.
    void open();

    // The name a row shows.
    QString rowName(int row) const;
    // The row of the sheet the current view shows; -1 on the special sheets.
    int currentRow() const;
    // Shows the row's sheet in the current view.
    void select(int row);
    // Stores the name of a sheet A to T; an empty name or "-" becomes ".".
    void rename(int row, const QString& name);
    // Exchanges two sheets A to T. False when nothing changed (the user has been told why).
    bool swap(int a, int b);
    // The window closed: after a swap the caution about backups, once. Empty when there is nothing to say.
    QString takeClosingCaution();

    static QString cautionText();

private:
    AppContext& m_context;
    ClipStore& m_store;
    ClipboardWatcher& m_watcher;
    CellGrid& m_grid;
    // The window its dialogs open against.
    QWidget& m_window;
    SheetView& m_views;
    bool m_orderChanged = false;
};

} // namespace corvane
