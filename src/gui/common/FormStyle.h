#pragma once

#include <QString>

class QWidget;

namespace corvane {

// How a form is dressed when it loads: its fonts, the bold setting and the screen scale.
struct FormStyle
{
    enum class Kind {
        MainWindow, // the list font, button-like controls in the dialog font
        ListFont, // dialogs that show clip text: the list font
        Dialog, // every other form: the dialog font
        PictureEditor, // the dialog font, never bold
    };

    QString listFont; // empty when none is set
    bool bold = false;
    double screenScale = 1.0;

    static inline const QString DialogFont = QStringLiteral("MS Sans Serif");
    static constexpr unsigned BackgroundColor = 0xFEECDD; // red in the lowest byte
    static constexpr unsigned WarningColor = 0x8080FF;
};

// Sets the fonts and the bold attribute of the form and its controls, scales a fixed-size form by the
// screen scale and shows keyboard cues. A control whose "tag" property is "B" keeps its own weight.
void prepareForm(QWidget* form, FormStyle::Kind kind, const FormStyle& style);

} // namespace corvane
