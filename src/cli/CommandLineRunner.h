#pragma once

#include "cli/CommandLine.h"

#include <QString>

class QIODevice;

namespace corvane {

// What the command line needs to reach the running instance, or to start one.
struct CliSetup
{
    QString socketPath;
    QString programPath; // started without arguments when a command needs an instance and none runs
    qint64 clipLimit = 0; // the most text "add" takes from stdin, in bytes
    int replyTimeoutMs = 120000; // long enough for a password asked in the window
    int startTimeoutMs = 30000;
};

// Carries out a parsed command line: help and version here, everything else by the running instance.
// Messages go to err as "corvane: ..."; returns the exit code.
int runCommandLine(const CliCommand& command, const CliSetup& setup, QIODevice& in, QIODevice& out, QIODevice& err);

// Prints a command-line error with the hint to --help, and gives the usage exit code.
int reportUsageError(const QString& error, QIODevice& err);

} // namespace corvane
