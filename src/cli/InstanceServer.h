#pragma once

#include "cli/InstanceProtocol.h"

#include <QObject>
#include <QPointer>
#include <QQueue>

#include <functional>

class QLocalSocket;

namespace corvane {

class SingleInstance;

// Serves the command line's requests on the single-instance socket: reads each message, hands it to the
// handler and writes the answer on the same connection. Requests are handled one at a time, in the order
// they came, also while the handler runs the event loop (a password prompt). A message over the size limit
// is answered with a refusal unread; anything that is no message, or does not arrive in time, is dropped.
class InstanceServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<InstanceReply(const InstanceRequest&)>;

    static constexpr int RequestTimeoutMs = 30000;

    InstanceServer(SingleInstance& instance,
                   qint64 maxRequestBytes,
                   Handler handler,
                   int requestTimeoutMs = RequestTimeoutMs);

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

    qint64 m_maxRequestBytes;
    Handler m_handler;
    int m_requestTimeoutMs;
    QQueue<Pending> m_queue;
    bool m_running = false;
};

} // namespace corvane
