/*
 * Shows a modal question with two custom buttons and returns true only when "Save Changes" was
 * clicked. Abandon Changes or any other way out gives false. keepOnTop sets the stay-on-top window
 * flag.
 */
#include "gui/texttools/SaveChanges.h"

#include <QMessageBox>
#include <QPushButton>

namespace corvane {

bool askSaveChanges(QWidget* parent, const QString& title, bool keepOnTop)
{
    QMessageBox box(QMessageBox::Question,
                    title,
                    QStringLiteral("The clip has been edited."),
                    QMessageBox::NoButton,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, keepOnTop);
    QPushButton* saveButton = box.addButton(QStringLiteral("Save Changes"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Abandon Changes"), QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == saveButton;
}

} // namespace corvane
