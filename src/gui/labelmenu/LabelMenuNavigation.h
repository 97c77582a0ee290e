#pragma once

#include <vector>

namespace corvane {

// The keyboard position of a label menu: an index into its navigation order (top to bottom, left column
// first) that only ever rests on enabled items. A two-column menu lays its order out in columns of equal
// length; Right and Left cross to the same row of the other column.
class LabelMenuNavigation
{
public:
    // enabled holds one flag per position of the navigation order; shown is how many positions are on
    // screen (the first column alone when a two-column menu is narrow); columnLength 0 means one column.
    LabelMenuNavigation(std::vector<bool> enabled, int shown, int columnLength = 0);

    int position() const { return m_position; }
    // The mouse over a position makes it the keyboard position; a disabled one is ignored.
    void hover(int position);
    void setShown(int shown);

    void down();
    void up();
    void right();
    void left();

private:
    bool isEnabled(int position) const;
    int nextEnabled(int from, int last) const;
    int previousEnabled(int from, int first) const;

    std::vector<bool> m_enabled;
    int m_shown;
    int m_columnLength;
    int m_position = 0;
};

} // namespace corvane
