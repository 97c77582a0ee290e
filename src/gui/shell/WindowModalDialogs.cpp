#include "gui/shell/WindowModalDialogs.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace corvane {

bool WindowModalDialogs::eventFilter(QObject* watched, QEvent* event)
{
    // The show event comes before the window is shown on screen, while its modality can still change.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->parentWidget() != nullptr
            && widget->windowModality() == Qt::ApplicationModal) {
            widget->setWindowModality(Qt::WindowModal);
            // A dialog run by exec() is already marked modal, so the line above reaches only the widget.
            if (QWindow* window = widget->windowHandle()) {
                window->setModality(Qt::WindowModal);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvane
