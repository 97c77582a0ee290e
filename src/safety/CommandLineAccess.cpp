#include "safety/CommandLineAccess.h"

#include "foundation/DataFiles.h"
#include "safety/EncryptionSession.h"

#include <QFileInfo>

namespace corvane {

namespace {

const QByteArray Permission = QByteArrayLiteral("Corvane: command-line programs get encrypted clips without asking");

// The file holds one short sealed text; anything much larger is not ours and is not read whole.
constexpr qint64 MaxFileBytes = 4096;

} // namespace

CommandLineAccess::CommandLineAccess(EncryptionSession& session, DataFiles& files, QString dataFolder)
    : m_session(session)
    , m_files(files)
    , m_dataFolder(std::move(dataFolder))
{ }

QString CommandLineAccess::path() const
{
    return m_dataFolder + FileName;
}

bool CommandLineAccess::givesWithoutAsking() const
{
    if (!m_session.isLoggedOn() || QFileInfo(path()).size() > MaxFileBytes) {
        return false;
    }
    const QByteArray sealed = m_files.readHead(path(), MaxFileBytes);
    return !sealed.isEmpty() && m_session.decrypt(sealed) == Permission;
}

bool CommandLineAccess::setGivesWithoutAsking(bool give)
{
    // Asking needs no key: the permission is simply gone.
    if (!give) {
        m_files.remove(path());
        return true;
    }
    if (!m_session.isLoggedOn()) {
        return false;
    }
    const std::optional<QByteArray> sealed = m_session.encrypt(Permission);
    if (!sealed) {
        return false;
    }
    m_files.write(path(), *sealed);
    return true;
}

} // namespace corvane
