#pragma once

#include <QPlainTextEdit>

namespace corvane {

// The editor's text box. Cut, Copy, Paste, Undo and Redo go to the editor, which knows what may reach the
// clipboard; while the text is a secret the box gives nothing to a drag or to the X11 selection.
class ClipTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ClipTextBox(QWidget* parent = nullptr);

    void setSecret(bool secret) { m_secret = secret; }
    bool isSecret() const { return m_secret; }

signals:
    void cutRequested();
    void copyRequested();
    void pasteRequested();
    void undoRequested();
    void redoRequested();
    void keyPressed();
    void keyReleased();
    void menuRequested(const QPoint& globalPosition);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool m_secret = false;
};

} // namespace corvane
