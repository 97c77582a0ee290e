/*
 * Dresses a loaded form: prepareForm gives the form and every descendant widget a font family and,
 * except where exempt, the bold setting through styleControl and fontFor. It then paints the
 * window background and enlarges fixed-size forms by the screen scale.
 */
#include "gui/common/FormStyle.h"

#include <QAbstractButton>
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace corvane {

namespace {

// On the main window, buttons, controls whose name contains "Button" and three named controls keep
// the dialog font.
bool takesDialogFontOnMainWindow(const QWidget* control)
{
    const QString name = control->objectName();
    return qobject_cast<const QAbstractButton*>(control) != nullptr || name.contains(QLatin1String("Button"))
        || name == QLatin1String("MaskChar") || name == QLatin1String("SlotNo") || name == QLatin1String("PicPasteBtn");
}

QString fontFor(const QWidget* control, FormStyle::Kind kind, const FormStyle& style)
{
    // An empty list font falls back to the dialog font.
    const QString list = style.listFont.isEmpty() ? FormStyle::DialogFont : style.listFont;
    switch (kind) {
    case FormStyle::Kind::MainWindow:
        return takesDialogFontOnMainWindow(control) ? FormStyle::DialogFont : list;
    case FormStyle::Kind::ListFont:
        return list;
    case FormStyle::Kind::Dialog:
    case FormStyle::Kind::PictureEditor:
        break;
    }
    return FormStyle::DialogFont;
}

void styleControl(QWidget* control, FormStyle::Kind kind, const FormStyle& style)
{
    QFont font = control->font();
    font.setFamily(fontFor(control, kind, style));
    // The picture editor and controls tagged "B" keep their weight; every other control is made
    // bold or not by the style.
    if (kind != FormStyle::Kind::PictureEditor && control->property("tag").toString() != QLatin1String("B")) {
        font.setBold(style.bold);
    }
    control->setFont(font);
}

QColor fromColorRef(unsigned value)
{
    // Red is the lowest byte, green the next, blue the third, and the top byte is ignored; for
    // example 0x00FF00 gives green 255.
    return QColor(static_cast<int>(value & 0xFF),
                  static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

} // namespace

void prepareForm(QWidget* form, FormStyle::Kind kind, const FormStyle& style)
{
    // The main window itself takes the list font directly, without the button check its children
    // get.
    styleControl(form, kind == FormStyle::Kind::MainWindow ? FormStyle::Kind::ListFont : kind, style);
    const auto controls = form->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        styleControl(control, kind, style);
    }
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, fromColorRef(FormStyle::BackgroundColor));
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    // Only fixed-size forms scale: at 1.5 a 400 by 300 form becomes 600 by 450.
    if (style.screenScale != 1.0 && form->minimumSize() == form->maximumSize()) {
        form->setFixedSize(form->size() * style.screenScale);
    }
}

} // namespace corvane
