#pragma once

#include "cli/InstanceProtocol.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QLocalSocket;

namespace corvane {

class SingleInstance;

// Serves the command line's requests on the single-instance socket. A request is read off its socket and
// queued with the program that sent it; the queue runs from the event loop, never inside a socket's signal, so a
// handler may run the event loop (a password prompt) while its client comes or goes. A request whose client has gone
// before it runs is not run, and an answer to a client that has gone is dropped. Requests that may ask the user or
// drive the clipboard and the keys run one at a time, in the order they came; the others run at once, also
// while such a request waits for the user.
//
// What a request may hold is bounded: a whole request must arrive within a deadline; a message over the
// size limit, or one that would take the bytes held for all requests together over their cap, is refused
// unread (the rest of it is read and dropped, so that its client hears the refusal); answers that their
// clients do not read are dropped after a deadline, and an answer that would take the unread answers over
// their cap is replaced by a refusal.
class InstanceServer : public QObject
{
    Q_OBJECT

public:
    // Whether the client still waits for its answer: a handler that waited for the user asks again before
    // it acts.
    using ClientWaiting = std::function<bool()>;
    using Handler = std::function<InstanceReply(const InstanceRequest&, const ClientWaiting&)>;
    using RunsAlone = std::function<bool(const InstanceRequest&)>;

    struct Limits
    {
        qint64 requestBytes = 0; // one message
        int requestTimeoutMs = 10000; // for a whole message to arrive
        int replyTimeoutMs = 30000; // for an answer to be read
    };

    InstanceServer(SingleInstance& instance, Limits limits, Handler handler, RunsAlone runsAlone);

    // What is held now for requests not yet answered, and in answers not yet read (tests).
    qint64 heldRequestBytes() const { return m_heldRequestBytes; }
    qint64 unreadReplyBytes() const;

private:
    struct Pending
    {
        QPointer<QLocalSocket> socket;
        InstanceRequest request;
        qint64 heldBytes = 0;
        bool alone = false; // asked once: the answer may take a read of the clip's file
    };

    // One connection's message while it arrives.
    struct Arrival
    {
        explicit Arrival(qint64 maxBody)
            : reader(maxBody)
        { }

        FrameReader reader;
        qint64 heldBytes = 0; // counted against the cap
        bool complete = false;
        // Asked when the connection is handed over, while its client is surely still there.
        RequestingProgram program;
    };

    void receive(QLocalSocket* socket);
    void readFrom(QLocalSocket* socket, Arrival& arrival);
    void schedule();
    void runQueued();
    bool takeRunnable(Pending& next);
    void run(Pending pending);
    void answer(QLocalSocket* socket, InstanceReply reply);
    void refuse(QLocalSocket* socket, const InstanceReply& reply);
    qint64 requestCap() const;
    qint64 replyCap() const;

    Limits m_limits;
    Handler m_handler;
    RunsAlone m_runsAlone;
    QList<Pending> m_queue;
    QList<QPointer<QLocalSocket>> m_answered;
    qint64 m_heldRequestBytes = 0;
    bool m_scheduled = false;
    bool m_aloneRunning = false;
};

} // namespace corvane
