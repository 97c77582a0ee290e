/*
 * Carries out a parsed command on the terminal side. Help and version are answered locally. Every
 * other verb is sent to the running instance as an InstanceRequest over its socket, and the
 * reply's output, error and exit code are passed through. For add, stdin is read first and bounded
 * by the clip limit. When no instance answers and the verb is one that starts the program, the
 * program is started detached and polled until it answers, and then the request is sent once more.
 */
#include "cli/CommandLineRunner.h"

#include "cli/InstanceClient.h"

#include <QDeadlineTimer>
#include <QIODevice>
#include <QProcess>
#include <QThread>

#include <csignal>

namespace corvane {

namespace {

void tell(QIODevice& err, const QString& text)
{
    // Every message is prefixed with "corvane: ", ended with a newline, and written as UTF-8.
    err.write(QStringLiteral("corvane: %1\n").arg(text).toUtf8());
}

// Everything on stdin, or nothing when it holds more than limit bytes.
std::optional<QByteArray> readInput(QIODevice& in, qint64 limit)
{
    QByteArray input;
    while (true) {
        // Asks for at most one byte beyond the limit, in chunks of up to 1 MiB, so oversized input
        // is detected without reading all of it. With limit 10, the first read asks for 11 bytes,
        // and receiving 11 means too much.
        const QByteArray chunk = in.read(std::min<qint64>(limit + 1 - input.size(), qint64(1) << 20));
        // A read error also returns an empty chunk, so it ends the input just as the end of stdin
        // does.
        if (chunk.isEmpty()) {
            break; // the end of stdin
        }
        input.append(chunk);
        if (input.size() > limit) {
            return std::nullopt;
        }
    }
    return input;
}

bool processAlive(qint64 pid)
{
    // Signal 0 sends nothing; it only tests whether the process exists and can be signalled.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// Starts the program on its own, detached from this terminal's streams, and waits until it answers.
bool startProgram(const CliSetup& setup, QIODevice& err)
{
    QProcess process;
    process.setProgram(setup.programPath);
    // All three standard streams go to the null device, so the started program never writes to
    // this terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        tell(err, QStringLiteral("Corvane could not be started: %1").arg(process.errorString()));
        return false;
    }
    const InstanceClient client(setup.socketPath);
    QDeadlineTimer deadline(setup.startTimeoutMs);
    // Polls every 100 ms until the instance answers, the process is gone, or startTimeoutMs runs
    // out.
    while (!deadline.hasExpired()) {
        if (client.reachable()) {
            return true;
        }
        if (!processAlive(pid)) {
            tell(err, QStringLiteral("Corvane was started but ended at once; run 'corvane' to see why."));
            return false;
        }
        QThread::msleep(100);
    }
    tell(err, QStringLiteral("Corvane was started but did not answer in time."));
    return false;
}

} // namespace

int reportUsageError(const QString& error, QIODevice& err)
{
    tell(err, error);
    err.write("Try 'corvane --help'.\n");
    return CliExit::Usage;
}

int runCommandLine(const CliCommand& command, const CliSetup& setup, QIODevice& in, QIODevice& out, QIODevice& err)
{
    switch (command.verb) {
    case CliVerb::Help:
        out.write(cliHelpText().toUtf8());
        return CliExit::Done;
    case CliVerb::Version:
        out.write(cliVersionText().toUtf8());
        return CliExit::Done;
    case CliVerb::StartProgram:
        // StartProgram is not a request for the running instance, so it is refused here with the
        // usage exit code.
        return CliExit::Usage;
    default:
        break;
    }

    InstanceRequest request;
    request.command = command;
    if (command.verb == CliVerb::Add) {
        // Stdin is read in full before the instance is contacted. More than clipLimit bytes, or no
        // bytes at all, is a usage error with exit code 2.
        const std::optional<QByteArray> input = readInput(in, setup.clipLimit);
        if (!input) {
            tell(err,
                 QStringLiteral("the text on stdin is larger than the clip limit of %1 bytes").arg(setup.clipLimit));
            return CliExit::Usage;
        }
        if (input->isEmpty()) {
            tell(err, QStringLiteral("no text on stdin: 'add' makes a clip of the text it reads there"));
            return CliExit::Usage;
        }
        request.input = *input;
    }

    const InstanceClient client(setup.socketPath);
    InstanceClient::Result result = client.send(request, setup.replyTimeoutMs);
    // A start is tried only for NotRunning. A socket owned by another user or a broken answer is
    // not retried. After a successful start, the same request is sent once more.
    if (result.status == InstanceClient::Status::NotRunning && startsProgram(command.verb)) {
        if (!startProgram(setup, err)) {
            return CliExit::NotRunning;
        }
        result = client.send(request, setup.replyTimeoutMs);
    }
    switch (result.status) {
    case InstanceClient::Status::Answered:
        break;
    case InstanceClient::Status::NotRunning:
        tell(err, QStringLiteral("Corvane is not running; start it with 'corvane'."));
        return CliExit::NotRunning;
    // A socket owned by another user is treated like no instance at all (exit 3), and nothing is
    // written to it.
    case InstanceClient::Status::OtherUser:
        tell(err, QStringLiteral("the socket %1 belongs to another user; nothing was sent.").arg(setup.socketPath));
        return CliExit::NotRunning;
    case InstanceClient::Status::Broken:
        tell(err, QStringLiteral("Corvane did not answer."));
        return CliExit::NotRunning;
    }
    // The instance's output and exit code are passed on unchanged, so the exit status is whatever
    // the instance chose, Busy included.
    out.write(result.reply.output);
    if (!result.reply.error.isEmpty()) {
        tell(err, result.reply.error);
    }
    return result.reply.exitCode;
}

} // namespace corvane
