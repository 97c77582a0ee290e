#include "gui/preview/EdgeForm.h"

#include <QPushButton>

namespace corvane {

EdgeForm::EdgeForm(QSize buttonSize, QWidget* owner)
    : QWidget(owner,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                  | Qt::X11BypassWindowManagerHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // No frame shows it; it names the window for the desktop and for assistive tools.
    setWindowTitle(ClipboardCaption);
    auto* clipboard = new QPushButton(ClipboardCaption, this);
    clipboard->setFocusPolicy(Qt::NoFocus);
    clipboard->setGeometry(QRect(QPoint(0, 0), buttonSize));
    setFixedSize(buttonSize);
    // Acts on release, as the button's own click does; the window closes with it.
    connect(clipboard, &QPushButton::clicked, this, &EdgeForm::clipboardChosen);
}

} // namespace corvane
