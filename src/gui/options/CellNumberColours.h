#pragma once

#include <QColor>
#include <QString>

namespace corvane {

// The four ways cell numbers can be drawn (CellNumberColors): grey, blue, black, black and bold.
namespace CellNumberColours {

constexpr int Count = 4;

// A stored choice outside 0..3 is drawn as grey.
int repaired(int choice);
QColor colour(int choice);
bool bold(int choice);
// What a screen reader says for a sample.
QString name(int choice);
// The choice steps away, round the four.
int step(int choice, int steps);

} // namespace CellNumberColours

} // namespace corvane
