/*
 * Stress tests the instance's socket server against misbehaving clients: floods of idle
 * connections, clients that leave before or while their request is handled, oversized or stalled
 * requests, and answers nobody reads. Each test builds an Instance, which claims a single-instance
 * socket in a temporary folder and serves requests through a handler the test may replace. Clients
 * run on other threads or in a child process, while the main thread runs the event loop through
 * serveUntil, serveWhile and waitServing. Results are checked through the server's counts of held
 * request bytes and unread reply bytes and the instance's count of open connections.
 */
#include "InstanceTestSupport.h"
#include "TestSupport.h"
#include "cli/InstanceClient.h"
#include "cli/InstanceServer.h"
#include "foundation/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QtEndian>

#include <atomic>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <vector>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString Key = QStringLiteral("T");

InstanceRequest requestOf(const QByteArray& input)
{
    InstanceRequest request;
    request.command.verb = CliVerb::Add;
    request.input = input;
    return request;
}

// Runs the event loop while the condition holds, until the deadline; whether it ended.
bool serveWhile(const std::function<bool()>& busy, int timeoutMs = 10000)
{
    return waitUntil([&busy] { return !busy(); }, timeoutMs);
}

// A running instance on a private folder, whose requests the test answers.
struct Instance
{
    // As the tests below use them, the three limits are the request size cap, a deadline for
    // unfinished requests and a deadline for unread answers. firstMessageTimeoutMs goes to
    // SingleInstance, and the storm test lowers it to 500 so silent connections are dropped
    // quickly.
    explicit Instance(InstanceServer::Limits limits = {1 << 20, 10000, 30000}, int firstMessageTimeoutMs = 5000)
        : instance(folder.path(), Key, firstMessageTimeoutMs)
        , claimed(instance.claim() == SingleInstance::Claim::Claimed)
        , server(
              instance,
              limits,
              [this](const InstanceRequest& request, const InstanceServer::ClientWaiting& waiting) {
                  // With no handler set, every request is answered Done with its own input echoed
                  // back.
                  return handler ? handler(request, waiting) : InstanceReply {CliExit::Done, request.input, {}};
              },
              [this](const InstanceRequest& request) { return request.input.startsWith("alone"); })
        , path(SingleInstance::socketPath(folder.path(), Key))
    { }

    // Sends from another thread and serves until the answer is in.
    InstanceClient::Result send(const QByteArray& input, int timeoutMs = 10000)
    {
        const InstanceClient client(path);
        // The client blocks, so it runs on its own thread while this thread serves events; the
        // extra 2000 ms lets the serving outlast the client's own timeout.
        auto work = std::async(std::launch::async, [&] { return client.send(requestOf(input), timeoutMs); });
        return serveUntil(work, timeoutMs + 2000);
    }

    // Declaration order is construction order: folder must exist before instance takes its path,
    // and instance must have claimed before server is built on it.
    TempFolder folder;
    SingleInstance instance;
    bool claimed;
    // Empty by default; tests assign it after construction, and the server's handler lambda reads
    // it on each request.
    InstanceServer::Handler handler;
    InstanceServer server;
    QString path;
};

// A client that writes a whole message and leaves without reading.
int sendAndLeave(const QString& path, const QByteArray& input)
{
    // The descriptor is returned even when connecting failed, so callers close it themselves.
    const int fd = connectUnix(QFile::encodeName(path));
    const QByteArray message = InstanceProtocol::encodeRequest(requestOf(input));
    if (fd >= 0) {
        (void)!write(fd, message.constData(), static_cast<size_t>(message.size()));
    }
    return fd;
}

// Reads one answer from a raw connection within the time given.
std::optional<InstanceReply> readAnswer(int fd, int timeoutMs)
{
    // A 1 GiB cap lets any reply through, since only its exit code matters here.
    FrameReader reader(qint64(1) << 30);
    QDeadlineTimer deadline(timeoutMs);
    char buffer[65536];
    while (!deadline.hasExpired()) {
        pollfd ready {fd, POLLIN, 0};
        // Polling in 50 ms steps lets the deadline be checked even when nothing arrives.
        if (poll(&ready, 1, 50) <= 0) {
            continue;
        }
        const ssize_t got = read(fd, buffer, sizeof(buffer));
        // Zero or a negative count means the instance closed the connection or the read failed, so
        // no answer came.
        if (got <= 0) {
            return std::nullopt;
        }
        if (reader.feed(QByteArray(buffer, got)) == FrameReader::Status::Complete) {
            return InstanceProtocol::decodeReply(reader.body());
        }
    }
    return std::nullopt;
}

} // namespace

TEST(InstanceRobustness, IdleConnectionsNeitherStarveRequestsNorEndTheServer)
{
    Instance running({1 << 20, 500, 30000}, 500);
    ASSERT_TRUE(running.claimed);
    const QByteArray path = QFile::encodeName(running.path);
    // Another process opens a thousand connections that say nothing and keeps them for two seconds.
    const pid_t storm = runInChild([&path] {
        // Raises the soft descriptor limit to 4096, or to the hard limit if that is lower, so the
        // child can hold a thousand sockets.
        rlimit limit {};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 4096);
        setrlimit(RLIMIT_NOFILE, &limit);
        std::vector<int> idle;
        for (int i = 0; i < 1000; ++i) {
            // Non-blocking sockets keep the child from stalling in connect when the server's
            // backlog is full.
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
            idle.push_back(fd);
        }
        usleep(2000 * 1000);
        return 0;
    });
    // Meanwhile requests keep coming, one after the other.
    std::atomic<bool> stop = false;
    auto requests = std::async(std::launch::async, [&] {
        const InstanceClient client(running.path);
        std::vector<InstanceClient::Status> statuses;
        qint64 slowest = 0;
        while (!stop) {
            QElapsedTimer timer;
            timer.start();
            const InstanceClient::Result result = client.send(requestOf("ab"), 5000);
            slowest = std::max(slowest, timer.elapsed());
            // A reply whose output is not the echoed "ab" counts as Broken whatever its status.
            statuses.push_back(result.reply.output == "ab" ? result.status : InstanceClient::Status::Broken);
            QThread::msleep(20);
        }
        return std::make_pair(statuses, slowest);
    });
    int mostConnections = 0;
    // waitServing runs the event loop while the child lives, so the server keeps handling both the
    // idle connections and the requests; the child must end with 0 within 20 s.
    ASSERT_EQ(waitServing(storm, 20000), 0);
    // Tracks the peak count of open connections until the idle ones are gone, whether dropped by
    // the 500 ms first-message timeout or closed when the child exited.
    serveWhile([&] {
        mostConnections = std::max(mostConnections, running.instance.openConnections());
        return running.instance.openConnections() > 0;
    });
    stop = true;
    const auto [statuses, slowest] = serveUntil(requests);
    ASSERT_FALSE(statuses.empty());
    for (const InstanceClient::Status status : statuses) {
        EXPECT_EQ(status, InstanceClient::Status::Answered);
    }
    EXPECT_LE(mostConnections, SingleInstance::MaxConnections);
    // The slowest round trip is recorded for reports, not asserted.
    RecordProperty("slowest_answer_ms", static_cast<int>(slowest));
    // The server still listens once the storm is over.
    EXPECT_EQ(running.send("cd").reply.output, "cd");
}

TEST(InstanceRobustness, AClientThatLeavesWhileTheUserIsAskedGetsNothingAndBreaksNothing)
{
    Instance running;
    ASSERT_TRUE(running.claimed);
    std::atomic<bool> asking = false;
    std::optional<bool> waitingAfterwards;
    running.handler = [&](const InstanceRequest& request, const InstanceServer::ClientWaiting& waiting) {
        if (!request.input.startsWith("alone")) {
            return InstanceReply {CliExit::Done, request.input, {}};
        }
        // A password prompt: the event loop runs until the client has gone.
        asking = true;
        // waiting() turns false once the client's socket has gone, which ends this nested loop.
        serveWhile(waiting, 5000);
        // Recorded after the loop so the test can check that the server saw the departure.
        waitingAfterwards = waiting();
        return InstanceReply {CliExit::Done, request.input, {}};
    };
    auto client = std::async(std::launch::async, [&] {
        const int fd = sendAndLeave(running.path, "alone: copy an encrypted clip");
        QDeadlineTimer deadline(5000);
        // Closes only once the handler is running, so the client leaves in the middle of the
        // prompt rather than before its request is read.
        while (!asking && !deadline.hasExpired()) {
            QThread::msleep(10);
        }
        close(fd);
        return fd >= 0;
    });
    ASSERT_TRUE(serveUntil(client));
    ASSERT_TRUE(serveWhile([&] { return !waitingAfterwards.has_value(); }));
    EXPECT_FALSE(*waitingAfterwards);
    serveWhile([&] { return running.instance.openConnections() > 0; });
    // Once the connection is gone, no reply bytes for the departed client may remain held in the
    // server.
    EXPECT_EQ(running.server.unreadReplyBytes(), 0);
    EXPECT_EQ(running.send("next").reply.output, "next");
}

TEST(InstanceRobustness, ARequestWhoseClientLeftBeforeItsTurnIsNotRun)
{
    Instance running;
    ASSERT_TRUE(running.claimed);
    QList<QByteArray> handled;
    std::atomic<bool> secondGone = false;
    running.handler = [&](const InstanceRequest& request, const InstanceServer::ClientWaiting&) {
        // While the first "alone" request holds the turn, the handler keeps serving until the
        // second client has closed and at most this one connection is left.
        if (request.input == "alone first") {
            // While it waits for the user, the second client sends its request and leaves.
            serveWhile([&] { return !secondGone || running.instance.openConnections() > 1; }, 5000);
        }
        handled.append(request.input);
        return InstanceReply {CliExit::Done, request.input, {}};
    };
    auto first = std::async(std::launch::async,
                            [&] { return InstanceClient(running.path).send(requestOf("alone first"), 10000); });
    auto second = std::async(std::launch::async, [&] {
        // The delays let the first request be under way before the second arrives, and let the
        // second be received before its client leaves.
        QThread::msleep(100);
        const int fd = sendAndLeave(running.path, "alone second");
        QThread::msleep(100);
        close(fd);
        secondGone = true;
        return fd >= 0;
    });
    EXPECT_TRUE(serveUntil(second));
    EXPECT_EQ(serveUntil(first).reply.output, "alone first");
    serveWhile([&] { return running.instance.openConnections() > 0; }, 2000);
    // The second request also starts with "alone", so it waited for the first, and its client was
    // gone by its turn.
    EXPECT_EQ(handled, QList<QByteArray> {"alone first"});
}

TEST(InstanceRobustness, RequestsThatAskNobodyRunWhileTheUserIsAsked)
{
    Instance running;
    ASSERT_TRUE(running.claimed);
    QList<QByteArray> handled;
    running.handler = [&](const InstanceRequest& request, const InstanceServer::ClientWaiting&) {
        if (request.input == "alone prompt") {
            // The prompt's handler waits until "list" has been handled, which can only happen if
            // requests without the "alone" prefix run during it.
            serveWhile([&] { return !handled.contains("list"); }, 5000);
        }
        handled.append(request.input);
        return InstanceReply {CliExit::Done, request.input, {}};
    };
    auto prompt = std::async(std::launch::async,
                             [&] { return InstanceClient(running.path).send(requestOf("alone prompt"), 10000); });
    auto list = std::async(std::launch::async, [&] {
        QThread::msleep(100);
        return InstanceClient(running.path).send(requestOf("list"), 10000);
    });
    EXPECT_EQ(serveUntil(list).reply.output, "list");
    EXPECT_EQ(serveUntil(prompt).reply.output, "alone prompt");
    // The order shows "list" was handled first, though it was sent 100 ms later.
    EXPECT_EQ(handled, (QList<QByteArray> {"list", "alone prompt"}));
}

TEST(InstanceRobustness, AnOversizedRequestIsRefusedAndItsClientHearsTheRefusal)
{
    Instance running({1000, 10000, 30000});
    ASSERT_TRUE(running.claimed);
    // Far more than the socket's buffers hold: the client is still writing when the refusal comes.
    const InstanceClient::Result result = running.send(QByteArray(32 * 1024 * 1024, 'x'));
    ASSERT_EQ(result.status, InstanceClient::Status::Answered);
    EXPECT_EQ(result.reply.exitCode, CliExit::Usage);
    EXPECT_EQ(result.reply.error, QStringLiteral("the request is larger than the limit of 1000 bytes"));
    // The refused request's bytes are not kept after the refusal.
    EXPECT_EQ(running.server.heldRequestBytes(), 0);
}

TEST(InstanceRobustness, TheBytesHeldForUnfinishedRequestsAreCapped)
{
    constexpr qint64 Limit = 4 * 1024 * 1024;
    // The stalled messages are held until their deadline, long after the last header has come in.
    Instance running({Limit, 5000, 30000});
    ASSERT_TRUE(running.claimed);
    // Each client announces a message as large as the limit, sends a little of it and stalls.
    QByteArray header(InstanceProtocol::Magic, 4);
    header.append(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(Limit), header.data() + 4);
    constexpr int Clients = 10;
    auto clients = std::async(std::launch::async, [&] {
        std::vector<int> fds;
        for (int i = 0; i < Clients; ++i) {
            const int fd = connectUnix(QFile::encodeName(running.path));
            (void)!write(fd, header.constData(), static_cast<size_t>(header.size()));
            (void)!write(fd, QByteArray(1000, 'x').constData(), 1000);
            fds.push_back(fd);
        }
        int busy = 0;
        for (const int fd : fds) {
            // Answers are read one client at a time. The 8000 ms wait exceeds the 5000 ms request
            // deadline, so each held client is settled within it, and only Busy replies are
            // counted.
            const std::optional<InstanceReply> reply = readAnswer(fd, 8000);
            busy += reply && reply->exitCode == CliExit::Busy ? 1 : 0;
            close(fd);
        }
        return busy;
    });
    qint64 mostHeld = 0;
    const int busy = serveUntil(clients, 30000);
    // A connection's bytes are let go when its socket goes, just after it has closed.
    serveWhile([&] {
        mostHeld = std::max(mostHeld, running.server.heldRequestBytes());
        return running.instance.openConnections() > 0 || running.server.heldRequestBytes() > 0;
    });
    // 16 MiB of headroom beside one whole message: the fifth and later are refused at once.
    EXPECT_EQ(busy, Clients - 5);
    EXPECT_LE(mostHeld, Limit + 16 * 1024 * 1024);
    EXPECT_EQ(running.server.heldRequestBytes(), 0);
}

TEST(InstanceRobustness, AnswersNobodyReadsAreCappedAndDropped)
{
    constexpr qint64 Limit = 1024 * 1024;
    Instance running({Limit, 10000, 1000});
    ASSERT_TRUE(running.claimed);
    running.handler = [](const InstanceRequest&, const InstanceServer::ClientWaiting&) {
        // Ten clients asking for 3 MiB each make 30 MiB, more than the 17 MiB the check below
        // allows, so not all the answers can be held at once.
        return InstanceReply {CliExit::Done, QByteArray(3 * 1024 * 1024, 'r'), {}};
    };
    std::vector<int> fds;
    for (int i = 0; i < 10; ++i) {
        fds.push_back(sendAndLeave(running.path, "read"));
    }
    qint64 mostUnread = 0;
    serveWhile(
        [&] {
            mostUnread = std::max(mostUnread, running.server.unreadReplyBytes());
            // The first wait, up to 3 s, lasts until all ten connections are open, sampling the
            // unread bytes as answers are produced.
            return running.instance.openConnections() < 10;
        },
        3000);
    // The answers wait in the instance until their deadline, never more of them than the cap.
    serveWhile([&] {
        mostUnread = std::max(mostUnread, running.server.unreadReplyBytes());
        return running.instance.openConnections() > 0;
    });
    EXPECT_GT(mostUnread, 0);
    EXPECT_LE(mostUnread, Limit + 16 * 1024 * 1024);
    EXPECT_EQ(running.server.unreadReplyBytes(), 0);
    // The clients' descriptors are closed only now, after the server has already let go of these
    // connections.
    for (const int fd : fds) {
        close(fd);
    }
}

TEST(InstanceRobustness, TwentyClientsAtOnceAreEachAnsweredTheirOwn)
{
    Instance running;
    ASSERT_TRUE(running.claimed);
    std::vector<std::future<InstanceClient::Result>> clients;
    for (int i = 0; i < 20; ++i) {
        clients.push_back(std::async(std::launch::async, [&running, i] {
            // Each client sends its own index, so a mixed-up reply shows as a wrong output.
            return InstanceClient(running.path).send(requestOf(QByteArray::number(i)), 10000);
        }));
    }
    for (int i = 0; i < 20; ++i) {
        const InstanceClient::Result result = serveUntil(clients[static_cast<size_t>(i)]);
        EXPECT_EQ(result.status, InstanceClient::Status::Answered);
        EXPECT_EQ(result.reply.output, QByteArray::number(i));
    }
}
