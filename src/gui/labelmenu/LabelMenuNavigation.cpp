/*
 * Moves a label menu's keyboard position over the first m_shown entries of its enabled flags.
 * isEnabled is the single test every move uses. nextEnabled and previousEnabled scan a closed
 * range for the first enabled entry and give -1 when there is none. down, up, right and left
 * combine them and change the position only when a target is found.
 */
#include "gui/labelmenu/LabelMenuNavigation.h"

namespace corvane {

LabelMenuNavigation::LabelMenuNavigation(std::vector<bool> enabled, int shown, int columnLength)
    : m_enabled(std::move(enabled))
    , m_shown(shown)
    , m_columnLength(columnLength)
{ }

bool LabelMenuNavigation::isEnabled(int position) const
{
    // Positions past the flag list or past the shown count count as disabled.
    return position >= 0 && position < m_shown && position < static_cast<int>(m_enabled.size())
        && m_enabled[static_cast<std::size_t>(position)];
}

void LabelMenuNavigation::hover(int position)
{
    if (isEnabled(position)) {
        m_position = position;
    }
}

void LabelMenuNavigation::setShown(int shown)
{
    m_shown = shown;
    if (m_position >= m_shown) {
        m_position = 0;
    }
}

int LabelMenuNavigation::nextEnabled(int from, int last) const
{
    for (int candidate = from; candidate <= last; ++candidate) {
        if (isEnabled(candidate)) {
            return candidate;
        }
    }
    return -1;
}

int LabelMenuNavigation::previousEnabled(int from, int first) const
{
    for (int candidate = from; candidate >= first; --candidate) {
        if (isEnabled(candidate)) {
            return candidate;
        }
    }
    return -1;
}

void LabelMenuNavigation::down()
{
    // Down searches below first, then wraps from the top up to and including the current position;
    // if the current item is the only enabled one, the position stays where it is.
    int next = nextEnabled(m_position + 1, m_shown - 1);
    if (next < 0) {
        next = nextEnabled(0, m_position);
    }
    if (next >= 0) {
        m_position = next;
    }
}

void LabelMenuNavigation::up()
{
    // Up mirrors down: above first, then from the bottom back down to the current position.
    int previous = previousEnabled(m_position - 1, 0);
    if (previous < 0) {
        previous = previousEnabled(m_shown - 1, m_position);
    }
    if (previous >= 0) {
        m_position = previous;
    }
}

void LabelMenuNavigation::right()
{
    // Right applies only from the left column, and only when a right column is shown.
    if (m_columnLength == 0 || m_shown <= m_columnLength || m_position >= m_columnLength) {
        return;
    }
    // The same row of the right column or the next enabled item below it, else the last one above.
    int target = nextEnabled(m_position + m_columnLength, m_shown - 1);
    if (target < 0) {
        target = previousEnabled(m_position + m_columnLength - 1, m_columnLength);
    }
    if (target >= 0) {
        m_position = target;
    }
}

void LabelMenuNavigation::left()
{
    if (m_columnLength == 0 || m_shown <= m_columnLength || m_position < m_columnLength) {
        return;
    }
    // The same row of the left column or the previous enabled item above it, else the first one below.
    int target = previousEnabled(m_position - m_columnLength, 0);
    if (target < 0) {
        target = nextEnabled(m_position - m_columnLength + 1, m_columnLength - 1);
    }
    if (target >= 0) {
        m_position = target;
    }
}

} // namespace corvane
