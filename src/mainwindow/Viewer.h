#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace corvane {

// The preview window: the text or the picture of the clip under the mouse. It is shown without taking the
// focus from the working program and stays out of the task bar; its text cannot be typed into.
class Viewer : public QWidget
{
    Q_OBJECT

public:
    static inline const QString Caption = QStringLiteral("To use mouse, hold down Ctrl key.");

    // owner: the main window, so that the preview belongs to it and stays out of the task bar.
    explicit Viewer(QWidget* owner);

    // The text box and the picture sit this far inside the window.
    void placeContents(int margin);
    // Plain text, never rich text. A secret's selection is copied through secretCopied, never directly.
    void showText(const QString& text, bool secret);
    void showPicture(const QImage& picture);
    void clear();
    QString shownText() const;
    bool showsPicture() const;
    // A picture as it is drawn now; null when none is shown.
    QImage shownPicture() const;
    void showWithoutActivation();

signals:
    void secretCopied(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitPicture();

    QWidget* m_display = nullptr;
    QLabel* m_picture = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QImage m_image;
    bool m_secret = false;
    int m_margin = 4;
};

} // namespace corvane
