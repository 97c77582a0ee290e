#pragma once

#include "cli/CommandLine.h"
#include "cli/RequestingProgram.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane {

// A command for the running instance, with the text read from stdin for "add".
struct InstanceRequest
{
    CliCommand command;
    QByteArray input;
    // Who sent it: filled in by the server from the connection, never read from the message.
    RequestingProgram program;
};

// The running instance's answer: what the command line prints and the exit code it ends with.
struct InstanceReply
{
    int exitCode = CliExit::Done;
    QByteArray output; // for stdout, as it is
    QString error; // for stderr, one message without the program's name

    static InstanceReply failed(int exitCode, const QString& error) { return {exitCode, {}, error}; }
};

// The messages on the single-instance socket: a magic, the body's length (32 bits, big-endian) and the
// body. Requests never begin like the activation message of a second start.
namespace InstanceProtocol {

inline constexpr char Magic[] = "CVN1";
inline constexpr qsizetype HeaderSize = 8;

QByteArray encodeRequest(const InstanceRequest& request);
QByteArray encodeReply(const InstanceReply& reply);
// Bodies come from another process: anything that does not decode exactly gives nothing.
std::optional<InstanceRequest> decodeRequest(const QByteArray& body);
std::optional<InstanceReply> decodeReply(const QByteArray& body);

} // namespace InstanceProtocol

// Collects one message from bytes as they arrive, refusing a body over the limit before it is read. The
// announced size comes from the other process: nothing is set aside for it, the body grows as bytes come.
class FrameReader
{
public:
    enum class Status { Incomplete, Complete, TooLarge, NotAMessage };

    explicit FrameReader(qint64 maxBody);

    // Takes bytes; after Complete, body() holds the message and further bytes are left alone.
    Status feed(const QByteArray& bytes);
    // How many more bytes the message needs (the header while it is not complete).
    qint64 missing() const;
    const QByteArray& body() const { return m_body; }
    qint64 announcedSize() const { return m_size; }

private:
    qint64 m_maxBody;
    QByteArray m_header;
    QByteArray m_body;
    qint64 m_size = -1;
    Status m_status = Status::Incomplete;
};

} // namespace corvane
