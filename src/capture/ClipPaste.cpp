/*
 * Every paste of a stored clip runs the same way: the data folder gate is checked first, then a
 * CapturePause held until return keeps capturing stopped while ClipRestore puts the clip on the
 * clipboard, and PasteEngine sends it to the working program. Outcomes pass through told, which
 * turns them into a message for the tell callback. pastePicture swaps the picture option only
 * around one paste. bulkPaste repeats paste clip by clip with separator keys and delays between,
 * so each clip rechecks the gate and restores on its own.
 */
#include "capture/ClipPaste.h"

#include "capture/CapturePause.h"
#include "capture/ClipRestore.h"
#include "capture/ClipboardWatcher.h"
#include "foundation/AppContext.h"
#include "foundation/DataFolderGate.h"
#include "foundation/PauseMs.h"

#include <QFileInfo>

namespace corvane {

namespace {

// Turns the bulk separator into the key string that sendToTarget sends after each clip; a value
// not listed gives an empty string.
QString separatorKeys(BulkSeparator separator)
{
    switch (separator) {
    case BulkSeparator::TwoEnters:
        return QStringLiteral("{ENTER}{ENTER}");
    case BulkSeparator::Tab:
        return QStringLiteral("{TAB}");
    case BulkSeparator::Down:
        return QStringLiteral("{DOWN}");
    }
    return {};
}

// Why nothing is pasted when the restore did not put the clip on the clipboard.
PasteOutcome restoreFailure(RestoreResult result)
{
    // Restored and Unreadable both fall through to Unreadable; the callers only come here when the
    // result is not Restored.
    switch (result) {
    case RestoreResult::Busy:
        return PasteOutcome::Busy;
    case RestoreResult::NotDeciphered:
        return PasteOutcome::NotDeciphered;
    case RestoreResult::LogonSet:
        return PasteOutcome::LogonSet;
    case RestoreResult::Locked:
        return PasteOutcome::ClipboardLocked;
    case RestoreResult::Restored:
    case RestoreResult::Unreadable:
        break;
    }
    return PasteOutcome::Unreadable;
}

} // namespace

// An empty text means nothing is said. LogonSet is silent because the restore has already handed
// the text to the logon set hook.
QString pasteOutcomeText(PasteOutcome outcome)
{
    switch (outcome) {
    case PasteOutcome::Pasted:
    case PasteOutcome::Loaded:
    case PasteOutcome::LogonSet:
        return {};
    case PasteOutcome::TargetNotInFront:
        return QStringLiteral("The working program could not be brought to the front; the clip is on the clipboard.");
    case PasteOutcome::ClipboardUnavailable:
        return QStringLiteral("The clipboard text could not be read; nothing was pasted.");
    case PasteOutcome::Busy:
        return QStringLiteral("Another paste was still running; nothing was pasted.");
    case PasteOutcome::FolderBusy:
        return QStringLiteral("The data folder is busy; nothing was pasted.");
    case PasteOutcome::NotDeciphered:
        return QStringLiteral("The clip was not deciphered; nothing was pasted.");
    case PasteOutcome::Unreadable:
        return QStringLiteral("The clip could not be read; nothing was pasted.");
    case PasteOutcome::ClipboardLocked:
        return QStringLiteral("Another program holds the clipboard; nothing was pasted.");
    }
    return {};
}

ClipPaste::ClipPaste(AppContext& context,
                     ClipRestore& restore,
                     PasteEngine& engine,
                     ClipboardWatcher& watcher,
                     const DataFolderGate& gate,
                     std::function<void(const QString&)> tell)
    : m_context(context)
    , m_restore(restore)
    , m_engine(engine)
    , m_watcher(watcher)
    , m_gate(gate)
    , m_tell(std::move(tell))
    , m_pause(pauseMs)
{ }

PasteOutcome ClipPaste::told(PasteOutcome outcome)
{
    // When the gate is held at this moment, FolderBusy uses the gate's own busy message plus a
    // note; otherwise the fixed text is used.
    const QString text = outcome == PasteOutcome::FolderBusy && m_gate.isHeld()
        ? m_gate.busyMessage() + QStringLiteral(" Nothing was pasted.")
        : pasteOutcomeText(outcome);
    // An empty text or a missing tell callback leaves the user untold, but the outcome is returned
    // either way.
    if (!text.isEmpty() && m_tell) {
        m_tell(text);
    }
    return outcome;
}

PasteOutcome ClipPaste::paste(const QString& dataFile, const PasteRequest& request)
{
    // The gate is checked before the pause and the restore, so nothing touches the clipboard while
    // another operation holds the data folder.
    if (m_gate.isHeld()) {
        return told(PasteOutcome::FolderBusy);
    }
    const CapturePause pause(m_watcher);
    const RestoreOutcome restored = m_restore.restore(dataFile);
    if (restored.result != RestoreResult::Restored) {
        return told(restoreFailure(restored.result));
    }
    return told(m_engine.pasteIntoTarget(request));
}

PasteOutcome ClipPaste::pastePicture(const QString& dataFile, int pictureOption)
{
    // This is a reference into the shared options. The chosen value is overwritten for this one
    // paste and put back afterwards, whatever the outcome. For example, with 0 chosen and 2 asked,
    // the paste runs with 2 and the options hold 0 again afterwards.
    std::uint8_t& option = m_context.options.picturePasteOption;
    const std::uint8_t chosen = option;
    option = static_cast<std::uint8_t>(pictureOption);
    PasteRequest request;
    request.directPaste = true;
    const PasteOutcome outcome = paste(dataFile, request);
    option = chosen;
    return outcome;
}

PasteOutcome ClipPaste::transform(TransformKind kind, const QString& dataFile)
{
    if (m_gate.isHeld()) {
        return told(PasteOutcome::FolderBusy);
    }
    const CapturePause pause(m_watcher);
    const RestoreOutcome restored = m_restore.restore(dataFile);
    if (restored.result != RestoreResult::Restored) {
        return told(restoreFailure(restored.result));
    }
    PasteOutcome outcome = PasteOutcome::Pasted;
    // Dos pastes the restored clip as it is, without changing the text; only a Pasted result
    // triggers the auto-minimize.
    if (kind == TransformKind::Dos) {
        // Terminals of this desktop paste with Ctrl+Shift+V.
        outcome = m_engine.sendToTarget(QStringLiteral("^+(v)"), 0);
        if (outcome == PasteOutcome::Pasted) {
            m_engine.applyAutoMinimize();
        }
        return told(outcome);
    }
    // The text on the clipboard is changed in place, and restored.secret tells whether it went out
    // as a secret. A false return stops before any keys are sent.
    if (!m_engine.transformClipboardText(kind, restored.secret)) {
        return told(PasteOutcome::ClipboardUnavailable);
    }
    PasteRequest request;
    // A paste mode of 0 is taken as Direct.
    request.directPaste = m_context.options.pasteMode == 0;
    outcome = m_engine.pasteIntoTarget(request);
    // Here Loaded also counts as going through, and the minimize rule applies instead of the
    // auto-minimize used by Dos.
    if (outcome == PasteOutcome::Pasted || outcome == PasteOutcome::Loaded) {
        m_engine.applyMinimizeRule();
    }
    return told(outcome);
}

void ClipPaste::bulkPaste(BulkSeparator separator, const QList<QString>& dataFiles)
{
    if (m_gate.isHeld()) {
        told(PasteOutcome::FolderBusy);
        return;
    }
    const CapturePause pause(m_watcher);
    const QString keys = separatorKeys(separator);
    const int delay = m_context.options.bulkPasteDelay;
    // The auto-minimize and one delay come before the first clip is restored.
    m_engine.applyAutoMinimize();
    m_pause(delay);
    PasteRequest request;
    request.directPaste = true;
    for (const QString& dataFile : dataFiles) {
        // A missing file is skipped without calling paste, so nothing is told for it and the run
        // goes on.
        if (!QFileInfo::exists(dataFile)) {
            continue;
        }
        // A clip that did not go out, or a target that is gone: separators would land in the wrong place.
        if (paste(dataFile, request) != PasteOutcome::Pasted) {
            break;
        }
        // Each clip is followed by a delay, the separator and another delay, so the separator also
        // follows the last clip. With three clips and Tab, the target gets clip, Tab, clip, Tab,
        // clip, Tab.
        m_pause(delay);
        m_engine.sendToTarget(keys, -1);
        m_pause(delay);
    }
}

} // namespace corvane
