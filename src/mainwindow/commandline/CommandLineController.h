#pragma once

#include "mainwindow/commandline/InstanceCommands.h"

#include <QObject>
#include <QPointer>
#include <QQueue>

#include <memory>

class QLocalSocket;

namespace corvane {

class FrameReader;
class SingleInstance;

// Serves the command line in the running instance: reads each request from the single-instance socket,
// carries it out and answers on the same connection. Requests are carried out one at a time, in the order
// they came, also while one of them waits for a password.
class CommandLineController : public QObject
{
    Q_OBJECT

public:
    CommandLineController(SingleInstance& instance,
                          AppContext& context,
                          MainServices& services,
                          InstanceCommandHooks hooks);
    ~CommandLineController() override;

private:
    struct Pending
    {
        QPointer<QLocalSocket> socket;
        InstanceRequest request;
    };

    void receive(QLocalSocket* socket);
    void readFrom(QLocalSocket* socket, FrameReader& reader);
    void runQueued();
    static void answer(QLocalSocket* socket, const InstanceReply& reply);

    ClipboardLimits m_limits;
    InstanceCommands m_commands;
    qint64 m_maxRequestBytes;
    QQueue<Pending> m_queue;
    bool m_running = false;
};

} // namespace corvane
