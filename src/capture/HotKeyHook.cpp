/*
 * Reacts to keys pressed in other programs. Grabbed combinations either bring a window forward or
 * name a clip to paste, and observed typing is matched against macro abbreviations. Both store the
 * clip in m_pending and start a 100 ms single-shot timer; pastePendingClip then waits for the
 * modifiers to be let go, removes the hook while restoreClip pastes, and installs it again.
 * Because the timer restarts on each hit, only the last clip named within the interval is pasted.
 */
#include "capture/HotKeyHook.h"

#include "capture/KeySender.h"
#include "foundation/AppContext.h"
#include "foundation/PauseMs.h"
#include "foundation/UserMessages.h"
#include "platform/GlobalKeysPort.h"
#include "platform/KeyboardPort.h"

#include <QDeadlineTimer>

namespace corvane {

namespace {

// Key codes of the modifier keys that onTypedKey never records.
constexpr int LeftShift = 160;
constexpr int LeftControl = 162;
constexpr int LeftAlt = 164;

} // namespace

HotKeyHook::HotKeyHook(AppContext& context, GlobalKeysPort& keys, KeySender& sender, Hooks hooks)
    : m_context(context)
    , m_keys(keys)
    , m_sender(sender)
    , m_hooks(std::move(hooks))
{
    m_timerHotKeys.setSingleShot(true);
    m_timerHotKeys.setInterval(TimerMs);
    QObject::connect(&m_timerHotKeys, &QTimer::timeout, [this] { pastePendingClip(); });
    m_timerHook.setSingleShot(true);
    m_timerHook.setInterval(TimerMs);
    QObject::connect(&m_timerHook, &QTimer::timeout, [this] {
        if (m_hooks.activateMainWindow) {
            m_hooks.activateMainWindow();
        }
    });
    m_keys.setGrabHandler([this](const GlobalKeyEvent& event) { onGrabbedKey(event); });
}

HotKeyHook::~HotKeyHook()
{
    remove();
    // The handler is cleared after the keys are ungrabbed, so no grabbed key reaches this object
    // once it is gone.
    m_keys.setGrabHandler(nullptr);
}

void HotKeyHook::setTables(QList<HotKeyClip> hotKeyClips, QList<MacroRecord> macros)
{
    m_hotKeyClips = std::move(hotKeyClips);
    m_macros = std::move(macros);
    // The grabs still follow the old tables until install or applyInstallRule runs.
    m_typed.clear();
}

void HotKeyHook::applyInstallRule()
{
    if (m_context.options.hotKeyCode >= 1 || !m_hotKeyClips.isEmpty() || !m_macros.isEmpty()) {
        install();
    } else {
        remove();
    }
}

void HotKeyHook::install()
{
    // Everything is ungrabbed first, so a combination dropped from the tables stops being grabbed
    // when install runs again.
    m_keys.ungrabAll();
    // An activation code with no virtual key (0 included) is not grabbed.
    if (const int activationKey = hotKeyVirtualKey(m_context.options.hotKeyCode)) {
        m_keys.grab(activationKey, m_context.options.hotKeyModifier);
    }
    for (const HotKeyClip& clip : std::as_const(m_hotKeyClips)) {
        if (const int key = hotKeyVirtualKey(clip.keyCode)) {
            m_keys.grab(key, clip.modifier);
        }
    }
    m_typed.clear();
    if (m_macros.isEmpty()) {
        m_keys.stopObserving();
    } else if (!m_keys.isObserving()) {
        m_keys.startObserving([this](const GlobalKeyEvent& event) { onTypedKey(event); });
    }
    // The hook counts as installed even when nothing could be grabbed.
    m_installed = true;
}

void HotKeyHook::remove()
{
    // A second remove, or the one in the destructor, does nothing.
    if (!m_installed) {
        return;
    }
    m_keys.ungrabAll();
    m_keys.stopObserving();
    m_typed.clear();
    m_installed = false;
}

QString HotKeyHook::sheetFile(const char* folder, int cell) const
{
    // Folder "Group20" and cell 101 give dataFolder + "Group20/Group.101".
    return m_context.dataFolder + QLatin1StringView(folder) + QStringLiteral("/Group.") + QString::number(cell);
}

void HotKeyHook::onGrabbedKey(const GlobalKeyEvent& event)
{
    const bool control = (event.modifiers & KeyModifier::Control) != 0;
    const bool alt = (event.modifiers & KeyModifier::Alt) != 0;
    // Releases and every combination with Shift are ignored, so a clip combination with Shift
    // never fires.
    if (!event.pressed || (event.modifiers & KeyModifier::Shift) != 0) {
        return;
    }
    const OptionsRecord& options = m_context.options;
    // The activation key is tested first: a clip sharing its combination is never pasted.
    if (options.hotKeyCode >= 1 && event.virtualKey == hotKeyVirtualKey(options.hotKeyCode)
        && hotKeyModifierMatches(options.hotKeyModifier, control, alt)) {
        // When raiseOpenOwnWindow is unset or returns false, the main window is activated 100 ms
        // later through m_timerHook.
        if (!m_hooks.raiseOpenOwnWindow || !m_hooks.raiseOpenOwnWindow()) {
            m_timerHook.start();
        }
        return;
    }
    for (const HotKeyClip& clip : std::as_const(m_hotKeyClips)) {
        if (clip.keyCode != 0 && event.virtualKey == hotKeyVirtualKey(clip.keyCode)
            && hotKeyModifierMatches(clip.modifier, control, alt)) {
            // A hot-key clip deletes no typed characters before pasting.
            m_pending = {sheetFile("Group20", clip.cell), 0};
            m_timerHotKeys.start();
            return;
        }
    }
}

void HotKeyHook::onTypedKey(const GlobalKeyEvent& event)
{
    // Shifted keys never enter the buffer.
    if (event.virtualKey == LeftShift || event.virtualKey == LeftControl || event.virtualKey == LeftAlt
        || (event.modifiers & KeyModifier::Shift) != 0) {
        return;
    }
    // Characters are recorded on release; a released Back drops the last one.
    if (!event.pressed) {
        if (event.virtualKey == VirtualKey::Back) {
            m_typed.removeLast();
        } else if (event.character != 0) {
            m_typed.add(event.character);
        }
    }
    if (const MacroRecord* macro = matchingMacro(m_macros, m_typed)) {
        // The backspace count is the abbreviation's length in code points: "sig" gives 3, so the
        // typed abbreviation is deleted before the clip goes in.
        m_pending = {sheetFile("Group21", macro->cell), static_cast<int>(macro->abbreviation.toUcs4().size())};
        if (m_context.options.captureSound != 0 && m_hooks.playCaptureSound) {
            m_hooks.playCaptureSound();
        }
        // The buffer is emptied after a match, so the same typed text cannot match a second time.
        m_typed.clear();
        m_timerHotKeys.start();
    }
}

void HotKeyHook::pastePendingClip()
{
    // The timer is stopped so that a direct call is not followed by a second paste from a pending
    // timeout.
    m_timerHotKeys.stop();
    // A call made while a paste is running returns at once.
    if (m_pasting) {
        return;
    }
    m_pasting = true;
    KeyboardPort& keyboard = m_sender.keyboard();
    const QDeadlineTimer deadline(ModifierReleaseLimitMs);
    // Polled every 10 ms for up to 2000 ms, about 200 polls.
    while (keyboard.isKeyDown(VirtualKey::Shift) || keyboard.isKeyDown(VirtualKey::Control)
           || keyboard.isKeyDown(VirtualKey::Menu)) {
        // Keys sent now would be taken with the held modifier; a stuck one must not hold the program.
        if (deadline.hasExpired()) {
            // On giving up, the hook stays installed, since remove has not run yet, and the
            // pending clip is not pasted.
            m_pasting = false;
            m_context.services.messages.warning(ModifiersHeldText);
            return;
        }
        pauseMs(ModifierPollMs);
    }
    // Our own keys are not to be taken for typing or hot keys.
    remove();
    // The abbreviation is deleted only once the clip is on the clipboard and the target in front.
    PasteRequest request;
    request.directPaste = true;
    request.backspaces = m_pending.backspaces;
    if (m_hooks.restoreClip) {
        m_hooks.restoreClip(m_pending.dataFile, request);
    }
    // Installing again also empties the typed buffer, so characters that arrive during the paste
    // are not kept.
    install();
    m_pasting = false;
}

} // namespace corvane
