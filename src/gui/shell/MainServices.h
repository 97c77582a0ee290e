#pragma once

#include "backup/DataFolderWriters.h"
#include "capture/ClipCapture.h"
#include "capture/ClipPaste.h"
#include "capture/ClipRestore.h"
#include "capture/ClipboardFormats.h"
#include "capture/ClipboardWatcher.h"
#include "capture/ExcludeList.h"
#include "capture/HotKeyHook.h"
#include "capture/KeySender.h"
#include "capture/PasteEngine.h"
#include "capture/SpecialActions.h"
#include "foundation/ClipStore.h"
#include "foundation/TxtOptions.h"
#include "gui/commandline/DialogClipRequestPrompts.h"
#include "gui/safety/DialogPasswordPrompts.h"
#include "logon/LogonTyping.h"
#include "safety/EncryptionSession.h"
#include "safety/IdleLogOff.h"
#include "texteditor/TextSearch.h"

#include <memory>

namespace corvane {

// The engines of one run of the main window. MainController builds them once, before any controller, and
// hands them to the controllers by reference; a controller never builds an engine of its own.
struct MainServices
{
    std::unique_ptr<ClipStore> store;
    std::unique_ptr<ClipboardFormats> formats;
    std::unique_ptr<ExcludeList> exclude;
    // The automatic clean-up choices (AutoClean.dat).
    TxtOptions autoClean;
    std::unique_ptr<ClipCapture> capture;
    std::unique_ptr<EncryptionSession> encryption;
    std::unique_ptr<DialogPasswordPrompts> passwordPrompts;
    // What a command-line program that asks for an encrypted clip is asked about.
    std::unique_ptr<DialogClipRequestPrompts> clipRequestPrompts;
    std::unique_ptr<IdleLogOff> idleLogOff;
    std::unique_ptr<ClipRestore> restore;
    std::unique_ptr<KeySender> keySender;
    std::unique_ptr<PasteEngine> paste;
    std::unique_ptr<SpecialActions> specialActions;
    std::unique_ptr<ClipboardWatcher> watcher;
    // Every paste of a stored clip goes through it.
    std::unique_ptr<ClipPaste> clipPaste;
    // What the logon windows type.
    std::unique_ptr<LogonTyping> logonTyping;
    // Only where the platform has global keys.
    std::unique_ptr<HotKeyHook> hotKeys;
    // Windows that write into the data folder; they let go while it is moved or restored.
    std::unique_ptr<DataFolderWriters> dataFolderWriters;
    // The text last looked for, shared by the main window's Find and the editor's Find and Replace.
    SearchState search;
};

} // namespace corvane
