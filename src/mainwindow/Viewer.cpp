/*
 * Shows either the text or the picture of a clip inside a display area inset by a margin. showText
 * and showPicture each hide the other widget, so at most one is visible, and shownText and
 * showsPicture report which one that is. placeContents lays the widgets out again on every resize,
 * and fitPicture shrinks an oversized picture to the room available. An event filter on the text
 * box drops typing, hides the window on F1 to F12 and handles copying itself.
 */
#include "mainwindow/Viewer.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace corvane {

namespace {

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
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(Caption);
    // show() then leaves the keyboard focus with whichever window has it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);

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
    // The scroll bar is always there, so the width left for text does not change when the text
    // grows past one screen.
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setContextMenuPolicy(Qt::NoContextMenu);
    m_text->installEventFilter(this);
}

void Viewer::placeContents(int margin)
{
    m_margin = margin;
    // For example, a 300x200 window with margin 4 gives a display area at (4,4) of 292x192, and
    // the text box and the picture both fill it.
    const QRect inside = rect().adjusted(margin, margin, -margin, -margin);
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
    // The last margin is kept, so resizes reuse it; before the first placeContents call it is 4.
    placeContents(m_margin);
}

void Viewer::showText(const QString& text, bool secret)
{
    m_secret = secret;
    // Clearing the stored image makes showsPicture false and turns fitPicture into a no-op until
    // the next picture.
    m_image = QImage();
    m_picture->hide();
    m_picture->clear();
    m_text->setPlainText(text);
    // Each new text starts scrolled to the top.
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
    // isVisibleTo checks visibility relative to the viewer, so this works while the viewer itself
    // is hidden. It returns empty while a picture is shown.
    return m_text->isVisibleTo(this) ? m_text->toPlainText() : QString();
}

bool Viewer::showsPicture() const
{
    return m_picture->isVisibleTo(this) && !m_image.isNull();
}

QImage Viewer::shownPicture() const
{
    // Returns the label's pixmap, which is the scaled copy when the picture was shrunk, not the
    // stored original.
    return showsPicture() ? m_picture->pixmap().toImage() : QImage();
}

void Viewer::fitPicture()
{
    if (m_image.isNull()) {
        return;
    }
    const QSize room = m_display->size();
    // Pictures are only ever shrunk: 800x600 in a 292x192 area becomes 256x192. Smaller pictures
    // keep their size and are centred by the label.
    const QImage fitted = m_image.width() > room.width() || m_image.height() > room.height()
        ? m_image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : m_image;
    m_picture->setPixmap(QPixmap::fromImage(fitted));
}

void Viewer::showWithoutActivation()
{
    // show() is called only when the viewer is hidden; raise() runs every time to bring it to the
    // front without activating it.
    if (!isVisible()) {
        show();
    }
    raise();
}

bool Viewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_text || event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Any of F1 to F12 hides the viewer, and the key goes no further.
    if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F12) {
        hide();
        return true;
    }
    if (key->matches(QKeySequence::Copy)) {
        // A QTextCursor selection separates paragraphs with U+2029; these become plain newlines.
        const QString selected = m_text->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n');
        if (m_secret) {
            // A secret selection is handed to the signal even when it is empty; the clipboard is
            // not touched here.
            emit secretCopied(selected);
        } else if (!selected.isEmpty()) {
            QApplication::clipboard()->setText(selected);
        }
        // A copy key is consumed whether or not anything was copied.
        return true;
    }
    // Nothing can be typed into the text: every other key is dropped.
    return !scrollsTheText(key->key());
}

} // namespace corvane
