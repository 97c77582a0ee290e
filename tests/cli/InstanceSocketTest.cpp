#include "TestSupport.h"
#include "cli/InstanceClient.h"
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

constexpr uid_t Nobody = 65534;

// Runs the event loop until the work on the other thread is done.
template <typename T>
T serveUntil(std::future<T>& work, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (work.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return work.get();
}

// Answers every request with its input turned upside down, as the running instance's controller would.
void answerRequests(SingleInstance& instance, int& requests)
{
    QObject::connect(&instance, &SingleInstance::requestConnection, &instance, [&requests](QLocalSocket* socket) {
        ++requests;
        auto reader = std::make_shared<FrameReader>(1 << 20);
        auto read = [socket, reader] {
            if (reader->feed(socket->readAll()) == FrameReader::Status::Complete) {
                const auto request = InstanceProtocol::decodeRequest(reader->body());
                QByteArray output = request ? request->input : QByteArray("bad");
                std::reverse(output.begin(), output.end());
                socket->write(InstanceProtocol::encodeReply({CliExit::Done, output, {}}));
                socket->disconnectFromServer();
            }
        };
        QObject::connect(socket, &QLocalSocket::readyRead, socket, read);
        read();
    });
}

pid_t runAsNobody(const std::function<int()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        _exit(setgid(Nobody) == 0 && setuid(Nobody) == 0 ? work() : 90);
    }
    return child;
}

int waitServing(pid_t child)
{
    int status = 0;
    QDeadlineTimer deadline(10000);
    while (waitpid(child, &status, WNOHANG) == 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int connectUnix(const QByteArray& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        return -1;
    }
    return fd;
}

} // namespace

TEST(InstanceSocket, ARequestReachesTheInstanceAndItsAnswerComesBack)
{
    TempFolder folder;
    SingleInstance instance(folder.path(), QStringLiteral("T"));
    ASSERT_EQ(instance.claim(), SingleInstance::Claim::Claimed);
    int requests = 0;
    answerRequests(instance, requests);
    int activations = 0;
    QObject::connect(&instance, &SingleInstance::activationRequested, [&activations] { ++activations; });

    const InstanceClient client(SingleInstance::socketPath(folder.path(), QStringLiteral("T")));
    InstanceRequest request;
    request.command.verb = CliVerb::Add;
    request.input = QByteArray(300000, 'a') + "z";
    auto work = std::async(std::launch::async, [&] { return client.send(request, 10000); });
    const InstanceClient::Result result = serveUntil(work);
    ASSERT_EQ(result.status, InstanceClient::Status::Answered);
    EXPECT_EQ(result.reply.output, "z" + QByteArray(300000, 'a'));
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(activations, 0);
}

TEST(InstanceSocket, ASecondStartStillOnlyAsksForTheFront)
{
    TempFolder folder;
    SingleInstance instance(folder.path(), QStringLiteral("T"));
    ASSERT_EQ(instance.claim(), SingleInstance::Claim::Claimed);
    int requests = 0;
    answerRequests(instance, requests);
    int activations = 0;
    QObject::connect(&instance, &SingleInstance::activationRequested, [&activations] { ++activations; });

    // The message of a second start, arriving in two pieces.
    auto work = std::async(std::launch::async, [&] {
        QLocalSocket socket;
        socket.connectToServer(SingleInstance::socketPath(folder.path(), QStringLiteral("T")));
        if (!socket.waitForConnected(2000)) {
            return false;
        }
        socket.write("acti");
        socket.waitForBytesWritten(1000);
        QThread::msleep(100);
        socket.write("vate\n");
        return socket.waitForBytesWritten(1000);
    });
    ASSERT_TRUE(serveUntil(work));
    QDeadlineTimer deadline(3000);
    while (activations == 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(requests, 0);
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
    int requests = 0;
    answerRequests(instance, requests);
    int activations = 0;
    QObject::connect(&instance, &SingleInstance::activationRequested, [&activations] { ++activations; });
    // Even with the file's permissions opened up, the peer's user is checked.
    const QByteArray path = QFile::encodeName(SingleInstance::socketPath(folder.path(), QStringLiteral("T")));
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    ASSERT_EQ(chmod(path.constData(), 0777), 0);

    InstanceRequest request;
    request.command.verb = CliVerb::Show;
    const QByteArray message = InstanceProtocol::encodeRequest(request);
    const pid_t child = runAsNobody([&] {
        const int fd = connectUnix(path);
        if (fd < 0) {
            return 2;
        }
        (void)!write(fd, "activate\n", 9);
        const int second = connectUnix(path);
        (void)!write(second, message.constData(), static_cast<size_t>(message.size()));
        char answer = 0;
        // The instance closes the connection without a word.
        return read(second, &answer, 1) <= 0 ? 0 : 3;
    });
    EXPECT_EQ(waitServing(child), 0);
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(activations, 0);
}

TEST(InstanceSocket, TheClientSendsNothingToAnotherUsersSocket)
{
    if (getuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    TempFolder folder;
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
        return read(client, &byte, 1) > 0 ? 4 : 0;
    });
    char ready = 0;
    ASSERT_EQ(read(pipeEnds[0], &ready, 1), 1);

    InstanceRequest request;
    request.command.verb = CliVerb::Add;
    request.input = "a secret";
    EXPECT_EQ(InstanceClient(path).send(request, 3000).status, InstanceClient::Status::OtherUser);
    EXPECT_EQ(waitServing(child), 0);
}
