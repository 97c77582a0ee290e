#pragma once

#include "foundation/TxtOptions.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace corvane {

class ClipboardPort;

// The clipboard's text: the Unicode record, else the narrow one, cut at the first NUL; nothing without
// either. The clipboard must be open.
std::optional<QString> readClipboardText(ClipboardPort& clipboard);

// What the clean-up needs from the capture and paste code, which lies above this library.
struct CleanUpClipboardHooks
{
    // Waits while handling events; used between attempts to open a busy clipboard.
    std::function<void(int milliseconds)> pause;
    // Puts the clip on the clipboard with all its formats, without pasting; false when it could not.
    std::function<bool()> putClipOnClipboard;
    // Sends a key sequence ("^(v)" or "+{INSERT}") to the working program.
    std::function<void(const QString& keys)> sendKeys;
};

// Replaces the clipboard's text by its cleaned form, alone, with the own marker in the same put so that the
// watcher never takes the change for a new clip. False when the clipboard stayed busy or held no text.
bool autoCleanClipboard(ClipboardPort& clipboard,
                        std::uint32_t markerFormat,
                        const TxtOptions& autoClean,
                        const CleanUpClipboardHooks& hooks);

struct PlainTextPaste
{
    bool pasteKeys = true; // false when the view pastes nothing automatically
    int pasteMethod = 0; // 0 "^(v)", 1 "+{INSERT}"
};

// The Txt button and "Paste Plain Text": the clip goes on the clipboard, its text is cleaned with the view's
// Txt record and put back alone with the marker, and the paste keys follow 200 ms later. The caller stops
// the capture timer, shows the busy pointer and applies the minimise rule around it.
bool pastePlainText(ClipboardPort& clipboard,
                    std::uint32_t markerFormat,
                    const TxtOptions& viewTxt,
                    const PlainTextPaste& paste,
                    const CleanUpClipboardHooks& hooks);

} // namespace corvane
