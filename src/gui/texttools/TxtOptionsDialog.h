#pragma once

#include "foundation/TxtOptions.h"
#include "texttools/TxtOptionsEditor.h"

#include <QDialog>

#include <array>

class QCheckBox;

namespace corvane {

// " Auto Cleaning Options" (AutoTxtSettings) and " Txt Button Options" (TxtSettings): one check box per
// clean-up step; every change is saved at once, there is no OK or Cancel.
class TxtOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    TxtOptionsDialog(TxtOptionsEditor& editor, QWidget* parent = nullptr);

    static QString caption(TxtOptionsEditor::Target target);
    QCheckBox* checkBox(TxtOptions::Option option) const { return m_boxes[option]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool handleKey(QKeyEvent* event);
    void applyBox(TxtOptions::Option option, Qt::KeyboardModifiers modifiers);

    TxtOptionsEditor& m_editor;
    std::array<QCheckBox*, TxtOptions::OptionCount> m_boxes {};
};

} // namespace corvane
