#pragma once

#include "platform/ClipboardPort.h"

#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

namespace corvane {

struct AppContext;
class ClipRestore;
class ClipboardFormats;
class ClipboardWatcher;
class PasteEngine;

// How the characters of a Word/PIN go into the working program.
enum class WordPinMode {
    OneField, // "I": the field is emptied, the characters typed, then Tab
    FieldPerCharacter, // "II": each character by itself
    DropDownLists, // "D": each character chosen in a drop-down list
};

enum class TypingResult {
    Typed,
    NoTarget, // no working program, or the desktop: nothing happens
    TargetNotInFront, // nothing was typed (or the rest was not, when it left the front meanwhile)
    ClipboardLocked, // the item could not be put on the clipboard; nothing was typed
    NotTypable, // a character "D" finds in no list; nothing was typed
    Busy, // another typing is running
};

// What the two logon windows type into the working program. Everything goes through the paste engine,
// which brings the target forward and checks that it is in front before each key sequence. Text is typed
// literally, never read as key commands. An item pasted through the clipboard carries the password-manager
// hint and is taken off the clipboard afterwards, unless something else was copied meanwhile.
class LogonTyping
{
public:
    // How long the target has to fetch a pasted item before it is taken off the clipboard. The wait runs
    // on a timer, so that the next item can be pasted at once.
    static constexpr int ClearDelayMs = 1000;
    static constexpr int PutAttempts = 20;
    static constexpr int PutRetryMs = 50;

    LogonTyping(AppContext& context,
                PasteEngine& engine,
                ClipRestore& restore,
                ClipboardFormats& formats,
                ClipboardPort& clipboard,
                ClipboardWatcher& watcher);
    // A pasted item still waiting to be taken off the clipboard goes now.
    ~LogonTyping();

    // An item of the logon set window: put on the clipboard, then pasted; with form filling the field is
    // emptied first and Tab follows. Texts are taken by value: the window that holds them may end while
    // events run during the typing.
    TypingResult pasteItem(QString value, bool formFill);
    // Characters of a Word/PIN.
    TypingResult typeCharacters(WordPinMode mode, const QString& characters);
    // A line of the Log On window: the field emptied, the text typed, then Tab.
    TypingResult typeLine(QString text);
    // A key of the Log On window's buttons (key-sequence language), sent without a wait.
    TypingResult sendKey(const QString& keys);

    // Takes the last pasted item off the clipboard now, when it is still there; the timer does it otherwise.
    void clearPendingSecret();
    bool hasPendingSecret() const { return m_pendingSecret.has_value(); }

    // Whether the target is a window keys can go to: there is one, and it is not the desktop.
    bool hasTarget() const;

    // Waits handling events; tests replace it.
    void setPause(std::function<void(int milliseconds)> pause) { m_pause = std::move(pause); }
    // Whether one of this program's windows still has the keyboard focus; tests without real windows
    // replace it.
    void setOwnFocusTest(std::function<bool()> ownFocus) { m_ownFocus = std::move(ownFocus); }

private:
    // The typing starts from one of the logon windows, which has the keyboard focus. The window manager
    // may call the target active before the focus has left our window, and keys go where the focus is:
    // the target is brought forward, then awaited (bounded) until it is in front and our focus has gone.
    bool bringTargetForward();
    // Sends each sequence in turn, each checked to reach the target in front; stops at the first that
    // cannot.
    TypingResult sendAll(const QStringList& sequences, int lastWait);
    bool putSecret(const QString& value);
    // Takes the item off the clipboard when it is still the content there.
    void clearSecret(const QString& value);
    bool holdsSecret(const QString& value);

    AppContext& m_context;
    PasteEngine& m_engine;
    ClipRestore& m_restore;
    ClipboardFormats& m_formats;
    ClipboardPort& m_clipboard;
    ClipboardWatcher& m_watcher;
    std::function<void(int)> m_pause;
    std::function<bool()> m_ownFocus;
    bool m_running = false;
    std::optional<QString> m_pendingSecret;
    QTimer m_clearTimer;
};

} // namespace corvane
