#pragma once

#include <QString>

#include <functional>

namespace corvane {

// What a restore is asked to do after the clip is on the clipboard.
struct PasteRequest
{
    bool directPaste = false; // send the paste keys
    bool formFill = false; // clear the field first, paste, then move to the next field
    int backspaces = 0; // typed characters to delete in the target before the paste (a macro's abbreviation)
};

enum class PasteOutcome {
    Pasted, // the keys went to the target window
    Loaded, // the clip is on the clipboard and the target in front; no keys were asked for
    TargetNotInFront, // the target window could not be brought to the front: no keys were sent
    ClipboardUnavailable, // the clipboard text could not be read
    Busy, // another paste is running
    FolderBusy, // an operation holds the data folder (a backup, restore, move or import)
    // The restore failed; nothing was sent.
    NotDeciphered, // the password was not given, or the clip cannot be deciphered
    Unreadable, // the clip's file holds nothing that can be put on the clipboard
    ClipboardLocked, // another program holds the clipboard
    LogonSet, // the clip is a logon set: its window opened instead
};

// Puts a clip's stored formats on the clipboard with the own marker, checks that it got there, then pastes
// it into the target window as the request says (ClipPaste::paste).
using RestoreClipFunction = std::function<PasteOutcome(const QString& dataFile, const PasteRequest& request)>;

} // namespace corvane
