#pragma once

#include "capture/HotKeyClipTable.h"
#include "capture/MacroTable.h"
#include "capture/PasteTypes.h"
#include "capture/TypedBuffer.h"

#include <QList>
#include <QString>
#include <QTimer>

#include <functional>

namespace corvane {

struct AppContext;
class GlobalKeysPort;
class KeySender;
struct GlobalKeyEvent;

// The program's reaction to keys pressed in other programs: the activation key, hot-key clips and
// macro abbreviations. Key combinations are grabbed (they reach no other program); typing is observed
// only while macros exist, and only the last characters are kept, in memory.
class HotKeyHook
{
public:
    struct Hooks
    {
        RestoreClipFunction restoreClip;
        // Brings the logon pad, the logon form or the slide show forward when one is open and not in
        // front; false when none was, and the main window is to be activated.
        std::function<bool()> raiseOpenOwnWindow;
        std::function<void()> activateMainWindow;
        std::function<void()> playCaptureSound;
    };

    // The clip to paste and the typed characters to delete first.
    struct PendingClip
    {
        QString dataFile;
        int backspaces = 0;
    };

    static constexpr int TimerMs = 100;
    static constexpr int ModifierPollMs = 10;
    // A paste waits this long for Shift, Ctrl and Alt to be let go, then gives up.
    static constexpr int ModifierReleaseLimitMs = 2000;
    static inline const QString ModifiersHeldText
        = QStringLiteral("The hot-key clip was not pasted, because Shift, Ctrl or Alt was still held down.");

    HotKeyHook(AppContext& context, GlobalKeysPort& keys, KeySender& sender, Hooks hooks);
    ~HotKeyHook();

    // New tables (start-up and every view change). Forgets what was typed.
    void setTables(QList<HotKeyClip> hotKeyClips, QList<MacroRecord> macros);
    // Installed while the activation key is set or a table has entries, removed otherwise.
    void applyInstallRule();
    // Grabs the activation key and the hot-key clips, observes typing when macros exist, and forgets
    // what was typed. Installing again brings the grabs in line with the tables.
    void install();
    void remove();
    bool isInstalled() const { return m_installed; }

    // The paste of the pending clip (timer TimerHotKeys).
    void pastePendingClip();

    const PendingClip& pendingClip() const { return m_pending; }
    const TypedBuffer& typedBuffer() const { return m_typed; }
    bool isPasteTimerActive() const { return m_timerHotKeys.isActive(); }
    bool isActivationTimerActive() const { return m_timerHook.isActive(); }

private:
    void onGrabbedKey(const GlobalKeyEvent& event);
    void onTypedKey(const GlobalKeyEvent& event);
    QString sheetFile(const char* folder, int cell) const;

    AppContext& m_context;
    GlobalKeysPort& m_keys;
    KeySender& m_sender;
    Hooks m_hooks;
    QList<HotKeyClip> m_hotKeyClips;
    QList<MacroRecord> m_macros;
    TypedBuffer m_typed;
    PendingClip m_pending;
    QTimer m_timerHotKeys;
    QTimer m_timerHook;
    bool m_installed = false;
    bool m_pasting = false;
};

} // namespace corvane
