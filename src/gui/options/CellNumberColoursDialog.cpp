/*
 * Lets the user pick one of the four cell-number styles from sample labels, and returns the pick
 * through marked() once the dialog is accepted. m_marked is the only state. mark sets it, renames
 * the dialog for screen readers and schedules a repaint, and paintEvent then draws the red bar
 * under that sample. Tab reaches the dialog through event, the arrows and Enter through
 * keyPressEvent, and clicks through an event filter on each sample; Esc falls through to QDialog
 * and rejects.
 */
#include "gui/options/CellNumberColoursDialog.h"

#include "gui/options/CellNumberColours.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace corvane {

namespace {
constexpr int MarkThickness = 3;
} // namespace

CellNumberColoursDialog::CellNumberColoursDialog(int current, const FormStyle& style, QWidget* parent)
    : QDialog(parent)
    , m_marked(CellNumberColours::repaired(current))
{
    setWindowTitle(QStringLiteral("Number Font"));
    setObjectName(QStringLiteral("SlotNosColorForm"));
    setModal(true);
    // A title and a close button: the window has no size of its own choosing.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(12);
    // The extra bottom margin of twice MarkThickness leaves room for the bar painted below the row
    // of labels.
    layout->setContentsMargins(12, 12, 12, 12 + MarkThickness * 2);
    for (int choice = 0; choice < CellNumberColours::Count; ++choice) {
        auto* sample = new QLabel(QStringLiteral("123"), this);
        sample->setObjectName(QStringLiteral("Label1%1").arg(choice));
        sample->setAlignment(Qt::AlignCenter);
        sample->setProperty("tag", QStringLiteral("B"));
        sample->setAccessibleName(CellNumberColours::name(choice));
        // The dialog filters each sample's events so that a click on a sample can choose it.
        sample->installEventFilter(this);
        layout->addWidget(sample);
        m_samples[static_cast<std::size_t>(choice)] = sample;
    }
    prepareForm(this, FormStyle::Kind::Dialog, style);
    // Each sample keeps the font prepareForm gave it; only its weight and text colour change here.
    for (int choice = 0; choice < CellNumberColours::Count; ++choice) {
        QLabel* sample = m_samples[static_cast<std::size_t>(choice)];
        QFont font = sample->font();
        font.setBold(CellNumberColours::bold(choice));
        sample->setFont(font);
        QPalette palette = sample->palette();
        palette.setColor(QPalette::WindowText, CellNumberColours::colour(choice));
        sample->setPalette(palette);
    }
    // Wide enough for its title beside the window manager's icon and close button.
    const QFontMetrics metrics(font());
    setMinimumWidth(metrics.horizontalAdvance(windowTitle()) * 2 + metrics.height() * 6);
    // Sets the accessible name for the starting choice as well as the mark.
    mark(m_marked);
}

void CellNumberColoursDialog::mark(int choice)
{
    m_marked = CellNumberColours::repaired(choice);
    setAccessibleName(QStringLiteral("Number Font: ") + CellNumberColours::name(m_marked));
    // Screen readers are told the name changed so that they announce the new choice.
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    update();
}

bool CellNumberColoursDialog::event(QEvent* event)
{
    // Tab and Shift + Tab move the mark instead of the focus.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab) {
            mark(CellNumberColours::step(m_marked, 1));
            return true;
        }
        if (key->key() == Qt::Key_Backtab) {
            mark(CellNumberColours::step(m_marked, -1));
            return true;
        }
    }
    return QDialog::event(event);
}

void CellNumberColoursDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
        mark(CellNumberColours::step(m_marked, 1));
        return;
    case Qt::Key_Left:
        mark(CellNumberColours::step(m_marked, -1));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    default:
        // Other keys, Esc among them, go to QDialog, which rejects on Esc.
        QDialog::keyPressEvent(event);
    }
}

bool CellNumberColoursDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int choice = 0; choice < CellNumberColours::Count; ++choice) {
            if (watched == m_samples[static_cast<std::size_t>(choice)]) {
                // A click marks and accepts at once, so marked() holds the clicked sample when
                // exec returns.
                mark(choice);
                accept();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CellNumberColoursDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    const QLabel* sample = m_samples[static_cast<std::size_t>(m_marked)];
    // The label's geometry is in the dialog's coordinates, since each sample is a direct child
    // placed by the dialog's layout.
    const QRect under = sample->geometry();
    QPainter painter(this);
    // The bar starts MarkThickness rows below the label's last row and is just as thick: with a
    // bottom of 40 it fills rows 43 to 45, leaving a gap of two rows.
    painter.fillRect(QRect(under.left(), under.bottom() + MarkThickness, under.width(), MarkThickness), Qt::red);
}

} // namespace corvane
