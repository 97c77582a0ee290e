/*
 * Decides one command-line request for an encrypted clip. While a key is held and the options say
 * to ask, the Yes/No question comes first; otherwise ensureKeyToDecrypt is called with this object
 * as its password prompts.
 */
#include "commandline/EncryptedClipRelease.h"

#include "commandline/ClipRequestPrompts.h"
#include "safety/CommandLineAccess.h"
#include "safety/EncryptionSession.h"
#include "safety/KeyRequests.h"

namespace corvane {

EncryptedClipRelease::EncryptedClipRelease(EncryptionSession& session,
                                           const CommandLineAccess& access,
                                           ClipRequestPrompts& prompts,
                                           ClipRequest request)
    : m_session(session)
    , m_access(access)
    , m_prompts(prompts)
    , m_request(std::move(request))
{ }

EncryptedClipRelease::Decision EncryptedClipRelease::decide()
{
    // A No returns Refused before the key is asked for.
    if (m_session.isLoggedOn() && !m_access.givesWithoutAsking() && !m_prompts.allowClip(m_request)) {
        return Decision::Refused;
    }
    // Logged off from the start, or meanwhile while the question was open: the password decides.
    return ensureKeyToDecrypt(m_session, *this) ? Decision::Given : Decision::NoPassword;
}

// Sends the log-on prompt to logOnForClip so that it names the program and the clip.
bool EncryptedClipRelease::askToLogOn()
{
    return m_prompts.logOnForClip(m_request);
}

} // namespace corvane
