#pragma once

#include "commandline/ClipRequest.h"
#include "safety/PasswordPrompts.h"

namespace corvane {

class ClipRequestPrompts;
class CommandLineAccess;
class EncryptionSession;

// One command-line request for an encrypted clip, decided as the encryption options say. While no key is
// held, the log-on prompt names the program and the clip, and the password given is the user's yes. While
// one is held, the user is asked each time unless the options give such clips without asking. As the
// request's password prompts it names the request whenever the key is asked for again (after an idle
// log-off while the question was open).
class EncryptedClipRelease : public PasswordPrompts
{
public:
    enum class Decision {
        Given,
        Refused, // the user said no
        NoPassword, // no key: none was given, or no master password is set
    };

    EncryptedClipRelease(EncryptionSession& session,
                         const CommandLineAccess& access,
                         ClipRequestPrompts& prompts,
                         ClipRequest request);

    Decision decide();

    bool askToLogOn() override;
    // A command-line request never sets the first master password.
    bool askForNewMasterPassword() override { return false; }

private:
    EncryptionSession& m_session;
    const CommandLineAccess& m_access;
    ClipRequestPrompts& m_prompts;
    ClipRequest m_request;
};

} // namespace corvane
