#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace corvane {

// Modifier choices of the activation key and of hot-key clips: 0 none, 1 Ctrl, 2 Alt, 3 Ctrl + Alt. The
// values are the KeyModifier bits of the global keys.
namespace HotKeyModifier {
constexpr int None = 0;
constexpr int Control = 1;
constexpr int Alt = 2;
constexpr int ControlAlt = 3;
} // namespace HotKeyModifier

// A clip of the hot-key sheet and the key combination its cell stands for; key code 0 never fires.
struct HotKeyClip
{
    int cell = 0;
    int keyCode = 0;
    int modifier = HotKeyModifier::None;

    bool operator==(const HotKeyClip&) const = default;
};

// The virtual key of a stored key code: 1..12 are F1..F12; digits, letters, "/" (191) and "\" (220)
// are their own virtual key; anything else is no key (0).
int hotKeyVirtualKey(int keyCode);

// Whether the held Ctrl and Alt satisfy a modifier choice exactly.
bool hotKeyModifierMatches(int modifier, bool controlDown, bool altDown);

// The key combination a cell of the hot-key sheet stands for.
HotKeyClip hotKeyClipOfCell(int cell);

// One entry per cell of the hot-key sheet that holds a clip; empty while the hot-key view is current,
// so that no clip fires while they are being edited.
QList<HotKeyClip> buildHotKeyClipTable(const std::function<bool(int cell)>& cellHoldsClip, int currentView);

// The caption of one of the 144 labels beside the cells of the hot-key view ("Ctrl + A", "Alt + F3").
QString hotKeyLabelText(int label);

// The key sequence that presses a hot key itself ("^%a", "{F5}", "%/").
QString hotKeySequence(int keyCode, int modifier);

} // namespace corvane
