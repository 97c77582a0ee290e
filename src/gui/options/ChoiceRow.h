#pragma once

#include <QList>
#include <QString>

#include <utility>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace corvane {

// A caption followed by its option buttons on one line. The row is one widget, so it can show the
// warning colour; the caption's access key moves the focus to the buttons.
struct ChoiceRow
{
    QWidget* row = nullptr;
    QLabel* caption = nullptr;
    QButtonGroup* options = nullptr;
    QHBoxLayout* layout = nullptr;
};

// The buttons are made in the order given, each with its id; their object names are name + id, and a
// screen reader says the caption with each button's own text (or spokenText where it has none).
ChoiceRow makeChoiceRow(QWidget* parent,
                        const QString& caption,
                        const QList<std::pair<int, QString>>& choices,
                        const QString& name,
                        const QString& spokenText = {});
// Gives the captions one width, so the buttons of the rows line up.
void alignCaptions(const QList<QLabel*>& captions);
// The caption without its access key mark and trailing dots.
QString spokenCaption(QString caption);
// Paints the widget's background in the warning colour, or lets the dialog's colour show.
void showWarning(QWidget* widget, bool warning);

} // namespace corvane
