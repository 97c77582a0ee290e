#pragma once

#include "gui/common/HelpText.h"
#include "texteditor/EditorTools.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane {

// A button of the tools bar, in the bar's order (six to a row).
struct EditorToolButton
{
    EditorTool tool;
    QString caption;
    // The right-click (and Ctrl+Enter) form, if the button has two.
    std::optional<EditorTool> other;
    HelpText help;
};

// An item of the Tools menu, which stands in for the bar.
struct EditorToolMenuItem
{
    QString caption;
    EditorTool tool;
    bool separatorBefore;
};

const QList<EditorToolButton>& editorToolButtons();
const QList<EditorToolMenuItem>& editorToolMenuItems();

// The quick help of the editor's other controls.
namespace ClipEditorHelp {
HelpText clipText();
HelpText save();
HelpText cancel();
HelpText quickHelp();
HelpText caption();
HelpText colour();
} // namespace ClipEditorHelp

} // namespace corvane
