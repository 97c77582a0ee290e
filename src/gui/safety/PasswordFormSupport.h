#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QDialog;
class QLineEdit;
class QWidget;

namespace corvane {

// What the password forms share: boxes that show "?" for each character, a window that stays on top
// and comes to the front when a box gets the focus, and placement on the main window's monitor.
namespace PasswordFormSupport {

void makePasswordBox(QLineEdit* box);
// Shows a text unmasked in a password box; an empty text masks the box again.
void showPasswordBoxText(QLineEdit* box, const QString& text);
void keepOnTop(QDialog* dialog);
void centreOnScreenOf(QDialog* dialog, const QWidget* mainWindow);

} // namespace PasswordFormSupport

// Moves the focus through a row of boxes: Enter and Down to the next, Up to the one before. Enter in the
// last box runs the given action, when there is one.
class BoxNavigator : public QObject
{
    Q_OBJECT
public:
    BoxNavigator(QList<QLineEdit*> boxes, std::function<void()> enterInLastBox, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QLineEdit*> m_boxes;
    std::function<void()> m_enterInLastBox;
};

} // namespace corvane
