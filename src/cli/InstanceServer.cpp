#include "cli/InstanceServer.h"

#include "foundation/SingleInstance.h"

#include <QLocalSocket>
#include <QTimer>

#include <memory>

namespace corvane {

InstanceServer::InstanceServer(SingleInstance& instance, qint64 maxRequestBytes, Handler handler, int requestTimeoutMs)
    : m_maxRequestBytes(maxRequestBytes)
    , m_handler(std::move(handler))
    , m_requestTimeoutMs(requestTimeoutMs)
{
    connect(&instance, &SingleInstance::requestConnection, this, &InstanceServer::receive);
}

void InstanceServer::receive(QLocalSocket* socket)
{
    auto reader = std::make_shared<FrameReader>(m_maxRequestBytes);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader] { readFrom(socket, *reader); });
    // A connection that never finishes its message holds nothing for long.
    QTimer::singleShot(m_requestTimeoutMs, socket, [socket, reader] {
        if (reader->missing() > 0) {
            socket->abort();
        }
    });
    readFrom(socket, *reader);
}

void InstanceServer::readFrom(QLocalSocket* socket, FrameReader& reader)
{
    FrameReader::Status status = FrameReader::Status::Incomplete;
    while (status == FrameReader::Status::Incomplete && socket->bytesAvailable() > 0) {
        status = reader.feed(socket->read(reader.missing()));
    }
    switch (status) {
    case FrameReader::Status::Incomplete:
        return;
    case FrameReader::Status::NotAMessage:
        disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
        socket->abort();
        return;
    case FrameReader::Status::TooLarge:
        disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
        answer(socket,
               InstanceReply::failed(
                   CliExit::Usage,
                   QStringLiteral("the request is larger than the limit of %1 bytes").arg(m_maxRequestBytes)));
        return;
    case FrameReader::Status::Complete:
        break;
    }
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    const std::optional<InstanceRequest> request = InstanceProtocol::decodeRequest(reader.body());
    if (!request) {
        answer(socket, InstanceReply::failed(CliExit::Usage, QStringLiteral("the request could not be read")));
        return;
    }
    m_queue.enqueue({socket, *request});
    runQueued();
}

void InstanceServer::runQueued()
{
    // A handler that runs the event loop lets another request in: it waits its turn.
    if (m_running) {
        return;
    }
    m_running = true;
    while (!m_queue.isEmpty()) {
        const Pending next = m_queue.dequeue();
        if (!next.socket || next.socket->state() != QLocalSocket::ConnectedState) {
            continue;
        }
        const InstanceReply reply = m_handler(next.request);
        if (next.socket) {
            answer(next.socket, reply);
        }
    }
    m_running = false;
}

void InstanceServer::answer(QLocalSocket* socket, const InstanceReply& reply)
{
    socket->write(InstanceProtocol::encodeReply(reply));
    socket->disconnectFromServer();
}

} // namespace corvane
