/*
 * Cleans the clipboard's text in place. openClipboard retries while another program holds the
 * clipboard, and readClipboardText decodes its UTF-16 or narrow record. cleanClipboardText writes
 * the cleaned text back as Unicode and narrow records, together with the marker format, in one
 * put. autoCleanClipboard calls it with the auto-clean options. pastePlainText first has the hooks
 * put the clip on the clipboard, then cleans it and sends the paste keys.
 */
#include "texttools/ClipboardCleanUp.h"

#include "foundation/AnsiText.h"
#include "platform/ClipboardPort.h"
#include "texttools/TextCleanUp.h"

#include <QDeadlineTimer>

#include <optional>

namespace corvane {

namespace {

constexpr int clipboardRetryMs = 50;
// As long as the locked-clipboard timer gives another program before it is named.
constexpr int clipboardGiveUpMs = 15000;
constexpr int pasteDelayMs = 200;
const QByteArray markerBytes("ok");

bool openClipboard(ClipboardPort& clipboard, const CleanUpClipboardHooks& hooks)
{
    // Retries every 50 ms until the deadline; without a pause hook a busy clipboard fails at once.
    const QDeadlineTimer deadline(clipboardGiveUpMs);
    while (!clipboard.open()) {
        if (deadline.hasExpired() || !hooks.pause) {
            return false;
        }
        hooks.pause(clipboardRetryMs);
    }
    return true;
}

QString beforeNul(const QString& text)
{
    // Text after the first NUL is dropped, so a terminated record gives no trailing NUL.
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

QList<ClipFormatData> textFormats(const QString& text)
{
    QByteArray unicode;
    unicode.reserve((text.size() + 1) * 2);
    // Builds UTF-16 little-endian with a closing NUL: each character gives its low byte, then its
    // high byte, which is why (size + 1) * 2 bytes are reserved.
    for (QChar c : text + QChar(u'\0')) {
        unicode.append(static_cast<char>(c.unicode() & 0xFF));
        unicode.append(static_cast<char>(c.unicode() >> 8));
    }
    // The narrow record is encodeAnsi's bytes with one NUL byte appended.
    return {{{ClipFormatId::UnicodeText, {}}, unicode}, {{ClipFormatId::Text, {}}, encodeAnsi(text) + '\0'}};
}

// Reads the clipboard's text, cleans it and puts it back alone, marked as our own.
bool cleanClipboardText(ClipboardPort& clipboard,
                        std::uint32_t markerFormat,
                        const TxtOptions& options,
                        const CleanUpClipboardHooks& hooks)
{
    if (!openClipboard(clipboard, hooks)) {
        return false;
    }
    const std::optional<QString> text = readClipboardText(clipboard);
    bool done = false;
    if (text) {
        // The marker goes in the same put as the text: a moment without it would let the watcher take the
        // program's own cleaned text for a copy.
        QList<ClipFormatData> records = textFormats(applyTxtOptions(*text, options));
        records.append({{markerFormat, clipboard.formatName(markerFormat)}, markerBytes});
        done = clipboard.put(records);
    }
    // The clipboard is closed whether or not text was found or the put succeeded.
    clipboard.close();
    return done;
}

} // namespace

std::optional<QString> readClipboardText(ClipboardPort& clipboard)
{
    if (const auto unicode = clipboard.read(ClipFormatId::UnicodeText)) {
        QString text;
        // n + 1 < size stops before an odd trailing byte: a record of 5 bytes gives two
        // characters.
        for (qsizetype n = 0; n + 1 < unicode->size(); n += 2) {
            const auto low = static_cast<unsigned char>((*unicode)[n]);
            const auto high = static_cast<unsigned char>((*unicode)[n + 1]);
            text += QChar(static_cast<char16_t>(low | high << 8));
        }
        return beforeNul(text);
    }
    if (const auto narrow = clipboard.read(ClipFormatId::Text)) {
        return beforeNul(decodeAnsi(*narrow));
    }
    return std::nullopt;
}

bool autoCleanClipboard(ClipboardPort& clipboard,
                        std::uint32_t markerFormat,
                        const TxtOptions& autoClean,
                        const CleanUpClipboardHooks& hooks)
{
    return cleanClipboardText(clipboard, markerFormat, autoClean, hooks);
}

bool pastePlainText(ClipboardPort& clipboard,
                    std::uint32_t markerFormat,
                    const TxtOptions& viewTxt,
                    const PlainTextPaste& paste,
                    const CleanUpClipboardHooks& hooks)
{
    // Without a putClipOnClipboard hook this step is skipped and the clipboard's current text is
    // cleaned.
    if (hooks.putClipOnClipboard && !hooks.putClipOnClipboard()) {
        return false;
    }
    if (!cleanClipboardText(clipboard, markerFormat, viewTxt, hooks)) {
        return false;
    }
    // Keys are sent only when the view pastes automatically and a sendKeys hook exists.
    // pasteMethod 1 sends Shift+Insert, and any other value sends Ctrl+V.
    if (paste.pasteKeys && hooks.sendKeys) {
        if (hooks.pause) {
            hooks.pause(pasteDelayMs);
        }
        hooks.sendKeys(paste.pasteMethod == 1 ? QStringLiteral("+{INSERT}") : QStringLiteral("^(v)"));
    }
    // True once the text is cleaned, whether or not keys were sent.
    return true;
}

} // namespace corvane
