#pragma once

#include <QString>

#include <functional>

namespace corvane {

// What a restore is asked to do after the clip is on the clipboard.
struct PasteRequest
{
    bool directPaste = false; // send the paste keys
    bool formFill = false; // clear the field first, paste, then move to the next field
};

enum class PasteOutcome {
    Pasted, // the keys went to the target window
    Loaded, // the clip is on the clipboard and the target in front; no keys were asked for
    TargetNotInFront, // the target window could not be brought to the front: no keys were sent
    ClipboardUnavailable, // the clipboard text could not be read
    Busy, // another paste is running
};

// Puts a clip's stored formats on the clipboard with the own marker, then hands over to
// PasteEngine::pasteIntoTarget with the request.
using RestoreClipFunction = std::function<PasteOutcome(const QString& dataFile, const PasteRequest& request)>;

} // namespace corvane
