#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace corvane {

// One running instance per user and edition. The first instance holds a lock on a file in a folder of the
// user's own and listens on a local socket beside it; a later start asks it to come to the front and ends
// before showing anything. Only processes of the same user are served: the folder and the socket are
// private to the user, and every connection's peer is checked besides. The lock is the kernel's (flock), so
// it goes with the process that held it, however that process ended; the file says who holds it.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // Connections served at once, so that idle clients cannot use up the process's file descriptors: a new
    // one pushes out the one that has been silent longest.
    static constexpr int MaxConnections = 64;
    // Time a connection has to say what it wants before it is closed.
    static constexpr int FirstMessageTimeoutMs = 5000;

    // folder: a per-user folder for the lock and the socket; key: what separates editions.
    SingleInstance(const QString& folder, const QString& key, int firstMessageTimeoutMs = FirstMessageTimeoutMs);
    ~SingleInstance() override;

    enum class Claim {
        Claimed, // this process is now the running instance
        AnotherInstanceRuns, // it holds the lock; it has been asked to come to the front
        Failed, // no lock, no socket, or a running instance that did not answer; failureText() says why
    };

    Claim claim();
    // Why the last claim failed.
    QString failureText() const { return m_failure; }

    // The per-user runtime folder (see RuntimeFolder::preferred).
    static QString defaultFolder();
    // The socket the running instance listens on.
    static QString socketPath(const QString& folder, const QString& key);
    // The lock file beside it.
    static QString lockPath(const QString& folder, const QString& key);

    // Connections open now (tests).
    int openConnections() const { return m_connections; }

signals:
    void activationRequested();
    // A connection of this user that carries a request other than activation. Nothing of it has been read;
    // the receiver answers it. The socket belongs to the server and goes when it disconnects.
    void requestConnection(QLocalSocket* socket);

private:
    enum class Lock { Taken, HeldByAnother, Unusable };
    Lock takeLock();
    QString lockHolder() const;
    bool listen();
    void acceptConnection();
    bool makeRoom();
    void connectionEnded();
    void sortConnection(QLocalSocket* socket);
    bool askRunningInstance();
    Claim fail(const QString& why);

    QString m_folder;
    QString m_lockPath;
    QString m_socketPath;
    int m_firstMessageTimeoutMs;
    int m_lockFd = -1;
    int m_connections = 0;
    // Connections that have not said what they want yet, oldest first.
    QList<QPointer<QLocalSocket>> m_silent;
    QString m_failure;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace corvane
