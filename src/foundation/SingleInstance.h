#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace corvane {

// One running instance per user and edition. The first instance holds a lock file and listens on a
// local socket beside it; a later start asks it to come to the front and ends before showing anything.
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

signals:
    void activationRequested();

private:
    void acceptConnection();
    bool askRunningInstance();

    QString m_lockPath;
    QString m_socketPath;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace corvane
