#pragma once

#include "capture/PasteTypes.h"

#include <QList>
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

// The last step of every paste: the target window to the front, then the paste keys; and the pastes
// built on it (transforming buttons, form filling, bulk paste) with the minimise rule.
class PasteEngine
{
public:
    struct Hooks
    {
        RestoreClipFunction restoreClip;
        std::function<void(bool running)> setWatcherRunning;
        std::function<void(bool busy)> setBusyPointer;
        std::function<void()> minimizeMainWindow;
        std::function<void()> markClipboard;
        // The clean-up of the "Txt" button with the current view's choices.
        std::function<QString(const QString& text)> cleanUpText;
    };

    static constexpr int ActivationPauseMs = 200;

    PasteEngine(AppContext& context, KeySender& keys, ClipboardPort& clipboard, Hooks hooks);

    // The paste keys of the paste method: "^(v)" or "+{INSERT}".
    QString pasteKeys() const;

    // Brings the target window to the front, waits, and checks that it really is in front before any
    // key goes out; when it is not, the clip stays on the clipboard and nothing is sent.
    PasteOutcome pasteIntoTarget(const PasteRequest& request);

    // A transforming button on the clip in dataFile (the hovered cell).
    PasteOutcome transformPaste(TransformKind kind, const QString& dataFile);

    // "FF" with the left button: the hovered cell's normal paste, as form filling.
    PasteOutcome formFillPaste(const std::function<PasteOutcome(const PasteRequest&)>& pasteHoveredCell);
    // "FF" with another button: skip to the target's next field without pasting.
    PasteOutcome formFillSkip();

    // Pastes the clips in dataFiles (the highlighted cells in number order) one after the other with a
    // separator between them; files that do not exist are skipped.
    void bulkPaste(BulkSeparator separator, const QList<QString>& dataFiles);

    // A paste command that inverts the view's automatic minimising for the next paste.
    void setInvertMinimize(bool invert) { m_invertMinimize = invert; }
    // After every paste from a cell or button: minimise when the view asks for it, then clear the
    // inversion.
    void applyMinimizeRule();

    // Waits handling events; tests replace it.
    void setPause(std::function<void(int milliseconds)> pause) { m_pause = std::move(pause); }

private:
    bool bringTargetToFront();
    std::optional<QString> readClipboardText();
    void putClipboardText(const QString& text);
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
