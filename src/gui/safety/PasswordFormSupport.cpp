/*
 * Helpers that set up password line edits and dialog windows, plus an event filter that moves
 * focus through an ordered list of boxes. The free functions keep no state and can be called in
 * any order while a dialog is built. centreOnScreenOf measures the dialog, so it belongs after the
 * layout is filled. BoxNavigator keeps the box list and an optional action, and it reacts only to
 * events from boxes in that list.
 */
#include "gui/safety/PasswordFormSupport.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

namespace corvane {

namespace PasswordFormSupport {

void makePasswordBox(QLineEdit* box)
{
    // The 32-character cap applies to typing and to setText alike.
    box->setMaxLength(32);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 63;"));
}

void showPasswordBoxText(QLineEdit* box, const QString& text)
{
    // The echo mode follows the text: an empty text masks the box, any other text is shown
    // plainly, so clearing the box gives back the password look.
    box->setEchoMode(text.isEmpty() ? QLineEdit::Password : QLineEdit::Normal);
    box->setText(text);
}

void keepOnTop(QDialog* dialog)
{
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void centreOnScreenOf(QDialog* dialog, const QWidget* mainWindow)
{
    // Without a main window the primary screen is used; when no screen can be found the dialog
    // stays where it is.
    QScreen* screen = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    // adjustSize comes first so that frameGeometry has the final size; a stale size would centre
    // the wrong rectangle. For example, a 400x200 frame on a 1920x1040 available area ends with
    // its top-left near (760, 420).
    dialog->adjustSize();
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog->move(frame.topLeft());
}

} // namespace PasswordFormSupport

BoxNavigator::BoxNavigator(QList<QLineEdit*> boxes, std::function<void()> enterInLastBox, QObject* parent)
    : QObject(parent)
    , m_boxes(std::move(boxes))
    , m_enterInLastBox(std::move(enterInLastBox))
{
    for (QLineEdit* box : m_boxes) {
        box->installEventFilter(this);
    }
}

bool BoxNavigator::eventFilter(QObject* watched, QEvent* event)
{
    // Events from objects that are not in the list, or are not line edits, give -1 and pass
    // through untouched.
    const auto index = m_boxes.indexOf(qobject_cast<QLineEdit*>(watched));
    if (index < 0) {
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        // A prompt takes the foreground when its box gets the focus.
        QWidget* window = m_boxes.at(index)->window();
        window->raise();
        window->activateWindow();
        // The focus event still passes on, so the box takes the focus as usual.
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool last = index == m_boxes.size() - 1;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (last) {
            if (m_enterInLastBox) {
                m_enterInLastBox();
            }
        } else {
            m_boxes.at(index + 1)->setFocus();
        }
        // Enter is consumed in both branches, so the dialog never receives it.
        return true;
    }
    // Down in the last box and Up in the first are not consumed and reach the box as ordinary
    // keys.
    if (key == Qt::Key_Down && !last) {
        m_boxes.at(index + 1)->setFocus();
        return true;
    }
    if (key == Qt::Key_Up && index > 0) {
        m_boxes.at(index - 1)->setFocus();
        return true;
    }
    return false;
}

} // namespace corvane
