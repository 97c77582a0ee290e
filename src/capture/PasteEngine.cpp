/*
 * Finishes a paste once the clip is on the clipboard. It brings the target window to the front and
 * checks it, sends backspaces, form-fill keys and the paste keys through the KeySender, rewrites
 * clipboard text for the transforming buttons, and applies the minimise rule. Clipboard access
 * waits for the clipboard to open, retrying up to 15 seconds, and new text is placed only through
 * the putMarked hook. The one-paste inversion of automatic minimising is set by setInvertMinimize
 * and cleared by either minimise method.
 */
#include "capture/PasteEngine.h"

#include "capture/KeySender.h"
#include "capture/TextCase.h"
#include "foundation/AnsiText.h"
#include "foundation/AppContext.h"
#include "foundation/PauseMs.h"
#include "platform/ClipboardMapping.h"
#include "platform/ClipboardPort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace corvane {

namespace {

constexpr int ClipboardRetryMs = 50;
// As long as the watcher waits before it reports a locked clipboard.
constexpr int ClipboardGiveUpMs = 15000;

QString beforeNul(const QString& text)
{
    // Text is cut at the first NUL, so a terminator or any data after it is dropped.
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString decodeUtf16Le(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size() / 2);
    // Each pair of bytes is one UTF-16 unit, low byte first: 0x41 0x00 gives "A". An odd last byte
    // is ignored.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        text += QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i])
                                            | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return text;
}

// Calls a std::function only when it holds a target, so an unset hook does nothing.
template <typename Function, typename... Arguments>
void callIfSet(const Function& function, Arguments... arguments)
{
    if (function) {
        function(arguments...);
    }
}

} // namespace

bool minimizeAfterPaste(int autoMinimize, bool invertMinimize)
{
    // Only -1 and 0 take part: -1 minimises unless inverted, 0 minimises only when inverted. Any
    // other value never minimises here.
    return (autoMinimize == -1 && !invertMinimize) || (autoMinimize == 0 && invertMinimize);
}

PasteEngine::PasteEngine(AppContext& context, KeySender& keys, ClipboardPort& clipboard, Hooks hooks)
    : m_context(context)
    , m_keys(keys)
    , m_clipboard(clipboard)
    , m_hooks(std::move(hooks))
    , m_pause(pauseMs)
{ }

QString PasteEngine::pasteKeys() const
{
    // Paste method 1 uses Shift+Insert; every other value uses Ctrl+V.
    return m_context.options.pasteMethod == 1 ? QStringLiteral("+{INSERT}") : QStringLiteral("^(v)");
}

bool PasteEngine::bringTargetToFront()
{
    const WindowId target = m_context.targetWindow;
    WindowsPort& windows = m_context.services.platform.windows;
    // A target of 0 means no target window, which always fails below.
    if (target != 0 && windows.foregroundWindow() == target) {
        // Already in front (a hot key pressed in it): nothing has to come forward.
        return true;
    }
    if (target == 0 || !windows.bringToFront(target)) {
        return false;
    }
    m_pause(ActivationPauseMs);
    // After the first 200 ms the window is polled every 50 ms while fewer than 800 ms have been
    // waited, so there are at most 16 polls and about one second in all.
    for (int waited = 0; windows.foregroundWindow() != target && waited < ActivationGraceMs;
         waited += ActivationPollMs) {
        m_pause(ActivationPollMs);
    }
    // Keys sent to whatever else is in front would act on the wrong program, perhaps on this one.
    return windows.foregroundWindow() == target;
}

void PasteEngine::processEvents()
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents();
    }
}

PasteOutcome PasteEngine::pasteIntoTarget(const PasteRequest& request)
{
    if (!bringTargetToFront()) {
        return PasteOutcome::TargetNotInFront;
    }
    // Each backspace is a separate send with wait -1, so each one gets its own lock-key handling
    // and 20 ms pause.
    for (int n = 0; n < request.backspaces; ++n) {
        m_keys.sendKeysEx(u"{BS}", -1);
    }
    if (request.formFill) {
        // Home, then Shift+End to select to the end of the field, then Backspace clears the
        // selection before the paste.
        m_keys.sendKeysEx(u"{HOME}", -1);
        m_keys.sendKeysEx(u"+{END}", -1);
        m_keys.sendKeysEx(u"{BACKSPACE}", -1);
    }
    const bool sendPaste = request.directPaste || request.formFill;
    if (sendPaste) {
        m_keys.sendKeysEx(pasteKeys(), -1);
    }
    // Events are handled before the Tab goes out.
    processEvents();
    if (request.formFill) {
        // Wait 0 means no pause after the Tab; "0" holds none of the keep digits, so all lock keys
        // are still restored.
        m_keys.sendKeysEx(u"{TAB}", 0);
        processEvents();
    }
    // Loaded means the target is in front but no keys were sent, because neither directPaste nor
    // formFill was asked for.
    return sendPaste ? PasteOutcome::Pasted : PasteOutcome::Loaded;
}

PasteOutcome PasteEngine::sendToTarget(const QString& keys, int wait)
{
    if (!bringTargetToFront()) {
        return PasteOutcome::TargetNotInFront;
    }
    m_keys.sendKeysEx(keys, wait);
    return PasteOutcome::Pasted;
}

std::optional<QString> PasteEngine::readClipboardText()
{
    // The clipboard is retried every 50 ms until the 15-second deadline; only then is the text
    // reported as unreadable.
    const QDeadlineTimer deadline(ClipboardGiveUpMs);
    while (!m_clipboard.open()) {
        if (deadline.hasExpired()) {
            return std::nullopt;
        }
        m_pause(ClipboardRetryMs);
    }
    QString text;
    // UTF-16 text is preferred, with the ANSI form as the fallback; when neither is there, the
    // result is an empty string rather than a failure.
    if (const auto unicode = m_clipboard.read(ClipFormatId::UnicodeText)) {
        text = beforeNul(decodeUtf16Le(*unicode));
    } else if (const auto narrow = m_clipboard.read(ClipFormatId::Text)) {
        text = beforeNul(decodeAnsi(*narrow));
    }
    m_clipboard.close();
    return text;
}

void PasteEngine::putClipboardText(const QString& text, bool secret)
{
    const QDeadlineTimer deadline(ClipboardGiveUpMs);
    while (!m_clipboard.open()) {
        if (deadline.hasExpired()) {
            // A clipboard that stays locked leaves the text unchanged, with no report.
            return;
        }
        m_pause(ClipboardRetryMs);
    }
    QList<ClipFormatData> records {{{ClipFormatId::UnicodeText, {}}, unicodeTextRecord(text)},
                                   {{ClipFormatId::Text, {}}, encodeAnsi(text) + QByteArray(1, '\0')}};
    if (secret) {
        // Other clipboard tools are asked not to keep it.
        records.append({{m_clipboard.registerFormat(ClipboardNames::PasswordHint), ClipboardNames::PasswordHint},
                        ClipboardNames::PasswordHintSecret});
    }
    if (m_hooks.putMarked) {
        // Without a putMarked hook, nothing is placed on the clipboard, although it was opened and
        // is then closed.
        m_hooks.putMarked(records);
    }
    m_clipboard.close();
}

bool PasteEngine::transformClipboardText(TransformKind kind, bool secret)
{
    const std::optional<QString> text = readClipboardText();
    if (!text) {
        return false;
    }
    switch (kind) {
    case TransformKind::LowerCase:
        putClipboardText(text->toLower(), secret);
        break;
    case TransformKind::UpperCase:
        putClipboardText(text->toUpper(), secret);
        break;
    case TransformKind::TitleCase:
        putClipboardText(titleCase(*text), secret);
        break;
    case TransformKind::PlainText:
        putClipboardText(m_hooks.cleanUpText ? m_hooks.cleanUpText(*text) : *text, secret);
        break;
    // Dos reads the clipboard but changes nothing; it still returns true when the read succeeds.
    case TransformKind::Dos:
        break;
    }
    return true;
}

void PasteEngine::applyMinimizeRule()
{
    if (minimizeAfterPaste(m_context.view.autoMinimize, m_invertMinimize)) {
        callIfSet(m_hooks.minimizeMainWindow);
    }
    // The inversion lasts for one paste only, whether or not the window was minimised.
    m_invertMinimize = false;
}

void PasteEngine::applyAutoMinimize()
{
    // Any non-zero setting minimises here, and the inversion is ignored but still cleared.
    if (m_context.view.autoMinimize != 0) {
        callIfSet(m_hooks.minimizeMainWindow);
    }
    m_invertMinimize = false;
}

} // namespace corvane
