/*
 * A frameless, always-on-top tool window that shows either read-only plain text or a fitted
 * picture under a caption it draws itself. The text box and the picture label fill the same
 * display area, and showText or showPicture makes exactly one of them visible; shownText and
 * showsPicture read that visibility back. One event filter serves the caption (dragging), the
 * text's viewport (taking the focus on a click) and the text box (keys). resizeEvent reapplies the
 * last caption height and margin given to placeContents.
 */
#include "gui/preview/Viewer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace corvane {

namespace {

// Keys the text box keeps, so a selection can still be moved and the text scrolled.
bool scrollsTheText(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

Viewer::Viewer(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint)
{
    setWindowTitle(Caption);
    // show() then leaves the focus with the program that has it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);

    m_caption = new QLabel(Caption, this);
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setAutoFillBackground(true);
    m_caption->setBackgroundRole(QPalette::Highlight);
    m_caption->setForegroundRole(QPalette::HighlightedText);
    m_caption->setCursor(Qt::SizeAllCursor);
    m_caption->installEventFilter(this);

    m_display = new QWidget(this);
    m_display->setAutoFillBackground(true);
    m_display->setBackgroundRole(QPalette::Base);
    m_picture = new QLabel(m_display);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->hide();
    m_text = new QPlainTextEdit(m_display);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setContextMenuPolicy(Qt::NoContextMenu);
    m_text->installEventFilter(this);
    // Mouse presses land on the viewport and keys on the edit itself, so both are watched.
    m_text->viewport()->installEventFilter(this);
}

void Viewer::placeContents(int captionHeight, int margin)
{
    m_captionHeight = captionHeight;
    m_margin = margin;
    // Inset by one pixel on the left, right and top so the outline drawn in paintEvent stays
    // visible.
    m_caption->setGeometry(1, 1, width() - 2, captionHeight);
    // Example: a 400 by 300 window with caption 18 and margin 4 puts the display at (4, 22), 392
    // by 274.
    const QRect inside = rect().adjusted(margin, captionHeight + margin, -margin, -margin);
    m_display->setGeometry(inside);
    m_text->setGeometry(m_display->rect());
    m_picture->setGeometry(m_display->rect());
    // A tab takes the room of six blanks, as in the clip's stored preview.
    m_text->setTabStopDistance(m_text->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 6);
    fitPicture();
}

void Viewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeContents(m_captionHeight, m_margin);
}

void Viewer::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The window manager draws no border around it.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // Shrunk by one so the one-pixel outline falls on the last column and row instead of past
    // them.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Viewer::showText(const QString& text, bool secret)
{
    m_secret = secret;
    // Dropping the image makes showsPicture false and turns fitPicture into a no-op on later
    // resizes.
    m_image = QImage();
    m_picture->hide();
    m_picture->clear();
    m_text->setPlainText(text);
    m_text->verticalScrollBar()->setValue(0);
    m_text->show();
}

void Viewer::showPicture(const QImage& picture)
{
    m_secret = false;
    m_text->clear();
    m_text->hide();
    m_image = picture;
    fitPicture();
    m_picture->show();
}

void Viewer::clear()
{
    showText(QString(), false);
}

QString Viewer::shownText() const
{
    // Visibility relative to the viewer, so the answer holds while the viewer itself is hidden.
    return m_text->isVisibleTo(this) ? m_text->toPlainText() : QString();
}

bool Viewer::showsPicture() const
{
    return m_picture->isVisibleTo(this) && !m_image.isNull();
}

QImage Viewer::shownPicture() const
{
    // The label's pixmap, so a shrunk picture comes back at its shrunk size.
    return showsPicture() ? m_picture->pixmap().toImage() : QImage();
}

void Viewer::fitPicture()
{
    if (m_image.isNull()) {
        return;
    }
    const QSize room = m_display->size();
    // Only shrinks: an 800 by 600 image in a 400 by 400 room becomes 400 by 300, while a smaller
    // one keeps its size and is centred.
    const QImage fitted = m_image.width() > room.width() || m_image.height() > room.height()
        ? m_image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : m_image;
    m_picture->setPixmap(QPixmap::fromImage(fitted));
}

void Viewer::showWithoutActivation()
{
    if (!isVisible()) {
        show();
    }
    // Raised even when already shown, to come back above other windows.
    raise();
}

bool Viewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_caption) {
        const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove;
        return mouse && captionMouse(static_cast<QMouseEvent*>(event));
    }
    if (watched == m_text->viewport() && event->type() == QEvent::MouseButtonPress) {
        // Clicked into: now the keys may come here, to copy or scroll.
        activateWindow();
        m_text->setFocus();
        // Returning false lets the press go on to place the cursor or start a selection.
        return false;
    }
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        return textKey(static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

bool Viewer::captionMouse(const QMouseEvent* mouse)
{
    // Without the left button nothing is dragged and the event goes on.
    if (!(mouse->buttons() & Qt::LeftButton)) {
        return false;
    }
    const QPoint global = mouse->globalPosition().toPoint();
    if (mouse->type() == QEvent::MouseButtonPress) {
        // Example: a window at (100, 100) pressed at (130, 110) gives (30, 10), and a move to
        // (200, 300) puts the window at (170, 290).
        m_grab = global - pos();
    } else {
        move(global - m_grab);
    }
    return true;
}

bool Viewer::textKey(const QKeyEvent* key)
{
    // F1 to F12 hide the preview and are consumed.
    if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F12) {
        hide();
        return true;
    }
    if (key->matches(QKeySequence::Copy)) {
        // selectedText separates paragraphs with U+2029, and these become newlines. The copy key
        // is consumed even with nothing selected.
        const QString selected = m_text->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n');
        if (!selected.isEmpty()) {
            emit copied(selected, m_secret);
        }
        return true;
    }
    // Nothing can be typed into the text: every other key is dropped.
    return !scrollsTheText(key->key());
}

} // namespace corvane
