/*
 * Turns a clip's stored text into text for use or for the preview: text without the encryption
 * marker passes through unchanged, and only marked text involves the session. openForUse may
 * prompt for the key and warns when decryption fails, while previewText only checks whether a key
 * is held. passwordManagerHint supplies the record that flags a decrypted text as secret.
 */
#include "safety/ClipDecryption.h"

#include "foundation/AnsiText.h"
#include "foundation/UserMessages.h"
#include "platform/ClipboardMapping.h"
#include "safety/EncryptedClip.h"
#include "safety/EncryptionSession.h"
#include "safety/KeyRequests.h"

namespace corvane::ClipDecryption {

ClipTextForUse
openForUse(const QByteArray& storedText, EncryptionSession& session, PasswordPrompts& prompts, UserMessages& messages)
{
    using Status = ClipTextForUse::Status;
    if (!EncryptedClip::hasMarker(storedText)) {
        return {Status::Plain, storedText};
    }
    if (!ensureKeyToDecrypt(session, prompts)) {
        return {Status::Locked, {}};
    }
    std::optional<QByteArray> plainText = session.decrypt(storedText);
    // The failure is reported here once; callers get empty text and a status that usable()
    // rejects.
    if (!plainText) {
        messages.warning(CannotDecryptText);
        return {Status::CannotDecrypt, {}};
    }
    return {Status::Decrypted, std::move(*plainText)};
}

QString previewText(const QByteArray& storedText, const EncryptionSession& session)
{
    if (!EncryptedClip::hasMarker(storedText)) {
        return decodeAnsi(storedText);
    }
    if (!session.isLoggedOn()) {
        return LockedPreviewText;
    }
    const std::optional<QByteArray> plainText = session.decrypt(storedText);
    return plainText ? decodeAnsi(*plainText) : CannotDecryptText;
}

ClipFormatData passwordManagerHint(ClipboardPort& clipboard)
{
    const std::uint32_t id = clipboard.registerFormat(ClipboardNames::PasswordHint);
    return {{id, ClipboardNames::PasswordHint}, ClipboardNames::PasswordHintSecret};
}

} // namespace corvane::ClipDecryption
