#pragma once

#include <QFont>
#include <QString>

class QPrinter;

namespace corvane {

// Prints a clip text in the editor's font: margins of 1000 twips at the left and top, 1000 at the right,
// a new page once a line would start lower than 1200 twips above the page's end.
class ClipTextPrinter
{
public:
    static constexpr int MarginTwips = 1000;
    static constexpr int BottomTwips = 1200;

    // False when the printer could not start; nothing is printed for an empty text.
    static bool print(QPrinter& printer, const QString& text, const QFont& font);
};

} // namespace corvane
