/*
 * Frames the messages between the command line and the running instance: four magic bytes, the
 * body's length as 32-bit big-endian, then a body written with QDataStream at a fixed stream
 * version. Each encoder writes its fields in the order its decoder reads them. FrameReader
 * rebuilds one frame from chunks of any size, header first, and checks the announced size before
 * it keeps any body byte.
 */
#include "cli/InstanceProtocol.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace corvane {

namespace {

constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;
constexpr quint8 LastVerb = static_cast<quint8>(CliVerb::Paste);

QByteArray frame(const QByteArray& body)
{
    // Takes four chars, leaving out the literal's closing null; with the 4 length bytes this makes
    // the 8 of HeaderSize. A 300-byte body is announced as 00 00 01 2C.
    QByteArray message(InstanceProtocol::Magic, 4);
    quint32 size = qToBigEndian(static_cast<quint32>(body.size()));
    message.append(reinterpret_cast<const char*>(&size), sizeof(size));
    message.append(body);
    return message;
}

template <typename Write>
QByteArray encodeBody(Write write)
{
    QByteArray body;
    QDataStream stream(&body, QIODevice::WriteOnly);
    stream.setVersion(StreamVersion);
    write(stream);
    return body;
}

} // namespace

namespace InstanceProtocol {

QByteArray encodeRequest(const InstanceRequest& request)
{
    const CliCommand& c = request.command;
    return frame(encodeBody([&](QDataStream& stream) {
        stream << static_cast<quint8>(c.verb) << c.sheet << c.cell << c.json << c.png << request.input;
    }));
}

QByteArray encodeReply(const InstanceReply& reply)
{
    return frame(encodeBody(
        [&](QDataStream& stream) { stream << static_cast<qint32>(reply.exitCode) << reply.output << reply.error; }));
}

std::optional<InstanceRequest> decodeRequest(const QByteArray& body)
{
    QDataStream stream(body);
    stream.setVersion(StreamVersion);
    InstanceRequest request;
    quint8 verb = 0;
    stream >> verb >> request.command.sheet >> request.command.cell >> request.command.json >> request.command.png
        >> request.input;
    // The status check catches a body cut short, and atEnd catches one with bytes left over.
    if (stream.status() != QDataStream::Ok || !stream.atEnd() || verb > LastVerb) {
        return std::nullopt;
    }
    request.command.verb = static_cast<CliVerb>(verb);
    return request;
}

std::optional<InstanceReply> decodeReply(const QByteArray& body)
{
    QDataStream stream(body);
    stream.setVersion(StreamVersion);
    InstanceReply reply;
    qint32 exitCode = 0;
    stream >> exitCode >> reply.output >> reply.error;
    if (stream.status() != QDataStream::Ok || !stream.atEnd() || exitCode < 0 || exitCode > 255) {
        return std::nullopt;
    }
    reply.exitCode = exitCode;
    return reply;
}

} // namespace InstanceProtocol

FrameReader::FrameReader(qint64 maxBody)
    : m_maxBody(maxBody)
{ }

FrameReader::Status FrameReader::feed(const QByteArray& bytes)
{
    if (m_status != Status::Incomplete) {
        return m_status;
    }
    qsizetype used = 0;
    if (m_size < 0) {
        used = std::min(bytes.size(), InstanceProtocol::HeaderSize - m_header.size());
        m_header.append(bytes.left(used));
        // The header so far must be a prefix of the magic, so a wrong first byte is refused at
        // once, without waiting for all four.
        if (!QByteArray(InstanceProtocol::Magic, 4).startsWith(m_header.left(4))) {
            return m_status = Status::NotAMessage;
        }
        if (m_header.size() < InstanceProtocol::HeaderSize) {
            return m_status;
        }
        m_size = qFromBigEndian<quint32>(m_header.constData() + 4);
        if (m_size > m_maxBody) {
            return m_status = Status::TooLarge;
        }
    }
    // The offset skips this chunk's header bytes, and mid stops at what the body lacks, so bytes
    // past the frame are dropped. A zero-length body completes here on the header's last byte.
    m_body.append(bytes.mid(used, m_size - m_body.size()));
    if (m_body.size() == m_size) {
        m_status = Status::Complete;
    }
    return m_status;
}

qint64 FrameReader::missing() const
{
    if (m_size < 0) {
        return InstanceProtocol::HeaderSize - m_header.size();
    }
    return m_size - m_body.size();
}

} // namespace corvane
