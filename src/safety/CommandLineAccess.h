#pragma once

#include <QString>

namespace corvane {

class DataFiles;
class EncryptionSession;

// The encryption options' choice for command-line programs that ask for an encrypted clip: ask the user
// each time (the default), or give it without asking while the key is held. The options record has no room
// for it, so it is kept in a file of its own in the data folder, CliAccess.dat, and only as a text sealed
// with the clips' data key: a file that another program wrote, damaged or brought from a folder with
// another key reads as "ask", and so does a missing one.
class CommandLineAccess
{
public:
    static inline const QString FileName = QStringLiteral("CliAccess.dat");

    CommandLineAccess(EncryptionSession& session, DataFiles& files, QString dataFolder);

    // True only while the key is held and the file holds the permission sealed with it.
    bool givesWithoutAsking() const;
    // Giving needs the key to seal the permission: false, and nothing changed, while none is held. Asking
    // needs none.
    bool setGivesWithoutAsking(bool give);

private:
    QString path() const;

    EncryptionSession& m_session;
    DataFiles& m_files;
    QString m_dataFolder;
};

} // namespace corvane
