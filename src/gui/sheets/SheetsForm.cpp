/*
 * Draws and drives the sheets window by hand: sheet rows, then the two special rows after a gap, a
 * help panel and an Exit label, all painted rather than built from widgets. Keys go to
 * SheetsNavigation, which keeps the cursor and returns an Outcome. Mouse clicks and drags also
 * produce Outcomes, and run carries each one out through SheetsController. One hidden line edit is
 * moved over a row to rename it, and m_editedRow holds that row or -1. done commits an open rename
 * and shows the swap caution before the dialog closes.
 */
#include "gui/sheets/SheetsForm.h"

#include "foundation/Twips.h"
#include "gui/sheets/SheetsController.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>

namespace corvane {

namespace {

constexpr int Margin = 8;
constexpr int LetterWidth = 22;
constexpr int NameWidth = 240;
// Twips between the named sheets and the two rings, and of pointer travel before a press drags.
constexpr double GapTwips = 120;
constexpr double DragTwips = 50;

const QStringList HelpLines {
    QStringLiteral("Left click or Enter ...........  Select sheet"),
    QStringLiteral("Right click or Ctrl+Enter ... Rename sheet"),
    QStringLiteral("Drag or Ctrl+Arrows .......... Reposition"),
};

} // namespace

SheetsForm::SheetsForm(SheetsController& sheets, const FormStyle& style, QWidget* parent)
    : QDialog(parent)
    , m_sheets(sheets)
    , m_renameBox(new QLineEdit(this))
{
    setObjectName(QStringLiteral("SheetsForm"));
    setWindowTitle(QStringLiteral("Sheets"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    prepareForm(this, FormStyle::Kind::Dialog, style);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The row height is the font height plus 4 pixels, and all of the geometry below is derived
    // from it.
    m_rowHeight = fontMetrics().height() + 4;
    // DragTwips is converted at the form's screen scale, and the threshold is never less than 1
    // pixel.
    m_dragThreshold = std::max(1, Twips::standard(style.screenScale).toPixelsX(DragTwips));

    m_renameBox->setObjectName(QStringLiteral("RenameBox"));
    // Sheet names are capped at 20 characters.
    m_renameBox->setMaxLength(20);
    m_renameBox->hide();
    m_renameBox->installEventFilter(this);

    const QRect help = helpRect();
    // The help panel is the lowest element and as wide as a row, so the fixed size reaches its
    // right and bottom edges plus a margin.
    setFixedSize(help.right() + Margin, help.bottom() + Margin);
    // The cursor starts on row 0.
    m_navigation.setCursor(0);
}

QRect SheetsForm::rowRect(int row) const
{
    // Rows from SheetRows on are pushed down by a gap converted from GapTwips. With a row height
    // of 20 and a gap of 8 pixels, row 2 sits at y 48, while row SheetRows sits at 8 + SheetRows *
    // 20 + 8.
    const int gap = row >= SheetsNavigation::SheetRows ? Twips::standard().toPixelsY(GapTwips) : 0;
    return QRect(Margin, Margin + row * m_rowHeight + gap, m_rowHeight + LetterWidth + NameWidth, m_rowHeight);
}

QRect SheetsForm::helpRect() const
{
    const QRect last = rowRect(SheetsNavigation::RowCount - 1);
    // The panel holds one line more than the help text, for the Exit label.
    const int lines = static_cast<int>(HelpLines.size()) + 1;
    return QRect(Margin, last.bottom() + Margin, last.width(), lines * m_rowHeight + Margin);
}

QRect SheetsForm::exitRect() const
{
    const QRect help = helpRect();
    // Exit sits on the line after the last help line and is as wide as its text plus 8 pixels.
    return QRect(help.left() + 4,
                 help.top() + 4 + static_cast<int>(HelpLines.size()) * m_rowHeight,
                 fontMetrics().horizontalAdvance(QStringLiteral("Exit")) + 8,
                 m_rowHeight);
}

int SheetsForm::rowAt(QPoint point) const
{
    for (int row = 0; row < SheetsNavigation::RowCount; ++row) {
        if (rowRect(row).contains(point)) {
            return row;
        }
    }
    // Points outside every row, including the gap before the special rows, give -1.
    return -1;
}

void SheetsForm::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    const int cursor = m_navigation.cursor();
    // The hovered row takes the highlight ahead of the keyboard cursor; showCursor clears the
    // hover.
    const int highlighted = m_hoverRow >= 0 ? m_hoverRow : cursor;
    for (int row = 0; row < SheetsNavigation::RowCount; ++row) {
        const QRect rect = rowRect(row);
        // The row being renamed is never lit, so the edit box over it stands on white.
        const bool lit = row == highlighted && row != m_editedRow;
        painter.fillRect(rect, lit ? palette().color(QPalette::Highlight) : QColor(Qt::white));
        painter.setPen(lit ? palette().color(QPalette::HighlightedText) : QColor(Qt::black));

        QStyleOptionButton box;
        box.rect = QRect(rect.left() + 2, rect.top() + 2, m_rowHeight - 4, m_rowHeight - 4);
        // The box is checked on the row of the sheet currently shown.
        box.state = QStyle::State_Enabled | (row == m_sheets.currentRow() ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);

        const QRect letter(rect.left() + m_rowHeight, rect.top(), LetterWidth, rect.height());
        // Letters follow the row index from A, so the special rows carry letters too.
        painter.drawText(letter, Qt::AlignCenter, QString(QLatin1Char(static_cast<char>('A' + row))));
        const QRect name(letter.right() + 4, rect.top(), NameWidth - 4, rect.height());
        painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_sheets.rowName(row));
    }
    // A keyboard move shows where the sheet from its origin row would go.
    if (m_navigation.moveOrigin() >= 0) {
        QPen pen(palette().color(QPalette::Highlight), 2, Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rowRect(m_navigation.moveOrigin()).adjusted(1, 1, -1, -1));
        const QRect target = rowRect(cursor);
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(target.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("\u25C4"));
    }
    const QRect help = helpRect();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(help.adjusted(0, 0, -1, -1));
    for (int line = 0; line < HelpLines.size(); ++line) {
        painter.drawText(QRect(help.left() + 4, help.top() + 4 + line * m_rowHeight, help.width() - 8, m_rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         HelpLines.at(line));
    }
    const QRect exit = exitRect();
    // Exit is lit only while the cursor is on ExitItem.
    if (cursor == SheetsNavigation::ExitItem) {
        painter.fillRect(exit, palette().color(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::HighlightedText));
    }
    painter.drawText(exit, Qt::AlignCenter, QStringLiteral("Exit"));
}

void SheetsForm::showCursor()
{
    // When navigation puts the cursor on the rename box, the edit box gets the focus; otherwise
    // the form takes the keys.
    if (m_navigation.cursor() == SheetsNavigation::RenameBox) {
        m_renameBox->setFocus();
    } else {
        setFocus();
    }
    m_hoverRow = -1;
    update();
}

void SheetsForm::keyPressEvent(QKeyEvent* event)
{
    // The Outcome is carried out first, and then the focus and the repaint follow the new cursor.
    run(m_navigation.press(event->key(), event->modifiers()));
    showCursor();
}

bool SheetsForm::eventFilter(QObject* watched, QEvent* event)
{
    // A click into the open rename box takes the name and shows that sheet.
    if (watched == m_renameBox && event->type() == QEvent::MouseButtonRelease) {
        // run commits the typed name through closeRename, switches to that sheet and closes the
        // window.
        run({SheetsNavigation::Action::Select, m_editedRow});
        return true;
    }
    if (watched == m_renameBox && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The cursor is put on RenameBox before the key is forwarded, so navigation treats the
            // key as coming from the edit box; any other key stays in the box for typing.
            m_navigation.setCursor(SheetsNavigation::RenameBox);
            keyPressEvent(key);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SheetsForm::run(const SheetsNavigation::Outcome& outcome)
{
    using Action = SheetsNavigation::Action;
    switch (outcome.action) {
    case Action::None:
        break;
    case Action::Select:
        // Every action that leaves the row commits the pending name first, so select and swap do
        // not drop a typed name.
        closeRename(true);
        m_sheets.select(outcome.row);
        accept();
        break;
    case Action::Rename:
        openRename(outcome.row);
        break;
    case Action::CommitRename:
        closeRename(true);
        break;
    case Action::CancelRename:
        closeRename(false);
        break;
    case Action::Swap:
        closeRename(true);
        // The returned flag is not used, and the window stays open for further moves.
        m_sheets.swap(outcome.row, outcome.target);
        break;
    case Action::Close:
        // reject passes through done, which still commits an open rename.
        reject();
        break;
    }
}

void SheetsForm::openRename(int row)
{
    // A name still being typed on another row is taken first.
    if (m_editedRow >= 0 && m_editedRow != row) {
        m_sheets.rename(m_editedRow, m_renameBox->text());
    }
    m_editedRow = row;
    const QRect rect = rowRect(row);
    // The box covers only the name column, so the check box and the letter stay visible.
    m_renameBox->setGeometry(rect.left() + m_rowHeight + LetterWidth, rect.top(), NameWidth, rect.height());
    m_renameBox->setText(m_sheets.rowName(row));
    m_renameBox->selectAll();
    m_renameBox->show();
    m_renameBox->setFocus();
    update();
}

void SheetsForm::closeRename(bool keep)
{
    // The row is copied before it is cleared so that rename still knows which sheet to name. When
    // no rename is open, nothing happens.
    const int row = m_editedRow;
    if (row < 0) {
        return;
    }
    m_editedRow = -1;
    m_navigation.renameClosed();
    m_renameBox->hide();
    if (keep) {
        // The name is read after the box is hidden, because hiding it does not clear its text.
        m_sheets.rename(row, m_renameBox->text());
    }
    // The focus goes back to the form so that keys reach keyPressEvent.
    setFocus();
    update();
}

void SheetsForm::mousePressEvent(QMouseEvent* event)
{
    m_pressedButton = event->button();
    m_pressPoint = event->position().toPoint();
    // The pressed row may be -1; drags start only from sheet rows.
    m_pressRow = rowAt(m_pressPoint);
    m_dragging = false;
}

void SheetsForm::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const int row = rowAt(point);
    // With no button held, movement only tracks the hovered row, repainting only when that row
    // changes.
    if (event->buttons() == Qt::NoButton) {
        if (row != m_hoverRow) {
            m_hoverRow = row;
            update();
        }
        return;
    }
    const QPoint travel = point - m_pressPoint;
    // A drag starts once the pointer travels the threshold along either axis, with the left
    // button, from a sheet row. With a threshold of 3, a travel of (2, -3) starts it.
    if (!m_dragging && m_pressedButton == Qt::LeftButton && SheetsNavigation::isSheetRow(m_pressRow)
        && (std::abs(travel.x()) >= m_dragThreshold || std::abs(travel.y()) >= m_dragThreshold)) {
        m_dragging = true;
    }
    if (m_dragging) {
        // The pointer shape shows whether the row under it can take the drop.
        setCursor(SheetsNavigation::isSheetRow(row) ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
        m_hoverRow = row;
        update();
    }
}

void SheetsForm::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const int row = rowAt(point);
    const Qt::MouseButton button = m_pressedButton;
    m_pressedButton = Qt::NoButton;
    if (m_dragging) {
        m_dragging = false;
        unsetCursor();
        // drop decides from the pressed row and the release row; the release row may be -1 when
        // the pointer is off the rows.
        run(SheetsNavigation::drop(m_pressRow, row));
        update();
        return;
    }
    // Without a drag, a release over a row acts on the button that was pressed: right opens a
    // rename, left selects, and any other button does nothing.
    if (row >= 0) {
        if (button == Qt::RightButton) {
            run(m_navigation.rename(row));
        } else if (button == Qt::LeftButton) {
            run({SheetsNavigation::Action::Select, row});
        }
        return;
    }
    // The help panel, its lines and Exit close the window.
    if (helpRect().contains(point)) {
        reject();
    }
}

void SheetsForm::done(int result)
{
    // Every close goes through here, so an open rename is committed even after a reject.
    closeRename(true);
    const QString caution = m_sheets.takeClosingCaution();
    // The caution appears at most once for each swap, before the dialog finishes closing.
    if (!caution.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral(" Caution!"), caution, QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("SwapCaution"));
        box.exec();
    }
    QDialog::done(result);
}

} // namespace corvane
