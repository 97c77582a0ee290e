/*
 * Checks the framed wire format used between a command-line client and the running instance.
 * Requests and replies are encoded with a fixed-size header and decoded from the body alone, and
 * malformed bodies are refused. FrameReader assembles one frame from pieces, stops at its end, and
 * rejects oversized or foreign input.
 */
#include "cli/InstanceProtocol.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Strips the fixed-size header that encodeRequest and encodeReply put before the body, since the
// decoders take the body alone.
QByteArray bodyOf(const QByteArray& message)
{
    return message.mid(InstanceProtocol::HeaderSize);
}

} // namespace

TEST(InstanceProtocol, RequestsAndRepliesSurviveTheWire)
{
    InstanceRequest request;
    request.command = {CliVerb::Add, QStringLiteral("Notes ü"), QStringLiteral("12"), false, false};
    // The explicit length of 29 keeps the embedded NUL and what follows it, so the round trip must
    // carry binary input intact.
    request.input = QByteArray("line one\nline two\0with a NUL", 29);
    const auto decoded = InstanceProtocol::decodeRequest(bodyOf(InstanceProtocol::encodeRequest(request)));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->command, request.command);
    EXPECT_EQ(decoded->input, request.input);

    const InstanceReply reply {CliExit::Failed, QByteArray("\x89PNG", 4), QStringLiteral("cell 3 is empty")};
    const auto back = InstanceProtocol::decodeReply(bodyOf(InstanceProtocol::encodeReply(reply)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->exitCode, reply.exitCode);
    EXPECT_EQ(back->output, reply.output);
    EXPECT_EQ(back->error, reply.error);
}

TEST(InstanceProtocol, RefusesBodiesThatDoNotDecodeExactly)
{
    InstanceRequest request;
    request.command.verb = CliVerb::Read;
    request.command.cell = QStringLiteral("1");
    const QByteArray body = bodyOf(InstanceProtocol::encodeRequest(request));
    EXPECT_FALSE(InstanceProtocol::decodeRequest(body.chopped(1)));
    EXPECT_FALSE(InstanceProtocol::decodeRequest(body + "x"));
    QByteArray badVerb = body;
    // The test expects the value 99 in the first body byte to be refused as a verb.
    badVerb[0] = char(99);
    EXPECT_FALSE(InstanceProtocol::decodeRequest(badVerb));
    // A string that claims more bytes than there are.
    QByteArray longString = body;
    longString[1] = char(0x7f);
    EXPECT_FALSE(InstanceProtocol::decodeRequest(longString));
    EXPECT_FALSE(InstanceProtocol::decodeReply(QByteArray()));
}

TEST(FrameReader, CollectsAMessageThatArrivesByteByByte)
{
    InstanceRequest request;
    request.command.verb = CliVerb::Show;
    const QByteArray message = InstanceProtocol::encodeRequest(request) + "next message";
    FrameReader reader(1000);
    FrameReader::Status status = FrameReader::Status::Incomplete;
    qsizetype fed = 0;
    while (status == FrameReader::Status::Incomplete && fed < message.size()) {
        // Each feed is capped at the reader's missing() count and at one byte, so the reader is
        // never handed bytes past its own frame.
        status = reader.feed(message.mid(fed, std::min<qint64>(reader.missing(), 1)));
        ++fed;
    }
    ASSERT_EQ(status, FrameReader::Status::Complete);
    // The trailing "next message" is 12 bytes, so stopping exactly at the frame's end leaves those
    // 12 unfed.
    EXPECT_EQ(fed, message.size() - 12);
    EXPECT_EQ(reader.body(), bodyOf(InstanceProtocol::encodeRequest(request)));
}

TEST(FrameReader, RefusesAnOversizedBodyFromItsHeader)
{
    InstanceRequest request;
    request.input = QByteArray(2000, 'x');
    FrameReader reader(1000);
    // Only the header is fed. The body it announces holds the 2000-byte input and so exceeds the
    // 1000 limit, and the reader refuses before any body arrives.
    EXPECT_EQ(reader.feed(InstanceProtocol::encodeRequest(request).left(InstanceProtocol::HeaderSize)),
              FrameReader::Status::TooLarge);
    EXPECT_EQ(reader.announcedSize(), InstanceProtocol::encodeRequest(request).size() - InstanceProtocol::HeaderSize);
}

TEST(FrameReader, RefusesWhatIsNoMessage)
{
    FrameReader reader(1000);
    EXPECT_EQ(reader.feed("activate\n"), FrameReader::Status::NotAMessage);
    FrameReader partial(1000);
    // Two bytes that could still begin a message keep the reader waiting; the third shows the
    // input is none.
    EXPECT_EQ(partial.feed("CV"), FrameReader::Status::Incomplete);
    EXPECT_EQ(partial.feed("X"), FrameReader::Status::NotAMessage);
}
