#pragma once

#include "gui/common/FormStyle.h"

#include <QDialog>

#include <array>

class QLabel;

namespace corvane {

// "Number Font": four samples of the cell numbers; the arrow keys, Tab and Shift + Tab move the red line
// under them, Enter or a click chooses one and closes. Esc closes without a choice.
class CellNumberColoursDialog : public QDialog
{
    Q_OBJECT

public:
    CellNumberColoursDialog(int current, const FormStyle& style, QWidget* parent = nullptr);

    int marked() const { return m_marked; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void mark(int choice);

    std::array<QLabel*, 4> m_samples {};
    int m_marked = 0;
};

} // namespace corvane
