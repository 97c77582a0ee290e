/*
 * Reads each connection's framed request, counts the announced sizes against a shared byte budget,
 * queues decoded requests and runs them from a queued call on the event loop. The bytes a request
 * holds are released when it runs or when its queue entry is dropped because its client is gone.
 * An arrival that never completes releases them through the socket's destroyed signal. Answers go
 * out through answer(), which caps the unread reply bytes across the sockets in m_answered, and
 * refusals made while reading go through refuse().
 */
#include "cli/InstanceServer.h"

#include "foundation/SingleInstance.h"

#include <QLocalSocket>
#include <QTimer>

#include <memory>
#include <utility>

namespace corvane {

namespace {

// Beside one request or answer as large as the limit, room for the small ones that come meanwhile.
constexpr qint64 HeadroomBytes = 16 * 1024 * 1024;

InstanceReply busy(const QString& why)
{
    return InstanceReply::failed(CliExit::Busy, why + QStringLiteral("; try again in a moment"));
}

} // namespace

InstanceServer::InstanceServer(SingleInstance& instance, Limits limits, Handler handler, RunsAlone runsAlone)
    : m_limits(limits)
    , m_handler(std::move(handler))
    , m_runsAlone(std::move(runsAlone))
{
    connect(&instance, &SingleInstance::requestConnection, this, &InstanceServer::receive);
}

// With a limit of 1,000,000 bytes, all requests together may hold 1,000,000 + 16,777,216 =
// 17,777,216 bytes.
qint64 InstanceServer::requestCap() const
{
    return m_limits.requestBytes + HeadroomBytes;
}

qint64 InstanceServer::replyCap() const
{
    return m_limits.requestBytes + HeadroomBytes;
}

qint64 InstanceServer::unreadReplyBytes() const
{
    qint64 unread = 0;
    for (const QPointer<QLocalSocket>& socket : m_answered) {
        if (const QLocalSocket* live = socket.data()) {
            unread += live->bytesToWrite();
        }
    }
    return unread;
}

void InstanceServer::receive(QLocalSocket* socket)
{
    // Shared by both lambdas, so the arrival lives as long as either of them.
    auto arrival = std::make_shared<Arrival>(m_limits.requestBytes);
    arrival->program = RequestingProgram::ofPeer(socket->socketDescriptor());
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, arrival] { readFrom(socket, *arrival); });
    // After completion heldBytes is 0, because its bytes moved to the queue entry, so this
    // releases only an unfinished arrival.
    connect(socket, &QObject::destroyed, this, [this, arrival] {
        m_heldRequestBytes -= arrival->heldBytes;
        schedule(); // its request, if queued, goes too
    });
    // A connection that never finishes its message holds nothing for long.
    QTimer::singleShot(m_limits.requestTimeoutMs, socket, [socket, arrival] {
        if (!arrival->complete) {
            socket->abort();
        }
    });
    // Bytes may already be waiting before readyRead was connected.
    readFrom(socket, *arrival);
}

void InstanceServer::readFrom(QLocalSocket* socket, Arrival& arrival)
{
    FrameReader& reader = arrival.reader;
    FrameReader::Status status = FrameReader::Status::Incomplete;
    bool counted = reader.announcedSize() >= 0;
    while (status == FrameReader::Status::Incomplete && socket->bytesAvailable() > 0) {
        status = reader.feed(socket->read(reader.missing()));
        // A TooLarge size is never counted; it is refused after the loop.
        if (!counted && reader.announcedSize() >= 0 && status != FrameReader::Status::TooLarge) {
            counted = true;
            // The message's size is known before its body is read: it is counted, or refused, now.
            if (m_heldRequestBytes + reader.announcedSize() > requestCap()) {
                refuse(socket, busy(QStringLiteral("the instance is busy receiving other requests")));
                return;
            }
            arrival.heldBytes = reader.announcedSize();
            m_heldRequestBytes += arrival.heldBytes;
        }
    }
    switch (status) {
    case FrameReader::Status::Incomplete:
        return;
    case FrameReader::Status::NotAMessage:
        // Bytes that do not form a message get no answer.
        disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
        socket->abort();
        return;
    case FrameReader::Status::TooLarge:
        refuse(socket,
               InstanceReply::failed(
                   CliExit::Usage,
                   QStringLiteral("the request is larger than the limit of %1 bytes").arg(m_limits.requestBytes)));
        return;
    case FrameReader::Status::Complete:
        break;
    }
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    arrival.complete = true;
    std::optional<InstanceRequest> request = InstanceProtocol::decodeRequest(reader.body());
    reader = FrameReader(0); // decoded: the body's bytes go
    // The count moves to the queue entry, so the destroyed handler no longer releases it.
    const qint64 held = std::exchange(arrival.heldBytes, 0);
    if (!request) {
        m_heldRequestBytes -= held;
        answer(socket, InstanceReply::failed(CliExit::Usage, QStringLiteral("the request could not be read")));
        return;
    }
    request->program = std::move(arrival.program);
    const bool alone = m_runsAlone(*request);
    m_queue.append({socket, *request, held, alone});
    schedule();
}

void InstanceServer::schedule()
{
    // Many arrivals in one pass of the event loop share one queued call.
    if (m_scheduled) {
        return;
    }
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &InstanceServer::runQueued, Qt::QueuedConnection);
}

void InstanceServer::runQueued()
{
    // Cleared before running, so a handler that runs the event loop lets new requests schedule
    // another pass, and that pass can run the requests not marked alone.
    m_scheduled = false;
    Pending next;
    while (takeRunnable(next)) {
        run(std::move(next));
    }
}

bool InstanceServer::takeRunnable(Pending& next)
{
    // Entries whose client is gone are dropped and their bytes released. While an alone request
    // runs, alone entries are skipped but later entries that are not alone still run, and alone
    // entries are taken in queue order.
    for (qsizetype i = 0; i < m_queue.size();) {
        const Pending& pending = m_queue.at(i);
        if (!pending.socket || pending.socket->state() != QLocalSocket::ConnectedState) {
            m_heldRequestBytes -= pending.heldBytes;
            m_queue.removeAt(i);
            continue;
        }
        if (m_aloneRunning && pending.alone) {
            ++i;
            continue;
        }
        next = m_queue.takeAt(i);
        return true;
    }
    return false;
}

void InstanceServer::run(Pending pending)
{
    const bool alone = pending.alone;
    // Stays set when a request that is not alone runs nested inside an alone one.
    m_aloneRunning = m_aloneRunning || alone;
    const QPointer<QLocalSocket> socket = pending.socket;
    const ClientWaiting waiting = [socket] { return socket && socket->state() == QLocalSocket::ConnectedState; };
    const InstanceReply reply = m_handler(pending.request, waiting);
    if (alone) {
        m_aloneRunning = false;
    }
    m_heldRequestBytes -= pending.heldBytes;
    // Checked again after the handler, since the client may have gone meanwhile.
    if (waiting()) {
        answer(socket, reply);
    }
}

void InstanceServer::answer(QLocalSocket* socket, InstanceReply reply)
{
    QByteArray bytes = InstanceProtocol::encodeReply(reply);
    // Over the cap, the answer is swapped for a short busy refusal, which is written regardless.
    if (unreadReplyBytes() + bytes.size() > replyCap()) {
        bytes = InstanceProtocol::encodeReply(busy(QStringLiteral("other clients have not read their answers yet")));
    }
    // Prunes sockets already destroyed so the list does not grow.
    m_answered.removeAll(nullptr);
    m_answered.append(socket);
    socket->write(bytes);
    // Closed once the answer is written; a client that does not read it does not keep it here.
    socket->disconnectFromServer();
    QTimer::singleShot(m_limits.replyTimeoutMs, socket, [socket] { socket->abort(); });
}

void InstanceServer::refuse(QLocalSocket* socket, const InstanceReply& reply)
{
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    // The rest of the message is read and dropped, so that a client still writing it reads the refusal
    // instead of a broken connection. The request's deadline ends the connection all the same.
    connect(socket, &QLocalSocket::readyRead, socket, [socket] { socket->skip(socket->bytesAvailable()); });
    socket->skip(socket->bytesAvailable());
    m_answered.removeAll(nullptr);
    m_answered.append(socket);
    socket->write(InstanceProtocol::encodeReply(reply));
}

} // namespace corvane
