#pragma once

#include "foundation/ClipCaption.h"

#include <QWidget>

#include <array>

class QPushButton;

namespace corvane {

// The fifteen cell colours as buttons, five across and three down. The arrows move between them, the
// focused one shows "[?]" and Enter or a click picks it.
class PaletteButtons : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Columns = 5;
    static constexpr int Rows = 3;

    explicit PaletteButtons(QWidget* parent = nullptr);

    ColorRef colour() const;
    int chosen() const { return m_chosen; }
    // A colour outside the palette chooses white.
    void setColour(ColorRef colour);
    void focusChosen();
    QPushButton* button(int index) const { return m_buttons[static_cast<std::size_t>(index)]; }

signals:
    // Home and End inside the colours: the owner moves the focus to its text or its repeat choice.
    void homePressed();
    void endPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int index);
    void showFocus();

    std::array<QPushButton*, CellPalette::Size> m_buttons {};
    int m_chosen = 0;
};

} // namespace corvane
