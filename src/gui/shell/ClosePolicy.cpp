/*
 * Picks the close action by fixed-order rules: a running restart proceeds, then a pending one-shot
 * cancel; session end proceeds, program close minimises; only user closes reach tray, unsaved-edit
 * refusal, then the shutdown question.
 */
#include "gui/shell/ClosePolicy.h"

namespace corvane {

CloseAction decideClose(CloseReason reason, const CloseState& state)
{
    if (state.restartRunning) {
        return CloseAction::Proceed;
    }
    if (state.cancelNextClose) {
        return CloseAction::CancelOnce;
    }
    switch (reason) {
    case CloseReason::SessionEnd:
        return CloseAction::Proceed;
    case CloseReason::Program:
        return CloseAction::Minimize;
    case CloseReason::User:
        break;
    }
    if (state.closeToTray) {
        return CloseAction::Minimize;
    }
    if (state.editorHasUnsavedEdit) {
        return CloseAction::RefuseUnsavedEdit;
    }
    return CloseAction::AskShutdown;
}

} // namespace corvane
