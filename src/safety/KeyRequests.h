#pragma once

namespace corvane {

class EncryptionSession;
class PasswordPrompts;

// Before an encrypted clip is opened: the log-on prompt when a master password is set. Without one no
// key can open the clip, so nothing is asked. True when a key is held afterwards.
bool ensureKeyToDecrypt(EncryptionSession& session, PasswordPrompts& prompts);
// Before a clip is encrypted: the log-on prompt when a master password is set, else the prompt that sets
// one. Never a new password over an existing one, which would lock out the clips already encrypted.
bool ensureKeyToEncrypt(EncryptionSession& session, PasswordPrompts& prompts);

} // namespace corvane
