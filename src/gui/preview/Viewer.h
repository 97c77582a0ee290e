#pragma once

#include <QImage>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QMouseEvent;
class QPlainTextEdit;

namespace corvane {

// The preview window: the text or the picture of the clip under the mouse. It is shown without taking the
// focus from the working program and stays out of the task bar: the window manager leaves it alone, so it
// draws its own caption, by which it is moved, and takes the focus only when clicked. Its text cannot be
// typed into.
class Viewer : public QWidget
{
    Q_OBJECT

public:
    static inline const QString Caption = QStringLiteral("To use mouse, hold down Ctrl key.");

    // owner: the main window, so that the preview belongs to it and stays out of the task bar.
    explicit Viewer(QWidget* owner);

    // The caption's height, and how far inside the rest of the window the text box and the picture sit.
    void placeContents(int captionHeight, int margin);
    // Plain text, never rich text. A selection is copied through copied, never directly, so that it goes on
    // the clipboard marked as ours (and a secret with the password-manager hint).
    void showText(const QString& text, bool secret);
    void showPicture(const QImage& picture);
    void clear();
    QString shownText() const;
    bool showsPicture() const;
    // A picture as it is drawn now; null when none is shown.
    QImage shownPicture() const;
    void showWithoutActivation();

signals:
    void copied(const QString& text, bool secret);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitPicture();
    bool textKey(const QKeyEvent* key);
    bool captionMouse(const QMouseEvent* mouse);

    QLabel* m_caption = nullptr;
    QWidget* m_display = nullptr;
    QLabel* m_picture = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QImage m_image;
    bool m_secret = false;
    int m_captionHeight = 18;
    int m_margin = 4;
    QPoint m_grab; // where the caption was taken, from the window's top left
};

} // namespace corvane
