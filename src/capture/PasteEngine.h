#pragma once

#include "capture/PasteTypes.h"
#include "platform/ClipboardPort.h"

#include <QString>

#include <functional>
#include <optional>

namespace corvane {

struct AppContext;
class ClipboardPort;
class KeySender;

// The text-changing paste buttons.
enum class TransformKind { LowerCase, UpperCase, TitleCase, PlainText, Dos };

// Separators of a bulk paste: 1 two Enters, 2 a Tab, 3 a Down arrow.
enum class BulkSeparator { TwoEnters = 1, Tab = 2, Down = 3 };

// The last step of every paste, once the clip is on the clipboard: the target window to the front, checked,
// then the keys; the text changes of the transforming buttons; the minimise rule. ClipPaste runs the whole
// paste.
class PasteEngine
{
public:
    struct Hooks
    {
        std::function<void()> minimizeMainWindow;
        // Empties the clipboard and puts the records there with the own marker, in one put.
        std::function<bool(const QList<ClipFormatData>& records)> putMarked;
        // The clean-up of the "Txt" button with the current view's choices.
        std::function<QString(const QString& text)> cleanUpText;
    };

    static constexpr int ActivationPauseMs = 200;
    // A busy window manager may bring the target forward later than that: it is looked for this much longer.
    static constexpr int ActivationGraceMs = 800;
    static constexpr int ActivationPollMs = 50;

    PasteEngine(AppContext& context, KeySender& keys, ClipboardPort& clipboard, Hooks hooks);

    // The paste keys of the paste method: "^(v)" or "+{INSERT}".
    QString pasteKeys() const;

    // Brings the target window to the front and checks that it really is in front before any key goes
    // out; when it is not, the clip stays on the clipboard and nothing is sent.
    PasteOutcome pasteIntoTarget(const PasteRequest& request);
    // Brings the target window to the front and sends it these keys.
    PasteOutcome sendToTarget(const QString& keys, int wait);
    // "FF" with a button other than the left: skip to the target's next field without pasting.
    PasteOutcome formFillSkip() { return sendToTarget(QStringLiteral("{TAB}"), 0); }

    // Replaces the clipboard's text by its lower case, upper case, title case or cleaned-up form; a secret
    // text stays marked as one. False when the text could not be read.
    bool transformClipboardText(TransformKind kind, bool secret);

    // A paste command that inverts the view's automatic minimising for the next paste.
    void setInvertMinimize(bool invert) { m_invertMinimize = invert; }
    // After every paste from a cell or button: minimise when the view asks for it, then clear the
    // inversion.
    void applyMinimizeRule();
    // After "Dos" and before a bulk paste: minimise whenever the view minimises automatically.
    void applyAutoMinimize();

    // Waits handling events; tests replace it.
    void setPause(std::function<void(int milliseconds)> pause) { m_pause = std::move(pause); }

private:
    bool bringTargetToFront();
    std::optional<QString> readClipboardText();
    void putClipboardText(const QString& text, bool secret);
    void processEvents();

    AppContext& m_context;
    KeySender& m_keys;
    ClipboardPort& m_clipboard;
    Hooks m_hooks;
    std::function<void(int)> m_pause;
    bool m_invertMinimize = false;
};

// The minimise rule: the view's automatic minimising (-1 on), inverted for one paste.
bool minimizeAfterPaste(int autoMinimize, bool invertMinimize);

} // namespace corvane
