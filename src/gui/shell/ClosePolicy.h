#pragma once

namespace corvane {

// What asked the main window to close.
enum class CloseReason {
    User, // the close box or the window menu
    Program, // an unload statement of the program itself
    SessionEnd, // the desktop session ends, or the program is told to terminate
};

enum class CloseAction {
    Proceed, // end the program without a question
    Minimize, // cancel the close and minimise
    RefuseUnsavedEdit, // cancel with "Please save or cancel this edit."
    AskShutdown, // ask with the shutdown form
    CancelOnce, // a one-shot cancel requested by the picture editor
};

struct CloseState
{
    bool restartRunning = false;
    bool closeToTray = false;
    bool editorHasUnsavedEdit = false;
    bool cancelNextClose = false;
};

// The close rules of the main window, in their order.
CloseAction decideClose(CloseReason reason, const CloseState& state);

} // namespace corvane
