/*
 * Opens the running instance's local socket, refuses to talk to a peer of another user, then
 * writes one framed request and reads back one framed reply within a deadline. reachable() only
 * connects and drops the connection, while send() reports through Status the step that stopped it.
 */
#include "cli/InstanceClient.h"

#include "foundation/PeerCredentials.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace corvane {

namespace {

// Bounds the connection alone; the wait for an answer is the caller's replyTimeoutMs.
constexpr int ConnectTimeoutMs = 2000;
// An answer as large as the biggest clip the program keeps, and some.
constexpr qint64 MaxReplyBytes = qint64(1) << 30;

enum class Connection { Connected, NotRunning, OtherUser };

Connection connectTo(QLocalSocket& socket, const QString& path)
{
    socket.connectToServer(path);
    if (!socket.waitForConnected(ConnectTimeoutMs)) {
        return Connection::NotRunning;
    }
    // A socket left by another user where ours belongs gets nothing of ours.
    if (!peerIsSameUser(socket.socketDescriptor())) {
        socket.abort();
        return Connection::OtherUser;
    }
    return Connection::Connected;
}

} // namespace

InstanceClient::InstanceClient(QString socketPath)
    : m_socketPath(std::move(socketPath))
{ }

bool InstanceClient::reachable() const
{
    QLocalSocket socket;
    const bool connected = connectTo(socket, m_socketPath) == Connection::Connected;
    socket.abort();
    return connected;
}

InstanceClient::Result InstanceClient::send(const InstanceRequest& request, int replyTimeoutMs) const
{
    Result result;
    QLocalSocket socket;
    switch (connectTo(socket, m_socketPath)) {
    case Connection::NotRunning:
        result.status = Status::NotRunning;
        return result;
    case Connection::OtherUser:
        result.status = Status::OtherUser;
        return result;
    case Connection::Connected:
        break;
    }
    // Preset once connected, so any way out of the loop below short of a decoded Complete frame
    // reports Broken.
    result.status = Status::Broken;
    socket.write(InstanceProtocol::encodeRequest(request));
    QDeadlineTimer deadline(replyTimeoutMs);
    FrameReader reader(MaxReplyBytes);
    FrameReader::Status status = FrameReader::Status::Incomplete;
    // Reads at most reader.missing() bytes, so nothing past the one frame is taken. Buffered bytes
    // are drained before a closed socket ends the loop. Each wait is cut to 1000 ms, so the
    // deadline is checked again at least every second.
    while (status == FrameReader::Status::Incomplete && !deadline.hasExpired()) {
        if (socket.bytesAvailable() > 0) {
            status = reader.feed(socket.read(reader.missing()));
            continue;
        }
        if (socket.state() != QLocalSocket::ConnectedState) {
            break;
        }
        const int wait = static_cast<int>(std::min<qint64>(deadline.remainingTime(), 1000));
        if (socket.bytesToWrite() > 0) {
            socket.waitForBytesWritten(wait);
        } else {
            socket.waitForReadyRead(wait);
        }
    }
    if (status == FrameReader::Status::Complete) {
        if (const std::optional<InstanceReply> reply = InstanceProtocol::decodeReply(reader.body())) {
            result.status = Status::Answered;
            result.reply = *reply;
        }
    }
    socket.abort();
    return result;
}

} // namespace corvane
