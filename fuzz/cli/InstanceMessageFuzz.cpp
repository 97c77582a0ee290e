#include "cli/InstanceProtocol.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace corvane;

// Bytes on the single-instance socket, as the running instance and the command line read them: whatever
// they are, a message is either refused or decodes into one that survives being sent again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    FrameReader reader(1 << 16);
    FrameReader::Status status = FrameReader::Status::Incomplete;
    for (qsizetype at = 0; at < bytes.size() && status == FrameReader::Status::Incomplete; at += 7) {
        status = reader.feed(bytes.mid(at, 7));
    }
    if (status == FrameReader::Status::Complete && reader.body().size() > (1 << 16)) {
        __builtin_trap();
    }
    const QByteArray body = status == FrameReader::Status::Complete ? reader.body() : bytes;
    if (const auto request = InstanceProtocol::decodeRequest(body)) {
        const auto again = InstanceProtocol::decodeRequest(
            InstanceProtocol::encodeRequest(*request).mid(InstanceProtocol::HeaderSize));
        if (!again || again->command != request->command || again->input != request->input) {
            __builtin_trap();
        }
    }
    if (const auto reply = InstanceProtocol::decodeReply(body)) {
        if (reply->exitCode < 0 || reply->exitCode > 255) {
            __builtin_trap();
        }
    }
    return 0;
}
