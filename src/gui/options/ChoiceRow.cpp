/*
 * Helpers for one-line choice rows in the option dialogs. makeChoiceRow builds the row widget with
 * its caption and radio buttons, and alignCaptions lines several rows up. spokenCaption makes a
 * caption fit for screen readers, and showWarning colours a row.
 */
#include "gui/options/ChoiceRow.h"

#include "gui/common/FormStyle.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace corvane {

ChoiceRow makeChoiceRow(QWidget* parent,
                        const QString& caption,
                        const QList<std::pair<int, QString>>& choices,
                        const QString& name,
                        const QString& spokenText)
{
    ChoiceRow made;
    made.row = new QWidget(parent);
    made.row->setObjectName(name + QStringLiteral("Frame"));
    made.layout = new QHBoxLayout(made.row);
    made.layout->setContentsMargins(4, 2, 4, 2);
    made.caption = new QLabel(caption, made.row);
    made.caption->setTextFormat(Qt::PlainText);
    made.layout->addWidget(made.caption);
    // The button group is a child of the row, so it goes when the row does; the ids from the
    // choices become the group's button ids.
    made.options = new QButtonGroup(made.row);
    for (const auto& [id, text] : choices) {
        auto* option = new QRadioButton(text, made.row);
        option->setObjectName(name + QString::number(id));
        // For the caption "&Speed..." and the button "Fast", a screen reader hears "Speed: Fast".
        option->setAccessibleName(spokenCaption(caption) + QStringLiteral(": ") + (text.isEmpty() ? spokenText : text));
        made.options->addButton(option, id);
        made.layout->addWidget(option);
        // Only the first button becomes the caption's buddy; with no choices the caption has none.
        if (!made.caption->buddy()) {
            made.caption->setBuddy(option);
        }
    }
    made.layout->addStretch(1);
    return made;
}

void alignCaptions(const QList<QLabel*>& captions)
{
    int width = 0;
    for (const QLabel* caption : captions) {
        // The widest size hint is set as a minimum for all of them, so a caption can still grow
        // past it.
        width = std::max(width, caption->sizeHint().width());
    }
    for (QLabel* caption : captions) {
        caption->setMinimumWidth(width);
    }
}

QString spokenCaption(QString caption)
{
    caption.remove(QLatin1Char('&'));
    while (caption.endsWith(QLatin1Char('.'))) {
        caption.chop(1);
    }
    return caption.trimmed();
}

void showWarning(QWidget* widget, bool warning)
{
    const unsigned value = warning ? FormStyle::WarningColor : FormStyle::BackgroundColor;
    QPalette palette = widget->palette();
    // The packed value is read with red in the low byte, green in the next and blue in the one
    // above.
    palette.setColor(QPalette::Window,
                     QColor(static_cast<int>(value & 0xFF),
                            static_cast<int>((value >> 8) & 0xFF),
                            static_cast<int>((value >> 16) & 0xFF)));
    widget->setPalette(palette);
    // The background is filled only while warning, so otherwise the parent's colour shows through.
    widget->setAutoFillBackground(warning);
}

} // namespace corvane
