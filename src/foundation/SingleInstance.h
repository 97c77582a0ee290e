#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace corvane {

// One running instance per user and edition. The first instance holds a lock file and listens on a
// local socket beside it; a later start asks it to come to the front and ends before showing anything.
// Only processes of the same user are served: the socket is private to the user, and every connection's
// peer is checked besides.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // folder: a per-user folder for the lock and the socket; key: what separates editions.
    SingleInstance(const QString& folder, const QString& key);
    ~SingleInstance() override;

    enum class Claim {
        Claimed, // this process is now the running instance
        AnotherInstanceRuns, // it holds the lock; it has been asked to come to the front
        Failed, // the lock could not be taken for another reason; failureText() says which
    };

    Claim claim();
    // Why the last claim failed, naming the lock file.
    QString failureText() const;

    // The per-user runtime folder.
    static QString defaultFolder();
    // The socket the running instance listens on.
    static QString socketPath(const QString& folder, const QString& key);

signals:
    void activationRequested();
    // A connection of this user that carries a request other than activation. Nothing of it has been read;
    // the receiver answers it. The socket belongs to the server and goes when it disconnects.
    void requestConnection(QLocalSocket* socket);

private:
    void acceptConnection();
    void sortConnection(QLocalSocket* socket);
    bool askRunningInstance();

    QString m_lockPath;
    QString m_socketPath;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace corvane
