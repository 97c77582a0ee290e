#include "foundation/SingleInstance.h"

#include "foundation/PeerCredentials.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace corvane {

namespace {
constexpr QByteArrayView ActivateMessage = "activate\n";
constexpr int AskTimeoutMs = 3000;
} // namespace

SingleInstance::SingleInstance(const QString& folder, const QString& key)
    : m_lockPath(folder + QStringLiteral("/corvane-%1.lock").arg(key))
    , m_socketPath(socketPath(folder, key))
    , m_lock(m_lockPath)
{
    // A lock whose owner process is gone is taken over at once.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (m_server) {
        m_server->close();
    }
}

QString SingleInstance::defaultFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    return folder;
}

QString SingleInstance::socketPath(const QString& folder, const QString& key)
{
    return folder + QStringLiteral("/corvane-%1.socket").arg(key);
}

SingleInstance::Claim SingleInstance::claim()
{
    if (m_server) {
        return Claim::Claimed;
    }
    if (!m_lock.tryLock(0)) {
        // Only a live holder of the lock is another instance; any other error (a runtime folder that cannot
        // be written, for one) is no reason to end quietly.
        if (m_lock.error() != QLockFile::LockFailedError) {
            return Claim::Failed;
        }
        askRunningInstance();
        return Claim::AnotherInstanceRuns;
    }
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_socketPath);
    m_server->listen(m_socketPath);
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    return Claim::Claimed;
}

QString SingleInstance::failureText() const
{
    const QString reason = m_lock.error() == QLockFile::PermissionError
        ? QStringLiteral("no permission to write in its folder")
        : QStringLiteral("its folder is missing or cannot be written");
    return QStringLiteral("The lock file %1 cannot be created: %2.").arg(QDir::toNativeSeparators(m_lockPath), reason);
}

bool SingleInstance::askRunningInstance()
{
    // The running instance may still be starting: try until its socket answers.
    QDeadlineTimer deadline(AskTimeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(200)) {
            socket.write(ActivateMessage.data(), ActivateMessage.size());
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(50);
    }
    return false;
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The socket file is the user's alone; a peer of another user is refused all the same.
        if (!peerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { sortConnection(socket); });
    }
}

void SingleInstance::sortConnection(QLocalSocket* socket)
{
    const QByteArray activate(ActivateMessage.data(), ActivateMessage.size());
    const QByteArray start = socket->peek(activate.size());
    if (start.size() < activate.size() && activate.startsWith(start)) {
        return; // the rest of the message is on its way
    }
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    if (start == activate) {
        socket->readAll();
        emit activationRequested();
        return;
    }
    emit requestConnection(socket);
}

} // namespace corvane
