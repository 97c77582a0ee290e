/*
 * Serves requests that reach the running instance through SingleInstance::requestConnection. Each
 * connection gets its own FrameReader, which collects one size-limited frame. A complete frame is
 * decoded into an InstanceRequest and queued with its socket. runQueued carries out the queued
 * requests in order through InstanceCommands, writes each encoded reply on its connection and then
 * closes that connection.
 */
#include "mainwindow/commandline/CommandLineController.h"

#include "cli/CliLimits.h"
#include "foundation/SingleInstance.h"

#include <QLocalSocket>

namespace corvane {

namespace {
// Room for the command's own fields beside the text of "add".
constexpr qint64 RequestOverhead = 64 * 1024;
} // namespace

CommandLineController::CommandLineController(SingleInstance& instance,
                                             AppContext& context,
                                             MainServices& services,
                                             InstanceCommandHooks hooks)
    : m_limits(clipboardLimitsFromEnvironment())
    , m_commands(context, services, m_limits, std::move(hooks))
    , m_maxRequestBytes(m_limits.clipBytes + RequestOverhead)
{
    connect(&instance, &SingleInstance::requestConnection, this, &CommandLineController::receive);
}

CommandLineController::~CommandLineController() = default;

void CommandLineController::receive(QLocalSocket* socket)
{
    // The lambda holds the shared reader, so the reader lives as long as this socket's readyRead
    // connection and is never shared with another socket.
    auto reader = std::make_shared<FrameReader>(m_maxRequestBytes);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader] { readFrom(socket, *reader); });
    // Reads whatever arrived before the connection was made.
    readFrom(socket, *reader);
}

void CommandLineController::readFrom(QLocalSocket* socket, FrameReader& reader)
{
    FrameReader::Status status = FrameReader::Status::Incomplete;
    while (status == FrameReader::Status::Incomplete && socket->bytesAvailable() > 0) {
        // Each read takes at most the bytes the frame still lacks, so nothing past the frame is
        // consumed.
        status = reader.feed(socket->read(reader.missing()));
    }
    switch (status) {
    case FrameReader::Status::Incomplete:
        return;
    case FrameReader::Status::NotAMessage:
        // Bytes that are not a frame get no answer; the connection is dropped.
        socket->abort();
        return;
    case FrameReader::Status::TooLarge:
        // Stops further reads before the error reply is written.
        disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
        answer(socket,
               InstanceReply::failed(
                   CliExit::Usage,
                   QStringLiteral("the request is larger than the limit of %1 bytes").arg(m_maxRequestBytes)));
        return;
    case FrameReader::Status::Complete:
        break;
    }
    // Once the frame is complete, any later bytes on the connection are ignored.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    const std::optional<InstanceRequest> request = InstanceProtocol::decodeRequest(reader.body());
    if (!request) {
        answer(socket, InstanceReply::failed(CliExit::Usage, QStringLiteral("the request could not be read")));
        return;
    }
    m_queue.enqueue({socket, *request});
    runQueued();
}

void CommandLineController::runQueued()
{
    // A password prompt runs the event loop: a request that comes meanwhile waits its turn.
    if (m_running) {
        return;
    }
    m_running = true;
    while (!m_queue.isEmpty()) {
        const Pending next = m_queue.dequeue();
        // Skips a request whose socket was deleted (the QPointer is null) or disconnected while it
        // waited in the queue.
        if (!next.socket || next.socket->state() != QLocalSocket::ConnectedState) {
            continue;
        }
        const InstanceReply reply = m_commands.run(next.request);
        // Checked again because running a command can spin the event loop, during which the socket
        // may be deleted.
        if (next.socket) {
            answer(next.socket, reply);
        }
    }
    m_running = false;
}

void CommandLineController::answer(QLocalSocket* socket, const InstanceReply& reply)
{
    socket->write(InstanceProtocol::encodeReply(reply));
    // disconnectFromServer waits for pending written data to be sent before closing, so the reply
    // is not cut off.
    socket->disconnectFromServer();
}

} // namespace corvane
