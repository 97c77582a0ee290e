/*
 * Types logon items and Word/PIN characters into the target window on behalf of the logon windows.
 * Each public call returns Busy while another one runs, marks itself as running with a Running
 * guard, and sends its keys through the paste engine once bringTargetForward has put the target in
 * front. Only pasteItem goes through the clipboard: putSecret puts the item there, the engine
 * pastes it, and it stays as the pending secret until m_clearTimer, clearPendingSecret or the
 * destructor removes it with clearSecret. A CapturePause on the watcher is held while the program
 * itself types or writes to the clipboard.
 */
#include "logon/LogonTyping.h"

#include "capture/CapturePause.h"
#include "capture/ClipRestore.h"
#include "capture/ClipboardFormats.h"
#include "capture/KeySequence.h"
#include "capture/PasteEngine.h"
#include "foundation/AppContext.h"
#include "foundation/PauseMs.h"
#include "logon/WordPinCharacters.h"
#include "platform/ClipboardMapping.h"

#include <QGuiApplication>

namespace corvane {

namespace {

// Sets the flag for its own lifetime and clears it on every return, including the early returns in
// the typing calls.
struct Running
{
    explicit Running(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~Running() { m_flag = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    bool& m_flag;
};

TypingResult typingResult(PasteOutcome outcome)
{
    // Only Pasted and Loaded count as typed; every other outcome is reported as the target not
    // being in front.
    return outcome == PasteOutcome::Pasted || outcome == PasteOutcome::Loaded ? TypingResult::Typed
                                                                              : TypingResult::TargetNotInFront;
}

// Each character of the text on its own, written to be typed literally.
QStringList literalCharacters(const QString& text)
{
    QStringList sequences;
    // toUcs4 keeps a character outside the BMP as one entry, so a surrogate pair becomes one
    // literal sequence and not two halves.
    for (const uint code : text.toUcs4()) {
        const char32_t character = code;
        sequences.append(literalKeySequence(QString::fromUcs4(&character, 1)));
    }
    return sequences;
}

} // namespace

LogonTyping::LogonTyping(AppContext& context,
                         PasteEngine& engine,
                         ClipRestore& restore,
                         ClipboardFormats& formats,
                         ClipboardPort& clipboard,
                         ClipboardWatcher& watcher)
    : m_context(context)
    , m_engine(engine)
    , m_restore(restore)
    , m_formats(formats)
    , m_clipboard(clipboard)
    , m_watcher(watcher)
    , m_pause(pauseMs)
    , m_ownFocus([] { return QGuiApplication::focusWindow() != nullptr; })
{
    m_clearTimer.setSingleShot(true);
    m_clearTimer.setInterval(ClearDelayMs);
    // The timer fires once, ClearDelayMs after it was started; starting it again restarts the
    // count.
    QObject::connect(&m_clearTimer, &QTimer::timeout, [this] { clearPendingSecret(); });
}

LogonTyping::~LogonTyping()
{
    clearPendingSecret();
}

void LogonTyping::clearPendingSecret()
{
    m_clearTimer.stop();
    // exchange empties the pending value before the clearing starts, so a later call, such as the
    // destructor after the timer, finds nothing to do.
    if (const std::optional<QString> secret = std::exchange(m_pendingSecret, std::nullopt)) {
        clearSecret(*secret);
    }
}

bool LogonTyping::bringTargetForward()
{
    WindowsPort& windows = m_context.services.platform.windows;
    const WindowId target = m_context.targetWindow;
    // The target is in front only when it is the foreground window and none of this program's
    // windows holds the focus.
    const auto inFront = [&] { return windows.foregroundWindow() == target && !m_ownFocus(); };
    if (target == 0) {
        return false;
    }
    if (!inFront()) {
        if (!windows.bringToFront(target)) {
            return false;
        }
        // After a raise the program pauses once, then checks every ActivationPollMs until
        // ActivationGraceMs has passed; the last check gives the result.
        m_pause(PasteEngine::ActivationPauseMs);
    }
    for (int waited = 0; !inFront() && waited < PasteEngine::ActivationGraceMs;
         waited += PasteEngine::ActivationPollMs) {
        m_pause(PasteEngine::ActivationPollMs);
    }
    return inFront();
}

bool LogonTyping::hasTarget() const
{
    const WindowId target = m_context.targetWindow;
    // The desktop is recognised by its window title, in any letter case.
    return target != 0
        && m_context.services.platform.windows.windowTitle(target).toUpper() != QLatin1String("PROGRAM MANAGER");
}

TypingResult LogonTyping::sendAll(const QStringList& sequences, int lastWait)
{
    const CapturePause pause(m_watcher);
    if (!bringTargetForward()) {
        return TypingResult::TargetNotInFront;
    }
    for (qsizetype i = 0; i < sequences.size(); ++i) {
        // Only the last sequence gets lastWait; the others pass -1.
        const int wait = i + 1 == sequences.size() ? lastWait : -1;
        // The first sequence that is not reported as Pasted stops the rest; the ones sent before
        // it stay typed.
        if (m_engine.sendToTarget(sequences[i], wait) != PasteOutcome::Pasted) {
            return TypingResult::TargetNotInFront;
        }
    }
    return TypingResult::Typed;
}

TypingResult LogonTyping::pasteItem(QString value, bool formFill)
{
    if (m_running) {
        return TypingResult::Busy;
    }
    const Running running(m_running);
    // The next item replaces the last one on the clipboard: the last one's clearing is no longer due.
    m_clearTimer.stop();
    m_pendingSecret.reset();
    TypingResult result = TypingResult::Typed;
    {
        const CapturePause pause(m_watcher);
        // When the clipboard cannot be taken, nothing has been pasted, so the clipboard is not
        // cleared.
        if (!putSecret(value)) {
            return TypingResult::ClipboardLocked;
        }
        PasteRequest request;
        request.directPaste = true;
        request.formFill = formFill;
        result
            = bringTargetForward() ? typingResult(m_engine.pasteIntoTarget(request)) : TypingResult::TargetNotInFront;
    }
    if (result != TypingResult::Typed) {
        // A failed paste takes the item off the clipboard at once, without waiting for the timer.
        clearSecret(value);
        return result;
    }
    // The target reads the clipboard only after the keys arrived; it is served meanwhile.
    m_pendingSecret = std::move(value);
    m_clearTimer.start();
    return result;
}

bool LogonTyping::putSecret(const QString& value)
{
    // Up to 20 attempts with 50 ms between them, about 950 ms in all; a clipboard that will not
    // open and a put that fails both use up an attempt.
    for (int attempt = 1; attempt <= PutAttempts; ++attempt) {
        if (m_clipboard.open()) {
            const bool put = m_restore.putSecretText(value);
            m_clipboard.close();
            if (put) {
                return true;
            }
        }
        if (attempt < PutAttempts) {
            m_pause(PutRetryMs);
        }
    }
    return false;
}

bool LogonTyping::holdsSecret(const QString& value)
{
    const std::uint32_t hint = m_clipboard.registerFormat(ClipboardNames::PasswordHint);
    const std::optional<QByteArray> text = m_clipboard.read(ClipFormatId::UnicodeText);
    // The content counts as the item only when the password hint format is present and the Unicode
    // text equals the record of the value.
    return m_clipboard.isAvailable(hint) && text && *text == unicodeTextRecord(value);
}

void LogonTyping::clearSecret(const QString& value)
{
    const CapturePause pause(m_watcher);
    for (int attempt = 1; attempt <= PutAttempts; ++attempt) {
        if (m_clipboard.open()) {
            // Something copied meanwhile is the user's and stays.
            const bool ours = holdsSecret(value);
            // When the content is not the item, the attempt counts as done and the clipboard is
            // left alone; otherwise putMarked is called with an empty content.
            const bool cleared = !ours || m_formats.putMarked({});
            m_clipboard.close();
            if (cleared) {
                return;
            }
        }
        if (attempt < PutAttempts) {
            m_pause(PutRetryMs);
        }
    }
}

TypingResult LogonTyping::typeCharacters(WordPinMode mode, const QString& characters)
{
    // Unlike the other calls, this one checks for a target before it checks Busy.
    if (!hasTarget()) {
        return TypingResult::NoTarget;
    }
    if (m_running) {
        return TypingResult::Busy;
    }
    const Running running(m_running);
    switch (mode) {
    case WordPinMode::OneField:
        // Home, then Shift+End selects the whole field, and Del removes it before the text is
        // typed.
        return sendAll({QStringLiteral("{HOME}"),
                        QStringLiteral("+{END}"),
                        QStringLiteral("{DEL}"),
                        literalKeySequence(characters),
                        QStringLiteral("{TAB}")},
                       -1);
    case WordPinMode::FieldPerCharacter:
        return sendAll(literalCharacters(characters), -1);
    case WordPinMode::DropDownLists: {
        QStringList sequences;
        for (const uint code : characters.toUcs4()) {
            const QStringList keys = WordPinCharacters::dropDownKeys(code);
            // One character that no list can pick rejects the whole text before any key is sent.
            if (keys.isEmpty()) {
                return TypingResult::NotTypable;
            }
            sequences += keys;
        }
        return sendAll(sequences, -1);
    }
    }
    // Reached only for a mode value outside the three cases.
    return TypingResult::NoTarget;
}

TypingResult LogonTyping::typeLine(QString text)
{
    if (m_running) {
        return TypingResult::Busy;
    }
    const Running running(m_running);
    // Unlike the OneField mode, this clears the selection with Backspace and passes a wait of 0
    // with the final Tab.
    return sendAll({QStringLiteral("{HOME}"),
                    QStringLiteral("+{END}"),
                    QStringLiteral("{BACKSPACE}"),
                    literalKeySequence(text),
                    QStringLiteral("{TAB}")},
                   0);
}

TypingResult LogonTyping::sendKey(const QString& keys)
{
    if (m_running) {
        return TypingResult::Busy;
    }
    const Running running(m_running);
    return sendAll({keys}, 0);
}

} // namespace corvane
