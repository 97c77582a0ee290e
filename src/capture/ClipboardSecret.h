#pragma once

namespace corvane {

class ClipboardPort;

// Deciphered text goes on the clipboard marked as a secret, with the password-manager hint
// (x-kde-passwordManagerHint: secret).
namespace ClipboardSecret {

// The clipboard still holds a secret this program put there: no other program has copied since.
bool holdsOwnSecret(ClipboardPort& clipboard);
// As the program ends: its own secret is taken off the clipboard, which is left to no program, so that the
// secret neither outlives the program nor is handed to a clipboard manager. Another program's copy stays.
// True when a secret was taken off.
bool takeOffOwnSecret(ClipboardPort& clipboard);

} // namespace ClipboardSecret

} // namespace corvane
