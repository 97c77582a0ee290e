/*
 * Shows the modal questions of the cell commands, each placed relative to the main window:
 * overwrite, delete confirmation and the too-few-slots warning. Each blocks in exec() until
 * answered and returns the user's choice where there is one.
 */
#include "gui/grid/GridDialogs.h"

#include "gui/grid/CellGrid.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

namespace {

constexpr int DeleteFormInset = 120; // twips right of and below the window's corner

// Moves a form to a point, kept inside the window.
void placeInside(QWidget* form, QWidget* window, QPoint topLeft)
{
    // Sized first, so the width and height used for clamping are final.
    form->adjustSize();
    const QRect area = window->frameGeometry();
    // std::max keeps the upper bound no lower than the lower one; a form wider than the window is
    // pinned to the window's left edge.
    const int x = std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - form->width()));
    const int y = std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() - form->height()));
    form->move(x, y);
}

} // namespace

GridDialogs::GridDialogs(QWidget* window, CellGrid* grid, QString productName)
    : m_window(window)
    , m_grid(grid)
    , m_productName(std::move(productName))
{ }

bool GridDialogs::askOverwrite(int target)
{
    QMessageBox box(QMessageBox::Question,
                    m_productName,
                    QStringLiteral("Do you want to overwrite the existing clip ?"),
                    QMessageBox::Yes | QMessageBox::No,
                    m_window);
    box.setObjectName(QStringLiteral("OverwriteQuestion"));
    const QRect cell = m_grid->cellRect({CellArea::Library, target});
    // Placed at the target library cell's top-left on screen, kept inside the window.
    placeInside(&box, m_window, m_grid->viewport()->mapToGlobal(cell.topLeft()));
    // The suspender is called with true before the box opens and with false after it closes, and
    // only when it is set.
    if (m_suspend) {
        m_suspend(true);
    }
    const bool yes = box.exec() == QMessageBox::Yes;
    if (m_suspend) {
        m_suspend(false);
    }
    return yes;
}

bool GridDialogs::confirmDelete(const QString& question)
{
    // The question is both the title and the text.
    QMessageBox box(QMessageBox::Question, question, question, QMessageBox::NoButton, m_window);
    box.setObjectName(QStringLiteral("DeleteQuestion"));
    QPushButton* remove = box.addButton(QStringLiteral("Delete"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    // Delete is the default button, so Enter confirms.
    box.setDefaultButton(remove);
    // 120 twips converted to pixels by the grid's twips conversion.
    const int inset = m_grid->twips().toPixelsX(DeleteFormInset);
    placeInside(&box, m_window, m_window->frameGeometry().topLeft() + QPoint(inset, inset));
    box.exec();
    // Any answer but Delete, including closing the box, returns false.
    return box.clickedButton() == remove;
}

void GridDialogs::tooFewSlots(int needed)
{
    QDialog form(m_window);
    form.setObjectName(QStringLiteral("PasteWarn"));
    form.setWindowTitle(m_productName);
    // The layout and widgets are parented to the form, so they are destroyed with it when the
    // function returns.
    auto* layout = new QVBoxLayout(&form);
    auto* heading = new QLabel(QStringLiteral("Too few clear slots!"), &form);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* text = new QLabel(tooFewSlotsText(needed), &form);
    text->setObjectName(QStringLiteral("PasteWarnText"));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(&form);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &form, &QDialog::accept);
    layout->addWidget(buttons);
    form.adjustSize();
    // Centred on the main window's frame.
    form.move(m_window->frameGeometry().center() - QPoint(form.width() / 2, form.height() / 2));
    form.exec();
}

} // namespace corvane
