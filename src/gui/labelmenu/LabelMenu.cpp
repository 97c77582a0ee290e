/*
 * A pop-up menu that runs its own QEventLoop. exec places and shows the window, then blocks until
 * finish hides it; hideEvent quits the loop, so exec returns m_result. Mouse hover and arrow keys
 * move a LabelMenuNavigation position that paintEvent highlights. Clicks, Enter and access keys
 * all go through choose, which checks the enabled flags and the keepOpen hook. A timer closes the
 * menu without a choice once the pointer is outside it, and setItems resizes an open menu in
 * place.
 */
#include "gui/labelmenu/LabelMenu.h"

#include "gui/labelmenu/LabelMenuPlacement.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace corvane {

namespace {

// The pointer's leaving is found by polling at this interval, since no leave event is handled.
constexpr int LeaveCheckMs = 100;
// The blank room right of the longest caption and around the column separator.
constexpr int SidePadding = 12;
constexpr int VerticalPadding = 4;

// Reads a COLORREF laid out as 0x00BBGGRR, with red in the low byte; 0xC0C0C0 has all three bytes
// equal and so is a grey.
QColor colourOf(unsigned colorRef)
{
    return QColor(static_cast<int>(colorRef & 0xFF),
                  static_cast<int>((colorRef >> 8) & 0xFF),
                  static_cast<int>((colorRef >> 16) & 0xFF));
}

// Navigation needs only the enabled flags, kept in the same order as the items.
std::vector<bool> enabledOf(const std::vector<LabelMenu::Item>& items)
{
    std::vector<bool> enabled;
    enabled.reserve(items.size());
    for (const LabelMenu::Item& item : items) {
        enabled.push_back(item.enabled);
    }
    return enabled;
}

// Uses the work area of the screen under the point, else the primary screen; with no screen at
// all, a 1×1 rectangle at the point is used instead.
QRect screenAt(QPoint point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen ? screen->availableGeometry() : QRect(point, QSize(1, 1));
}

} // namespace

LabelMenu::LabelMenu(std::vector<Item> items, int shown, int columnLength, const FormStyle& style, Keys keys)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_items(std::move(items))
    , m_columnLength(columnLength > 0 ? columnLength : static_cast<int>(m_items.size()))
    , m_shown(shown)
    , m_keys(std::move(keys))
    , m_navigation(enabledOf(m_items), shown, columnLength)
{
    setMouseTracking(true);
    prepareForm(this, FormStyle::Kind::Dialog, style);
    const QFontMetrics metrics(font());
    for (const Item& item : m_items) {
        // The & mnemonic markers are removed before measuring, because they are drawn as
        // underlines rather than as characters.
        m_itemWidth = std::max(m_itemWidth, metrics.horizontalAdvance(QString(item.caption).remove(QLatin1Char('&'))));
    }
    m_itemWidth += 2 * SidePadding;
    m_itemHeight = metrics.height() + 2 * VerticalPadding;
    m_leaveTimer.setInterval(LeaveCheckMs);
    connect(&m_leaveTimer, &QTimer::timeout, this, &LabelMenu::closeWhenLeft);
    // The item width is measured once here, over all items; setItems keeps it and only changes the
    // number of columns and rows.
    resize(sizeFor(m_shown));
}

QSize LabelMenu::sizeFor(int shown) const
{
    // Ceiling division: 40 items shown in columns of 24 give 2 columns and 24 rows, and with
    // 80-pixel items the width is 2·80 + 1 + 2 = 163.
    const int columns = (shown + m_columnLength - 1) / m_columnLength;
    const int rows = std::min(shown, m_columnLength);
    // One pixel of border all round and one between the columns.
    return {columns * m_itemWidth + (columns - 1) + 2, rows * m_itemHeight + 2};
}

QRect LabelMenu::itemRect(int position) const
{
    const int column = position / m_columnLength;
    const int row = position % m_columnLength;
    // Every column after the first moves one more pixel right for its separator, and all cells sit
    // inside the one-pixel border.
    return {1 + column * (m_itemWidth + 1), 1 + row * m_itemHeight, m_itemWidth, m_itemHeight};
}

int LabelMenu::positionAt(QPoint point) const
{
    for (int position = 0; position < m_shown; ++position) {
        if (itemRect(position).contains(point)) {
            return position;
        }
    }
    return -1;
}

void LabelMenu::setItems(std::vector<Item> items, int shown)
{
    // The keyboard position is carried across the rebuild; the new navigation starts at 0 and
    // keeps it there if the old item is now disabled or not shown.
    const int position = m_navigation.position();
    m_items = std::move(items);
    m_shown = shown;
    m_navigation = LabelMenuNavigation(enabledOf(m_items), shown, m_columnLength);
    m_navigation.hover(position);
    // The widened size is checked against the screen under the menu's centre, not the screen under
    // the pointer.
    const QRect widened = widenLabelMenu(geometry(), sizeFor(shown), screenAt(geometry().center()));
    setGeometry(widened);
    update();
}

std::optional<int> LabelMenu::exec(QPoint cursor, int inset)
{
    setGeometry(placeLabelMenu(cursor, size(), screenAt(cursor), inset));
    // Each exec starts with no result and with shown not yet emitted.
    m_result.reset();
    m_announced = false;
    // The local loop makes exec block while events are still processed; m_loop lets hideEvent end
    // it whatever made the menu hide.
    QEventLoop loop;
    m_loop = &loop;
    show();
    raise();
    activateWindow();
    m_leaveTimer.start();
    loop.exec();
    m_loop = nullptr;
    m_leaveTimer.stop();
    return m_result;
}

void LabelMenu::finish(std::optional<int> result)
{
    m_result = result;
    hide();
}

void LabelMenu::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // m_loop is null outside exec, so a hide at any other time has no loop to quit.
    if (m_loop) {
        m_loop->quit();
    }
}

bool LabelMenu::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The first UpdateRequest while the menu is visible marks its first paint, and m_announced
    // limits shown to one emission per exec.
    if (event->type() == QEvent::UpdateRequest && isVisible() && !m_announced) {
        m_announced = true;
        emit shown();
    }
    return handled;
}

void LabelMenu::closeWhenLeft()
{
    // The menu is a top-level window, so its geometry and QCursor::pos are both in global
    // coordinates.
    if (!geometry().contains(QCursor::pos())) {
        finish(std::nullopt);
    }
}

void LabelMenu::choose(int position)
{
    // An access key may choose an item of the hidden right column, as Select All's A does.
    if (position < 0 || position >= static_cast<int>(m_items.size())
        || !m_items[static_cast<std::size_t>(position)].enabled) {
        return;
    }
    // A keepOpen position carries out its own action; when the hook returns true the menu stays up
    // and no result is set.
    if (m_keys.keepOpen && m_keys.keepOpen(position)) {
        return;
    }
    finish(position);
}

void LabelMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor background = colourOf(FormStyle::BackgroundColor);
    const QColor line = colourOf(0xC0C0C0);
    // The whole widget is filled with the line colour first; cells are drawn one pixel short at
    // the bottom and one pixel apart, so the grey shows as the border, the row lines and the
    // column separator.
    painter.fillRect(rect(), line);
    for (int position = 0; position < m_shown; ++position) {
        const Item& item = m_items[static_cast<std::size_t>(position)];
        const QRect cell = itemRect(position);
        // A disabled item at the keyboard position is never drawn highlighted.
        const bool highlighted = position == m_navigation.position() && item.enabled;
        painter.fillRect(cell.adjusted(0, 0, 0, -1),
                         highlighted ? palette().color(QPalette::Active, QPalette::Highlight) : background);
        const QColor text = highlighted ? palette().color(QPalette::Active, QPalette::HighlightedText)
            : item.enabled              ? QColor(Qt::black)
                                        : palette().color(QPalette::Disabled, QPalette::WindowText);
        painter.setPen(text);
        // TextShowMnemonic draws the & access keys as underlines; the text rectangle gives up
        // SidePadding on the right.
        style()->drawItemText(&painter,
                              cell.adjusted(0, 0, -SidePadding, -1),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                              palette(),
                              true,
                              item.caption,
                              QPalette::NoRole);
    }
}

void LabelMenu::mouseMoveEvent(QMouseEvent* event)
{
    const int position = positionAt(event->position().toPoint());
    if (position >= 0 && position != m_navigation.position()) {
        m_navigation.hover(position);
        update();
    }
}

void LabelMenu::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the menu closes it with no choice; a release inside but between cells
    // gives -1, which choose ignores.
    if (!rect().contains(event->position().toPoint())) {
        finish(std::nullopt);
        return;
    }
    choose(positionAt(event->position().toPoint()));
}

void LabelMenu::keyPressEvent(QKeyEvent* event)
{
    // Keys act when they are let go.
    event->accept();
}

void LabelMenu::keyReleaseEvent(QKeyEvent* event)
{
    // A held arrow keeps moving; a held letter or Enter acts once.
    if (event->isAutoRepeat() && event->key() != Qt::Key_Down && event->key() != Qt::Key_Up) {
        return;
    }
    // Escape and Enter act once, while the arrow keys go on to the repaint below.
    switch (event->key()) {
    case Qt::Key_Escape:
        finish(std::nullopt);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(m_navigation.position());
        return;
    case Qt::Key_Down:
        m_navigation.down();
        break;
    case Qt::Key_Up:
        m_navigation.up();
        break;
    case Qt::Key_Right:
        m_navigation.right();
        break;
    case Qt::Key_Left:
        m_navigation.left();
        break;
    default:
        // Only A to Z reach accessKey, always as an upper-case letter, and the position it returns
        // still goes through choose's checks.
        if (m_keys.accessKey && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) {
            const QChar letter(QLatin1Char('A').unicode() + (event->key() - Qt::Key_A));
            if (const std::optional<int> position = m_keys.accessKey(letter)) {
                choose(*position);
            }
        }
        return;
    }
    // Only the arrow keys get this far, to repaint the new position.
    update();
}

} // namespace corvane
