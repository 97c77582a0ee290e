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

    // True when this process is now the running instance. False after another instance was asked to
    // come to the front.
    bool claim();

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
