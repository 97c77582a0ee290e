/*
 * Tests the instance's Unix socket end to end. A framed request travels from InstanceClient to
 * InstanceServer and back, while a bare activation line only raises activationRequested. The
 * socket file's permissions and the peer checks keep other users out in both directions. The
 * server refuses oversized input, drops input that is not a request or never completes, and
 * handles requests one at a time. Clients run on other threads, or as another user in a child
 * process when run as root, while the main thread serves the event loop.
 */
#include "InstanceTestSupport.h"
#include "TestSupport.h"
#include "WaitUntil.h"
#include "cli/InstanceClient.h"
#include "cli/InstanceServer.h"
#include "foundation/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// The server as the running instance has it, answering every request with its input turned upside down.
struct ReversingServer
{
    // Limits are given with two fields, the request size cap and a timeout, so aggregate
    // initialisation leaves any others at their defaults; one test below passes 300 ms to drop
    // unfinished messages quickly.
    explicit ReversingServer(SingleInstance& instance, qint64 maxRequestBytes = 1 << 20, int timeoutMs = 10000)
        : server(
            instance,
            {maxRequestBytes, timeoutMs},
            [this](const InstanceRequest& request, const InstanceServer::ClientWaiting&) {
                // Counts handled requests, so tests can show that a refused message or a message
                // that is no request never reached the handler.
                ++requests;
                QByteArray output = request.input;
                std::reverse(output.begin(), output.end());
                return InstanceReply {CliExit::Done, output, {}};
            },
            [](const InstanceRequest&) { return true; })
    { }

    // Declared before server, so it is initialised before the server that calls the handler
    // exists.
    int requests = 0;
    InstanceServer server;
};

} // namespace

TEST(InstanceSocket, ARequestReachesTheInstanceAndItsAnswerComesBack)
{
    TempFolder folder;
    SingleInstance instance(folder.path(), QStringLiteral("T"));
    ASSERT_EQ(instance.claim(), SingleInstance::Claim::Claimed);
    ReversingServer server(instance);
    int activations = 0;
    QObject::connect(&instance, &SingleInstance::activationRequested, [&activations] { ++activations; });

    const InstanceClient client(SingleInstance::socketPath(folder.path(), QStringLiteral("T")));
    InstanceRequest request;
    request.command.verb = CliVerb::Add;
    // 300001 bytes, far more than one socket read, so the request arrives in many pieces; the
    // trailing "z" shows by its place in the reply that the whole input was reversed.
    request.input = QByteArray(300000, 'a') + "z";
    auto work = std::async(std::launch::async, [&] { return client.send(request, 10000); });
    const InstanceClient::Result result = serveUntil(work);
    ASSERT_EQ(result.status, InstanceClient::Status::Answered);
    EXPECT_EQ(result.reply.output, "z" + QByteArray(300000, 'a'));
    EXPECT_EQ(server.requests, 1);
    // A framed request must not be taken for an activation.
    EXPECT_EQ(activations, 0);
}

TEST(InstanceSocket, ASecondStartStillOnlyAsksForTheFront)
{
    TempFolder folder;
    SingleInstance instance(folder.path(), QStringLiteral("T"));
    ASSERT_EQ(instance.claim(), SingleInstance::Claim::Claimed);
    ReversingServer server(instance);
    int activations = 0;
    QObject::connect(&instance, &SingleInstance::activationRequested, [&activations] { ++activations; });

    // The message of a second start, arriving in two pieces.
    auto work = std::async(std::launch::async, [&] {
        QLocalSocket socket;
        socket.connectToServer(SingleInstance::socketPath(folder.path(), QStringLiteral("T")));
        if (!socket.waitForConnected(2000)) {
            return false;
        }
        // The activation line is split with a pause, so the server has to join the pieces before
        // recognising it.
        socket.write("acti");
        socket.waitForBytesWritten(1000);
        QThread::msleep(100);
        socket.write("vate\n");
        return socket.waitForBytesWritten(1000);
    });
    ASSERT_TRUE(serveUntil(work));
    waitUntil([&] { return activations != 0; }, 3000);
    // The plain line is taken as an activation, never as a request.
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(server.requests, 0);
}

TEST(InstanceSocket, TheSocketIsTheUsersAlone)
{
    TempFolder folder;
    SingleInstance instance(folder.path(), QStringLiteral("T"));
    ASSERT_EQ(instance.claim(), SingleInstance::Claim::Claimed);
    const QFileInfo socket(SingleInstance::socketPath(folder.path(), QStringLiteral("T")));
    ASSERT_TRUE(socket.exists());
    EXPECT_EQ(socket.permissions()
                  & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                     | QFile::ExeOther),
              QFile::Permissions());
}

TEST(InstanceSocket, AnotherUsersRequestNeverReachesTheInstance)
{
    if (getuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    TempFolder folder;
    SingleInstance instance(folder.path(), QStringLiteral("T"));
    ASSERT_EQ(instance.claim(), SingleInstance::Claim::Claimed);
    ReversingServer server(instance);
    int activations = 0;
    QObject::connect(&instance, &SingleInstance::activationRequested, [&activations] { ++activations; });
    // Even with the file's permissions opened up, the peer's user is checked.
    const QByteArray path = QFile::encodeName(SingleInstance::socketPath(folder.path(), QStringLiteral("T")));
    // Opening the folder and the socket to everyone removes the file-level barrier, so only the
    // server's check of the peer's user can turn nobody away.
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    ASSERT_EQ(chmod(path.constData(), 0777), 0);

    InstanceRequest request;
    request.command.verb = CliVerb::Show;
    const QByteArray message = InstanceProtocol::encodeRequest(request);
    // The child exits with 2 if it cannot connect at all, with 3 if the instance wrote anything
    // back, and with 0 if the second connection is closed without a word.
    const pid_t child = runAsNobody([&] {
        const int fd = connectUnix(path);
        if (fd < 0) {
            return 2;
        }
        (void)!write(fd, "activate\n", 9);
        // A second connection sends a real framed request, showing that the refusal covers
        // requests as well as activations.
        const int second = connectUnix(path);
        (void)!write(second, message.constData(), static_cast<size_t>(message.size()));
        char answer = 0;
        // The instance closes the connection without a word.
        return read(second, &answer, 1) <= 0 ? 0 : 3;
    });
    // waitServing runs the event loop while the child runs, so the server actually sees both
    // connections.
    EXPECT_EQ(waitServing(child), 0);
    EXPECT_EQ(server.requests, 0);
    EXPECT_EQ(activations, 0);
}

TEST(InstanceSocket, TheClientSendsNothingToAnotherUsersSocket)
{
    if (getuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    TempFolder folder;
    // The folder is opened to all so that the nobody user can bind a socket in it.
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
    const QString path = folder.file(QStringLiteral("corvane-T.socket"));
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // Another user's program listens where the instance's socket belongs and reports what it got.
    const pid_t child = runAsNobody([&] {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path) - 1);
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 1) != 0
            || chmod(address.sun_path, 0777) != 0) {
            return 2;
        }
        (void)!write(pipeEnds[1], "r", 1);
        const int client = accept(fd, nullptr, nullptr);
        char byte = 0;
        // Exits with 4 if the client sent even one byte, and with 0 if it closed without writing.
        return read(client, &byte, 1) > 0 ? 4 : 0;
    });
    char ready = 0;
    ASSERT_EQ(read(pipeEnds[0], &ready, 1), 1);

    InstanceRequest request;
    request.command.verb = CliVerb::Add;
    request.input = "a secret";
    // The client must notice that the listener belongs to another user and report OtherUser
    // without sending the secret.
    EXPECT_EQ(InstanceClient(path).send(request, 3000).status, InstanceClient::Status::OtherUser);
    EXPECT_EQ(waitServing(child), 0);
}

TEST(InstanceServer, RefusesAnOversizedRequestUnread)
{
    TempFolder folder;
    SingleInstance instance(folder.path(), QStringLiteral("T"));
    ASSERT_EQ(instance.claim(), SingleInstance::Claim::Claimed);
    ReversingServer server(instance, 1000);
    InstanceRequest request;
    request.command.verb = CliVerb::Add;
    // 5000 bytes against a limit of 1000: the request is refused with an answer and the handler
    // never runs.
    request.input = QByteArray(5000, 'x');
    const InstanceClient client(SingleInstance::socketPath(folder.path(), QStringLiteral("T")));
    auto work = std::async(std::launch::async, [&] { return client.send(request, 10000); });
    const InstanceClient::Result result = serveUntil(work);
    ASSERT_EQ(result.status, InstanceClient::Status::Answered);
    EXPECT_EQ(result.reply.exitCode, CliExit::Usage);
    EXPECT_EQ(result.reply.error, QStringLiteral("the request is larger than the limit of 1000 bytes"));
    EXPECT_EQ(server.requests, 0);
}

TEST(InstanceServer, DropsWhatIsNoRequestAndWhatNeverArrives)
{
    TempFolder folder;
    SingleInstance instance(folder.path(), QStringLiteral("T"));
    ASSERT_EQ(instance.claim(), SingleInstance::Claim::Claimed);
    ReversingServer server(instance, 1 << 20, 300);
    const QString path = SingleInstance::socketPath(folder.path(), QStringLiteral("T"));
    // The first input is neither a framed message nor an activation line; the second stops short,
    // so it is dropped only when the 300 ms timeout given above runs out.
    for (const QByteArray& sent : {QByteArray("hello there\n"), QByteArray("CVN1\0\0", 6)}) {
        auto work = std::async(std::launch::async, [&] {
            QLocalSocket socket;
            socket.connectToServer(path);
            if (!socket.waitForConnected(2000)) {
                return false;
            }
            socket.write(sent);
            socket.waitForBytesWritten(1000);
            // Closed by the instance without an answer: at once, or when the message does not come in time.
            return socket.waitForDisconnected(5000) && socket.readAll().isEmpty();
        });
        EXPECT_TRUE(serveUntil(work)) << sent.toStdString();
    }
    EXPECT_EQ(server.requests, 0);
}

TEST(InstanceServer, AnswersRequestsOneAtATimeInTheirOrder)
{
    TempFolder folder;
    SingleInstance instance(folder.path(), QStringLiteral("T"));
    ASSERT_EQ(instance.claim(), SingleInstance::Claim::Claimed);
    // The first request runs the event loop, as a password prompt does; the second comes meanwhile.
    QStringList handled;
    bool inside = false;
    bool overlapped = false;
    InstanceServer server(
        instance,
        {1 << 20},
        [&](const InstanceRequest& request, const InstanceServer::ClientWaiting&) {
            // If the handler were entered again while still running, inside would already be true
            // and would mark an overlap.
            overlapped = overlapped || inside;
            inside = true;
            if (request.input == "first") {
                QDeadlineTimer wait(500);
                while (!wait.hasExpired()) {
                    // Spinning the event loop for 500 ms lets the server accept the second
                    // request, sent at 200 ms, while the first is still being handled.
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                }
            }
            handled.append(QString::fromUtf8(request.input));
            inside = false;
            return InstanceReply {CliExit::Done, request.input, {}};
        },
        [](const InstanceRequest&) { return true; });
    const InstanceClient client(SingleInstance::socketPath(folder.path(), QStringLiteral("T")));
    auto send = [&client](const QByteArray& input) {
        InstanceRequest request;
        request.command.verb = CliVerb::Add;
        request.input = input;
        return client.send(request, 10000);
    };
    auto first = std::async(std::launch::async, [&] { return send("first"); });
    auto second = std::async(std::launch::async, [&] {
        QThread::msleep(200);
        return send("second");
    });
    EXPECT_EQ(serveUntil(first).reply.output, "first");
    EXPECT_EQ(serveUntil(second).reply.output, "second");
    // The second request waited until the first returned, and both were answered in their order of
    // arrival.
    EXPECT_EQ(handled, (QStringList {QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_FALSE(overlapped);
}
