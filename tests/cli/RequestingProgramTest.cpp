/*
 * Tests RequestingProgram in two ways. One checks how its description turns a process id and an
 * executable path into one line of a question. The other checks how ofPeer fills both from the
 * other end of a Unix socket, and that processExecutable gives nothing for a process that has
 * ended.
 */
#include "cli/RequestingProgram.h"

#include "QStringPrinter.h"
#include "foundation/PeerCredentials.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvane;

TEST(RequestingProgram, TheDescriptionNamesTheProgramSafelyOrSaysItIsUnknown)
{
    // U+FFFD, the replacement character, is what the fourth case expects in place of the newline,
    // so a path cannot open a line of its own in the message.
    const QString replaced(QChar(0xFFFD));
    const struct
    {
        const char* name;
        RequestingProgram program;
        QString shown;
    } cases[] = {
        {"path and process", {4242, "/usr/bin/python3"}, QStringLiteral("/usr/bin/python3 (process 4242)")},
        {"a process whose executable could not be read", {77, {}}, QStringLiteral("an unknown program (process 77)")},
        {"nothing told", {0, {}}, QStringLiteral("an unknown program (process unknown)")},
        {"a name that would fake a line of the message",
         {9, "/tmp/x\nProgram: /usr/bin/ssh (process 1)"},
         QStringLiteral("/tmp/x") + replaced + QStringLiteral("Program: /usr/bin/ssh (process 1) (process 9)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.program.description(), c.shown);
    }
    // A path of thousands of characters cannot fill the question.
    const RequestingProgram huge {5, QByteArray("/") + QByteArray(5000, 'x')};
    // Under 200 characters, yet the process id still ends the text, so it is the path that gives
    // way.
    EXPECT_LT(huge.description().size(), 200);
    EXPECT_TRUE(huge.description().endsWith(QStringLiteral(" (process 5)")));
}

TEST(RequestingProgram, ThePeerIsTheProcessAtTheOtherEndAsTheSystemNamesIt)
{
    int ends[2] = {-1, -1};
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    // Both ends of a socketpair belong to this process, so the peer must be the test's own process
    // id and its own executable.
    const RequestingProgram peer = RequestingProgram::ofPeer(ends[0]);
    close(ends[0]);
    close(ends[1]);
    EXPECT_EQ(peer.processId, getpid());
    EXPECT_EQ(QString::fromLocal8Bit(peer.executable),
              QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());

    // No socket, and a process that has gone: nothing is made up.
    const RequestingProgram none = RequestingProgram::ofPeer(-1);
    EXPECT_EQ(none.processId, 0);
    EXPECT_TRUE(none.executable.isEmpty());
    // The child is reaped before the lookup, so no process is left behind its id and there is no
    // executable to read.
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(processExecutable(child).isEmpty());
}
