#include "foundation/SingleInstance.h"

#include "foundation/PeerCredentials.h"
#include "foundation/RuntimeFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace corvane {

namespace {
constexpr QByteArrayView ActivateMessage = "activate\n";
constexpr int AskTimeoutMs = 3000;
// What the lock file says of its holder; read only to tell the user who it is.
constexpr qint64 MaxHolderBytes = 512;
constexpr qint64 ReadBufferBytes = 1024 * 1024;

QString systemError()
{
    return QString::fromLocal8Bit(strerror(errno));
}
} // namespace

SingleInstance::SingleInstance(const QString& folder, const QString& key, int firstMessageTimeoutMs)
    : m_folder(folder)
    , m_lockPath(lockPath(folder, key))
    , m_socketPath(socketPath(folder, key))
    , m_firstMessageTimeoutMs(firstMessageTimeoutMs)
{ }

SingleInstance::~SingleInstance()
{
    // Reset first: the sockets the server takes along end while the pointer is already empty.
    m_server.reset();
    if (m_lockFd >= 0) {
        ::close(m_lockFd);
    }
}

QString SingleInstance::defaultFolder()
{
    return RuntimeFolder::preferred();
}

QString SingleInstance::socketPath(const QString& folder, const QString& key)
{
    return folder + QStringLiteral("/corvane-%1.socket").arg(key);
}

QString SingleInstance::lockPath(const QString& folder, const QString& key)
{
    return folder + QStringLiteral("/corvane-%1.lock").arg(key);
}

SingleInstance::Claim SingleInstance::fail(const QString& why)
{
    m_failure = why;
    return Claim::Failed;
}

SingleInstance::Claim SingleInstance::claim()
{
    if (m_server) {
        return Claim::Claimed;
    }
    if (const QString problem = RuntimeFolder::prepare(m_folder); !problem.isEmpty()) {
        return fail(problem);
    }
    switch (takeLock()) {
    case Lock::Taken:
        break;
    case Lock::Unusable:
        return Claim::Failed;
    case Lock::HeldByAnother:
        if (askRunningInstance()) {
            return Claim::AnotherInstanceRuns;
        }
        if (m_failure.isEmpty()) {
            m_failure = QStringLiteral("It is already running (%1) but does not answer on %2.")
                            .arg(lockHolder(), QDir::toNativeSeparators(m_socketPath));
        }
        return Claim::Failed;
    }
    return listen() ? Claim::Claimed : Claim::Failed;
}

SingleInstance::Lock SingleInstance::takeLock()
{
    const QByteArray name = QFile::encodeName(m_lockPath);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        fail(QStringLiteral("The lock file %1 cannot be created: %2.")
                 .arg(QDir::toNativeSeparators(m_lockPath), systemError()));
        return Lock::Unusable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        if (!held) {
            fail(QStringLiteral("The lock file %1 cannot be locked: %2.")
                     .arg(QDir::toNativeSeparators(m_lockPath), systemError()));
        }
        ::close(fd);
        return held ? Lock::HeldByAnother : Lock::Unusable;
    }
    // Who holds it, for the message of a later start when this instance does not answer. The lock is held
    // whether or not the note could be written.
    const QByteArray holder = QStringLiteral("%1\n%2\n%3\n")
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(QSysInfo::machineHostName(), QDateTime::currentDateTime().toString(Qt::ISODate))
                                  .toUtf8();
    if (ftruncate(fd, 0) == 0) {
        (void)!::write(fd, holder.constData(), static_cast<size_t>(holder.size()));
    }
    m_lockFd = fd;
    return Lock::Taken;
}

QString SingleInstance::lockHolder() const
{
    QFile file(m_lockPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("holder unknown");
    }
    const QStringList lines = QString::fromUtf8(file.read(MaxHolderBytes)).split(QLatin1Char('\n'));
    bool isNumber = false;
    const qint64 pid = lines.value(0).toLongLong(&isNumber);
    if (lines.size() < 3 || !isNumber || pid <= 0) {
        return QStringLiteral("holder unknown");
    }
    return QStringLiteral("process %1 on %2, since %3").arg(pid).arg(lines.at(1).left(64), lines.at(2).left(32));
}

bool SingleInstance::listen()
{
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath)) {
        fail(QStringLiteral("It cannot listen on %1: %2.")
                 .arg(QDir::toNativeSeparators(m_socketPath), m_server->errorString()));
        m_server.reset();
        return false;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    return true;
}

bool SingleInstance::askRunningInstance()
{
    // The running instance may still be starting: try until its socket answers.
    QDeadlineTimer deadline(AskTimeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(200)) {
            // Our activation goes to a process of ours only.
            if (!peerIsSameUser(socket.socketDescriptor())) {
                socket.abort();
                fail(QStringLiteral("The socket %1 is served by another user's program.")
                         .arg(QDir::toNativeSeparators(m_socketPath)));
                return false;
            }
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
        // The socket file is the user's alone; a peer of another user is refused all the same.
        if (!peerIsSameUser(socket->socketDescriptor()) || !makeRoom()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_connections;
        m_silent.append(socket);
        connect(socket, &QLocalSocket::disconnected, this, &SingleInstance::connectionEnded);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { sortConnection(socket); });
        // What a client sends is taken off the socket as it is used, not piled up here.
        socket->setReadBufferSize(ReadBufferBytes);
        // A connection that says nothing is not kept.
        QTimer::singleShot(m_firstMessageTimeoutMs, socket, [this, socket] {
            if (m_silent.contains(socket)) {
                socket->abort();
            }
        });
        // A client usually writes at once: what is there already is sorted before the next connection, so
        // that a crowd of silent connections cannot push it out.
        if (socket->waitForReadyRead(0)) {
            sortConnection(socket);
        }
    }
}

bool SingleInstance::makeRoom()
{
    m_silent.removeAll(nullptr);
    if (m_connections < MaxConnections) {
        return true;
    }
    // Full: the connection that has been silent longest goes; if every one is busy with a request, the new
    // one is refused.
    if (m_silent.isEmpty()) {
        return false;
    }
    QPointer<QLocalSocket> oldest = m_silent.takeFirst();
    oldest->abort();
    return true;
}

void SingleInstance::connectionEnded()
{
    --m_connections;
    // A failed accept (no descriptor left) makes the local server close; listen again, so that the
    // instance stays reachable once connections have gone.
    if (m_server && !m_server->isListening()) {
        QLocalServer::removeServer(m_socketPath);
        m_server->listen(m_socketPath);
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
    m_silent.removeAll(socket);
    if (start == activate) {
        socket->readAll();
        emit activationRequested();
        socket->disconnectFromServer();
        return;
    }
    emit requestConnection(socket);
}

} // namespace corvane
