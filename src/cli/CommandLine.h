#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

// What the command line asks for. No command starts the program.
enum class CliVerb { StartProgram, Help, Version, Show, List, Read, Copy, Add, Paste };

struct CliCommand
{
    CliVerb verb = CliVerb::StartProgram;
    QString sheet; // list's SHEET; add's --sheet
    QString cell; // the CELL of read, copy and paste; add's --cell
    bool json = false; // list --json
    bool png = false; // read --format png

    bool operator==(const CliCommand&) const = default;
};

struct CliParse
{
    CliCommand command;
    QString error; // empty when the arguments were understood

    bool ok() const { return error.isEmpty(); }
};

// The exit codes of the command line.
namespace CliExit {
constexpr int Done = 0;
constexpr int Failed = 1; // the command could not be carried out: an empty cell, no password, ...
constexpr int Usage = 2; // the command line or its input is wrong
constexpr int NotRunning = 3; // no running instance could be reached
constexpr int Busy = 4; // the running instance cannot take the request now; it may later
} // namespace CliExit

// Reads the arguments (without the program's name). Checks everything that needs no running instance:
// the command, its options, the form and range of a cell.
CliParse parseCommandLine(const QStringList& arguments);

// Commands that start the program when it does not run yet.
bool startsProgram(CliVerb verb);

QString cliHelpText();
QString cliVersionText();

} // namespace corvane
