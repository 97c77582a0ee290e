#pragma once

#include "gui/common/HelpText.h"

#include <QFrame>
#include <QHash>

#include <functional>

class QLabel;

namespace corvane {

// The quick-help panel of a form: shows the help of the control under the mouse or, unless told otherwise,
// with the focus. A mouse move with Shift, Ctrl or Alt held changes nothing, so the help stays while the
// mouse travels to it; a click on the panel emits clicked() (the forms close on it).
class HelpPanel : public QFrame
{
    Q_OBJECT

public:
    using Texts = std::function<HelpText(const QString& key)>;

    // The texts come from the controls' own: track(control, HelpText).
    explicit HelpPanel(QWidget* parent = nullptr);
    // The texts come by key: track(control, key).
    HelpPanel(Texts texts, QWidget* parent = nullptr);

    // The control (and whatever belongs to it: its frame, its label) shows this key's help.
    void track(QWidget* control, const QString& key);
    // The control shows this text.
    void track(QWidget* control, const HelpText& text);
    // The panel itself shows this help (how to use it), and shows it now.
    void describeItself(const QString& key);
    void describeItself(const HelpText& text);
    // Shows a key's help; the key already shown changes nothing, nor does an unknown key.
    void showKey(const QString& key);
    // Shows a key's help again, for texts that follow a setting.
    void refreshKey(const QString& key);
    void showText(const HelpText& text);
    // Floating pads leave the focus out: only the mouse chooses the help.
    void setFollowsFocus(bool follows) { m_followsFocus = follows; }
    // The text starts this far inside the panel's frame.
    void setPadding(int pixels);
    // The text part keeps at least this height.
    void setTextMinimumHeight(int pixels);
    // Takes the given width and the height the longest of its texts needs at that width.
    void reserveRoom(int width);
    // Title and paragraphs as shown, separated by empty lines.
    QString shownText() const;

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    HelpText textOf(const QString& key) const;
    void display(const HelpText& text);

    Texts m_texts;
    QHash<QString, HelpText> m_ownTexts;
    QHash<QObject*, QString> m_keys;
    QString m_key;
    bool m_followsFocus = true;
    QLabel* m_title;
    QLabel* m_first;
    QLabel* m_second;
};

} // namespace corvane
