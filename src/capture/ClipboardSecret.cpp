/*
 * Decides whether the clipboard still carries this program's password-manager secret hint and,
 * when it does, lets the clipboard go without emptying it.
 */
#include "capture/ClipboardSecret.h"

#include "platform/ClipboardMapping.h"
#include "platform/ClipboardPort.h"

namespace corvane::ClipboardSecret {

bool holdsOwnSecret(ClipboardPort& clipboard)
{
    // Ownership is checked before opening, so another program's copy is never opened; a failed
    // open also counts as no secret.
    if (!clipboard.ownsContent() || !clipboard.open()) {
        return false;
    }
    const std::optional<QByteArray> hint = clipboard.read(clipboard.registerFormat(ClipboardNames::PasswordHint));
    // The clipboard is closed before the hint is tested, on every path after a successful open.
    clipboard.close();
    // The hint is trimmed and matched by prefix.
    return hint && hint->trimmed().startsWith(ClipboardNames::PasswordHintSecret);
}

bool takeOffOwnSecret(ClipboardPort& clipboard)
{
    if (!holdsOwnSecret(clipboard)) {
        return false;
    }
    clipboard.relinquish();
    return true;
}

} // namespace corvane::ClipboardSecret
