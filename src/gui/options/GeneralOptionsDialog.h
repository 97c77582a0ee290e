#pragma once

#include "gui/common/FormStyle.h"
#include "gui/options/GeneralOptionsModel.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;

namespace corvane {

class HelpPanel;

// " Options": the program-wide options. Every choice applies and is saved at once; there is no OK or
// Cancel. The widgets only show the model's values and pass choices to it.
class GeneralOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    struct Hooks
    {
        std::function<void()> openCleanUpOptions;
        std::function<void()> playAlertSound;
    };

    static inline const QString Caption = QStringLiteral(" Options");

    GeneralOptionsDialog(GeneralOptionsModel& model, Hooks hooks, const FormStyle& style, QWidget* parent = nullptr);

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The widget that takes the focus for a control: a row's chosen button.
    QWidget* focusTarget(GeneralControl control) const;
    struct Row
    {
        QWidget* frame = nullptr;
        QButtonGroup* options = nullptr;
        QWidget* control = nullptr;
    };

    QWidget* optionRow(GeneralControl control, const QString& caption, const QStringList& choices, const QString& name);
    QWidget* checkBox(GeneralControl control, const QString& caption, const QString& name);
    void track(QWidget* widget, GeneralControl control);
    void choose(GeneralControl control, int value);
    // Shows every control's value and the warning colours as the model has them now.
    void refresh();
    bool handleKey(QKeyEvent* event);

    GeneralOptionsModel& m_model;
    Hooks m_hooks;
    QHash<int, Row> m_rows;
    QLineEdit* m_reduceText = nullptr;
    QList<QLabel*> m_captions;
    HelpPanel* m_help = nullptr;
    bool m_refreshing = false;
};

} // namespace corvane
