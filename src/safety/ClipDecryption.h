#pragma once

#include "platform/ClipboardPort.h"

#include <QByteArray>
#include <QString>

namespace corvane {

class EncryptionSession;
class PasswordPrompts;
class UserMessages;

// A clip's stored text made ready for use.
struct ClipTextForUse
{
    enum class Status {
        Plain, // not encrypted: the text as stored
        Decrypted, // the plain text of an encrypted clip: a secret
        Locked, // encrypted and no key: the user gave none, or no master password is set
        CannotDecrypt, // encrypted and damaged, or under another key: never use, edit or save it back
    };

    Status status = Status::Plain;
    QByteArray text; // empty unless Plain or Decrypted

    bool usable() const { return status == Status::Plain || status == Status::Decrypted; }
    bool isSecret() const { return status == Status::Decrypted; }
};

namespace ClipDecryption {

inline const QString CannotDecryptText
    = QStringLiteral("This encrypted clip cannot be decrypted. It is damaged, or it was encrypted under "
                     "another master password.");
// What the preview shows for an encrypted clip while no key is held.
inline const QString LockedPreviewText = QStringLiteral("Encrypted");

// For restoring and editing: an encrypted text asks for the password when no key is held; a text that
// fails its check is reported with CannotDecryptText and given back as unusable.
ClipTextForUse
openForUse(const QByteArray& storedText, EncryptionSession& session, PasswordPrompts& prompts, UserMessages& messages);
// For the preview: never asks. Shows the plain text while a key is held, else "Encrypted"; a text that
// fails its check shows CannotDecryptText.
QString previewText(const QByteArray& storedText, const EncryptionSession& session);
// The hint record to put beside a decrypted text, in the same put as the text and the own marker
// (x-kde-passwordManagerHint: secret), so that clipboard managers and this program's own watcher leave the
// secret alone.
ClipFormatData passwordManagerHint(ClipboardPort& clipboard);

} // namespace ClipDecryption

} // namespace corvane
