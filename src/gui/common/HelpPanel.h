#pragma once

#include "gui/options/OptionsHelp.h"

#include <QFrame>
#include <QHash>

#include <functional>

class QLabel;

namespace corvane {

// The help panel of an options dialog: shows the help of the control under the mouse or with the focus.
// A mouse move with Shift, Ctrl or Alt held changes nothing, so the help stays while the mouse travels;
// a click on the panel asks to close the dialog.
class HelpPanel : public QFrame
{
    Q_OBJECT

public:
    HelpPanel(std::function<HelpText(const QString&)> texts, QWidget* parent = nullptr);

    // The control (and whatever belongs to it: its frame, its label) shows this key's help.
    void track(QWidget* control, const QString& key);
    // Shows a key's help; the key already shown changes nothing.
    void showKey(const QString& key);
    // Takes the given width and the height the longest of its texts needs at that width.
    void reserveRoom(int width);
    QString shownText() const;

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<HelpText(const QString&)> m_texts;
    QHash<QObject*, QString> m_keys;
    QString m_key;
    QLabel* m_title;
    QLabel* m_first;
    QLabel* m_second;
};

} // namespace corvane
