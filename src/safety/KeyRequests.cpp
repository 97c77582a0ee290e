/*
 * Decides which password prompt, if any, must come before a clip is opened or encrypted.
 */
#include "safety/KeyRequests.h"

#include "safety/EncryptionSession.h"
#include "safety/PasswordPrompts.h"

namespace corvane {

bool ensureKeyToDecrypt(EncryptionSession& session, PasswordPrompts& prompts)
{
    if (session.isLoggedOn()) {
        return true;
    }
    // The final isLoggedOn() check counts a prompt as success only when it left a key behind.
    // Without a master password, no prompt is shown at all.
    return session.hasMasterPassword() && prompts.askToLogOn() && session.isLoggedOn();
}

bool ensureKeyToEncrypt(EncryptionSession& session, PasswordPrompts& prompts)
{
    if (session.isLoggedOn()) {
        return true;
    }
    const bool answered = session.hasMasterPassword() ? prompts.askToLogOn() : prompts.askForNewMasterPassword();
    return answered && session.isLoggedOn();
}

} // namespace corvane
