#pragma once

#include "cli/CellAddress.h"
#include "cli/InstanceProtocol.h"
#include "commandline/EncryptedClipRelease.h"
#include "platform/ClipboardPort.h"
#include "safety/CommandLineAccess.h"

#include <functional>
#include <optional>

namespace corvane {

class ClipCapture;
class ClipPaste;
class ClipRequestPrompts;
class ClipRestore;
class ClipStore;
class ClipboardWatcher;
class EncryptionSession;
class PasteEngine;
struct AppContext;
class DataFolderGate;

// What the commands need of the window.
struct InstanceCommandHooks
{
    std::function<void()> bringToFront;
    // A clip was written: the grid shows it.
    std::function<void()> refreshGrid;
};

// The engines the commands run on, those of the main window.
struct InstanceCommandEngines
{
    ClipStore& store;
    EncryptionSession& encryption;
    // The question and the log-on prompt for an encrypted clip.
    ClipRequestPrompts& clipPrompts;
    ClipboardWatcher& watcher;
    ClipRestore& restore;
    ClipCapture& capture;
    ClipPaste& clipPaste;
    PasteEngine& paste;
    // Held while a backup, restore, move or import works on the data folder: the commands that read or
    // write it are answered "busy" meanwhile.
    const DataFolderGate& gate;
};

// Carries out the command line's requests in the running instance, on its data folder and through its
// engines: the same restore and paste paths as a click. An encrypted clip is given only as the encryption
// options say, the user asked each time by default, naming the program and the clip.
class InstanceCommands
{
public:
    InstanceCommands(AppContext& context,
                     InstanceCommandEngines engines,
                     ClipboardLimits limits,
                     InstanceCommandHooks hooks);

    // clientWaiting: whether the client still waits; asked again after the user was asked for a password,
    // so that nothing is done for a client that gave up meanwhile.
    InstanceReply run(const InstanceRequest& request, const std::function<bool()>& clientWaiting);
    // Whether the request may ask the user (an encrypted clip's password) or drives the clipboard, the keys
    // or the window: such requests run one at a time.
    bool runsAlone(const InstanceRequest& request) const;

private:
    // A cell the command line named: its place, its number there and how the user wrote it.
    struct Cell
    {
        int place = 0;
        int index = 0;
        QString label;
        QString dataFile;
    };

    std::optional<Cell> locate(const QString& text, InstanceReply& reply) const;
    std::optional<int> sheetOf(const QString& text, InstanceReply& reply) const;
    QString caption(int place, int index) const;
    QString label(int place, int index) const;

    // Whether the cell named holds an encrypted clip (its password may be asked).
    bool namesEncryptedClip(const QString& cellText) const;

    // The program's request for the encrypted clip in the cell, for the user to decide.
    EncryptedClipRelease releaseOf(const Cell& cell, const RequestingProgram& program);
    static InstanceReply withheld(EncryptedClipRelease::Decision decision, const Cell& cell, const QString& outcome);

    InstanceReply list(const CliCommand& command);
    InstanceReply read(const InstanceRequest& request);
    InstanceReply readPicture(const Cell& cell, const QByteArray& bytes);
    InstanceReply copy(const InstanceRequest& request, const std::function<bool()>& clientWaiting);
    InstanceReply add(const InstanceRequest& request);
    InstanceReply tooLargeToAdd() const;
    InstanceReply paste(const CliCommand& command);
    InstanceReply folderBusy() const;

    AppContext& m_context;
    InstanceCommandEngines m_engines;
    CommandLineAccess m_access;
    ClipboardLimits m_limits;
    InstanceCommandHooks m_hooks;
};

} // namespace corvane
