#pragma once

#include "gui/common/FormStyle.h"
#include "gui/options/ViewOptionsModel.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <optional>

class QButtonGroup;
class QLabel;

namespace corvane {

class HelpPanel;

// "View n Options": the settings of the current view. Every choice applies to the main window and is
// saved at once; with Ctrl held (Shift, Ctrl or Alt for the check boxes) it also goes to views 1 to 8.
// F1 to F8 close the dialog and ask for another view.
class ViewOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    struct Hooks
    {
        std::function<void()> openTxtOptions;
    };

    ViewOptionsDialog(ViewOptionsModel& model,
                      int viewIndex,
                      Hooks hooks,
                      const FormStyle& style,
                      QWidget* parent = nullptr);

    // The view a function key asked for, once the dialog has closed.
    std::optional<int> requestedView() const { return m_requestedView; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The widget that takes the focus for a control: a row's chosen button.
    QWidget* focusTarget(ViewControl control) const;
    struct Row
    {
        QWidget* frame = nullptr;
        QButtonGroup* options = nullptr;
        QWidget* control = nullptr;
    };

    // A row of two choices, or a framed list of more.
    QWidget* optionRow(ViewControl control,
                       const QString& caption,
                       const QList<std::pair<int, QString>>& choices,
                       const QString& name);
    QWidget* checkBox(ViewControl control, const QString& caption, const QString& name);
    // A check box's choice with Shift, Ctrl or Alt held also goes to views 1 to 8.
    void choose(ViewControl control, int value, Qt::KeyboardModifiers modifiers);
    void refresh();
    bool handleKeyPress(QKeyEvent* event);
    bool handleKeyRelease(QKeyEvent* event);

    ViewOptionsModel& m_model;
    Hooks m_hooks;
    QHash<int, Row> m_rows;
    HelpPanel* m_help = nullptr;
    QList<QLabel*> m_captions;
    std::optional<int> m_requestedView;
    bool m_refreshing = false;
    Qt::KeyboardModifiers m_inputModifiers;
};

} // namespace corvane
