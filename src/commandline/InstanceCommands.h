#pragma once

#include "cli/CellAddress.h"
#include "cli/InstanceProtocol.h"
#include "platform/ClipboardPort.h"

#include <functional>
#include <optional>

namespace corvane {

class ClipCapture;
class ClipPaste;
class ClipRestore;
class ClipStore;
class ClipboardWatcher;
class EncryptionSession;
class PasswordPrompts;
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
    PasswordPrompts& passwordPrompts;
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
// engines: the same restore and paste paths as a click, the same password prompt for an encrypted clip.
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
    bool holdsClip(int place, int index) const;
    QString caption(int place, int index) const;
    QString label(int place, int index) const;

    // Whether the cell named holds an encrypted clip (its password may be asked).
    bool namesEncryptedClip(const QString& cellText) const;

    InstanceReply list(const CliCommand& command);
    InstanceReply read(const CliCommand& command);
    InstanceReply readPicture(const Cell& cell, const QByteArray& bytes);
    InstanceReply copy(const CliCommand& command, const std::function<bool()>& clientWaiting);
    InstanceReply add(const InstanceRequest& request);
    InstanceReply tooLargeToAdd() const;
    InstanceReply paste(const CliCommand& command);
    InstanceReply folderBusy() const;

    AppContext& m_context;
    InstanceCommandEngines m_engines;
    ClipboardLimits m_limits;
    InstanceCommandHooks m_hooks;
};

} // namespace corvane
