#pragma once

#include "gui/common/FormStyle.h"
#include "gui/sheets/SheetsNavigation.h"

#include <QDialog>
#include <QPoint>

class QLineEdit;

namespace corvane {

class SheetsController;

// The " Sheets" window: a row per sheet with its check box, letter and name, and a help panel with Exit.
// It draws and forwards; the keys are decided by SheetsNavigation and the work is done by the controller.
class SheetsForm : public QDialog
{
    Q_OBJECT

public:
    SheetsForm(SheetsController& sheets, const FormStyle& style, QWidget* parent);

    // Where a row and the Exit item are, in pixels.
    QRect rowRect(int row) const;
    QRect exitRect() const;
    QLineEdit* renameBox() const { return m_renameBox; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    int rowAt(QPoint point) const;
    void run(const SheetsNavigation::Outcome& outcome);
    void openRename(int row);
    void closeRename(bool keep);
    void showCursor();
    QRect helpRect() const;

    SheetsController& m_sheets;
    SheetsNavigation m_navigation;
    QLineEdit* m_renameBox;
    int m_rowHeight = 0;
    int m_dragThreshold = 0;
    int m_hoverRow = -1;
    // The row whose name the rename box shows, -1 while it is closed.
    int m_editedRow = -1;
    Qt::MouseButton m_pressedButton = Qt::NoButton;
    QPoint m_pressPoint;
    int m_pressRow = -1;
    bool m_dragging = false;
};

} // namespace corvane
