/*
 * Maps a stored cell-number style, 0 to 3, to its colour, weight and spoken name, treating any
 * other value as 0.
 */
#include "gui/options/CellNumberColours.h"

namespace corvane::CellNumberColours {

int repaired(int choice)
{
    return choice >= 0 && choice < Count ? choice : 0;
}

QColor colour(int choice)
{
    switch (repaired(choice)) {
    case 1:
        return QColor(0, 0, 255);
    case 2:
    case 3:
        return QColor(0, 0, 0);
    default:
        return QColor(128, 128, 128);
    }
}

bool bold(int choice)
{
    return repaired(choice) == 3;
}

QString name(int choice)
{
    switch (repaired(choice)) {
    case 1:
        return QStringLiteral("Blue");
    case 2:
        return QStringLiteral("Black");
    case 3:
        return QStringLiteral("Black bold");
    default:
        return QStringLiteral("Grey");
    }
}

int step(int choice, int steps)
{
    // The second modulo keeps negative steps in range: choice 0 stepped by -1 gives (-1 % 4 + 4) %
    // 4 = 3.
    return ((repaired(choice) + steps) % Count + Count) % Count;
}

} // namespace corvane::CellNumberColours
