/*
 * Shows up to twelve lines of text in a stay-on-top window and sends one of them, or an Enter, Tab
 * or Shift+Tab key, to the working program through the shared LogonTyping object. The constructor
 * builds one label per slot, the four buttons, a status line and a help panel, then highlights
 * slot 1 and places the window. Arrow keys and mouse hover move the highlight through setCurrent,
 * while Enter, P or a click types the highlighted or clicked line through typeItem. The window
 * deletes itself on close, so each typing call checks afterwards that it still exists before it
 * writes the status.
 */
#include "gui/logon/LogonListWindow.h"

#include "foundation/AppContext.h"
#include "foundation/Twips.h"
#include "gui/common/AppFormStyle.h"
#include "gui/common/HelpPanel.h"
#include "gui/shell/TrayIcon.h"
#include "logon/LogonPadLogic.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace corvane {

namespace {

// At least this many item rows are shown, so that the buttons keep their place for short lists.
constexpr int MinimumRows = 5;

} // namespace

LogonListWindow::LogonListWindow(AppContext& context, LogonTyping& typing, const QStringList& items, QPoint position)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_context(context)
    , m_typing(typing)
{
    // Closing deletes the window, which is why typeItem and pressButton hold a QPointer across
    // their typing calls.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(TrayIcon::programIcon());
    setWindowTitle(Caption);
    prepareForm(this, FormStyle::Kind::Dialog, formStyleOf(m_context));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    m_help = new HelpPanel([](const QString& key) { return HelpText::plain(logonListHelp(key)); }, this);
    m_help->setFollowsFocus(false);
    for (int k = 0; k < ItemCount; ++k) {
        // Slots past the end of the list stay empty, list entries past ItemCount are dropped, and
        // surrounding spaces are trimmed before the text is shown or typed.
        const QString text = k < items.size() ? items[k].trimmed() : QString();
        m_texts.append(text);
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
        label->setMinimumWidth(200);
        // With 3 items, slots 1 to 5 show and two of them are blank; with 8 items, slots 1 to 8
        // show. The rest stay hidden but still count when the arrow keys cycle.
        label->setVisible(k < std::max<qsizetype>(MinimumRows, items.size()));
        // Hover and clicks on each label are handled in eventFilter.
        label->installEventFilter(this);
        m_help->track(label, QStringLiteral("item"));
        layout->addWidget(label);
        m_items[k] = label;
    }
    auto* buttons = new QHBoxLayout;
    const QList<QPair<QString, QString>> named {{QStringLiteral("Log On"), QStringLiteral("logon")},
                                                {QStringLiteral("Back"), QStringLiteral("back")},
                                                {QStringLiteral("Forward"), QStringLiteral("forward")},
                                                {QStringLiteral("Close"), QStringLiteral("close")}};
    for (const auto& [name, key] : named) {
        auto* button = new QPushButton(name, this);
        // No button takes focus and none is an auto-default, so arrow keys, Enter and P keep
        // reaching keyPressEvent instead of clicking a button.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        m_help->track(button, key);
        buttons->addWidget(button);
        // Close only closes the window; the other three go through pressButton by their caption.
        if (name == QLatin1String("Close")) {
            connect(button, &QPushButton::clicked, this, &QWidget::close);
        } else {
            connect(button, &QPushButton::clicked, this, [this, name] { pressButton(name); });
        }
    }
    layout->addLayout(buttons);
    m_status = new QLabel(this);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    m_help->setPadding(0);
    m_help->setMinimumHeight(m_help->fontMetrics().lineSpacing() * 3);
    m_help->track(m_help, QStringLiteral("panel"));
    layout->addWidget(m_help);
    // Slot 1 is highlighted at the start, which matches the initial value of m_current.
    setCurrent(1);
    place(position);
}

LogonListWindow::~LogonListWindow() = default;

void LogonListWindow::place(QPoint position)
{
    // The window is sized first so that frameGeometry gives its real width and height for the
    // default place.
    adjustSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    // A remembered place is used only if it lies on the primary screen's full geometry. Otherwise
    // the window goes near the right edge, centred vertically: a 1080-pixel-high screen and a
    // 300-pixel-high frame give a top of (1080 - 300) / 2 = 390.
    if (!position.isNull() && area.contains(position)) {
        move(position);
        return;
    }
    const Twips twips = Twips::of(m_context.metrics);
    move(area.right() - twips.toPixelsX(RightInsetTwips) - frameGeometry().width(),
         area.top() + (area.height() - frameGeometry().height()) / 2);
}

void LogonListWindow::setCurrent(int position)
{
    // position is 1-based. Slot k+1 takes the highlight colours from its own palette, and every
    // other slot gets black on white.
    m_current = position;
    for (int k = 0; k < ItemCount; ++k) {
        QPalette palette = m_items[k]->palette();
        const bool current = k + 1 == position;
        palette.setColor(QPalette::Window, current ? palette.color(QPalette::Highlight) : QColor(Qt::white));
        palette.setColor(QPalette::WindowText, current ? palette.color(QPalette::HighlightedText) : QColor(Qt::black));
        m_items[k]->setPalette(palette);
    }
}

QString LogonListWindow::status() const
{
    return m_status->text();
}

void LogonListWindow::say(TypingResult result)
{
    // Only TargetNotInFront gives a message; every other result clears the line.
    m_status->setText(result == TypingResult::TargetNotInFront
                          ? QStringLiteral("The working program could not be brought to the front; nothing more "
                                           "was typed.")
                          : QString());
}

void LogonListWindow::typeItem(int position)
{
    // Positions outside 1..12 are ignored, but a hidden or empty slot still passes its empty text
    // to typeLine.
    if (position < 1 || position > ItemCount) {
        return;
    }
    // Events run while the keys go out: Esc or the next Net may end the window meanwhile.
    const QPointer<LogonListWindow> alive(this);
    const TypingResult result = m_typing.typeLine(m_texts[position - 1]);
    if (alive) {
        say(result);
    }
}

void LogonListWindow::pressButton(const QString& name)
{
    // Log On sends Enter, Back sends Shift+Tab, and any other name sends Tab.
    const QString keys = name == QLatin1String("Log On") ? QStringLiteral("{ENTER}")
        : name == QLatin1String("Back")                  ? QStringLiteral("+{TAB}")
                                                         : QStringLiteral("{TAB}");
    if (name == QLatin1String("Log On")) {
        // Log On also resets the highlight to slot 1.
        setCurrent(1);
    }
    const QPointer<LogonListWindow> alive(this);
    const TypingResult result = m_typing.sendKey(keys);
    if (alive) {
        say(result);
    }
}

void LogonListWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
        // The highlight wraps: Down from 12 gives 12 % 12 + 1 = 1, and Up from 1 gives 12.
        setCurrent(m_current % ItemCount + 1);
        return;
    case Qt::Key_Up:
        setCurrent(m_current == 1 ? ItemCount : m_current - 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // P types the highlighted line just as Enter does.
    case Qt::Key_P:
        typeItem(m_current);
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool LogonListWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The index equals ItemCount when watched is not one of the labels, so only item labels are
    // handled here.
    const int item = static_cast<int>(std::find(m_items.begin(), m_items.end(), watched) - m_items.begin());
    if (item < ItemCount) {
        if (event->type() == QEvent::Enter) {
            setCurrent(item + 1);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (m_items[item]->rect().contains(mouse->position().toPoint())) {
                typeItem(item + 1);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LogonListWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Emits the window's new top-left corner after every move.
    emit moved(pos());
}

void LogonListWindow::closeEvent(QCloseEvent* event)
{
    // m_closed makes closed fire only once, even if a close event arrives again.
    if (!m_closed) {
        m_closed = true;
        emit closed(pos());
    }
    QWidget::closeEvent(event);
}

} // namespace corvane
