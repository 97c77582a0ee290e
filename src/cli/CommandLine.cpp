/*
 * Turns the command-line arguments into a CliCommand in three steps. First, help or version
 * anywhere before "--" ends the parse at once. Next, the first argument picks the verb from a
 * fixed table. Then ArgumentWalk and parseOptions read the remaining arguments, allowing only the
 * options of that verb. checkCommand finally checks what needs no running instance, such as the
 * form and range of a cell. Only the earliest error is kept, and an empty argument list leaves
 * verb StartProgram with no error.
 */
#include "cli/CommandLine.h"

#include "cli/CellAddress.h"

#include <QHash>

#include <optional>
#include <utility>

namespace corvane {

namespace {

// The table is built once, on first use. Names match exactly, so "Show" is an unknown command.
const QHash<QString, CliVerb>& verbs()
{
    static const QHash<QString, CliVerb> table {
        {QStringLiteral("show"), CliVerb::Show},
        {QStringLiteral("list"), CliVerb::List},
        {QStringLiteral("read"), CliVerb::Read},
        {QStringLiteral("copy"), CliVerb::Copy},
        {QStringLiteral("add"), CliVerb::Add},
        {QStringLiteral("paste"), CliVerb::Paste},
    };
    return table;
}

bool isHelp(const QString& argument)
{
    return argument == QLatin1String("-h") || argument == QLatin1String("--help");
}

bool isVersion(const QString& argument)
{
    return argument == QLatin1String("-v") || argument == QLatin1String("--version");
}

// Walks the arguments after the command: options with values ("--x v" or "--x=v"), flags and positionals.
class ArgumentWalk
{
public:
    // Holds a reference to arguments, so the list must outlive the walk. m_next starts at 1 to
    // skip the command name.
    ArgumentWalk(const QStringList& arguments, QString command)
        : m_arguments(arguments)
        , m_command(std::move(command))
    { }

    bool atEnd() const { return m_next >= m_arguments.size(); }
    const QString& command() const { return m_command; }
    QString error() const { return m_error; }

    // The next argument; its value when it is an option with "=value".
    QString take()
    {
        // Each take clears the inline value left by the previous argument, so value() never sees a
        // stale one.
        QString argument = m_arguments.at(m_next++);
        m_inlineValue.reset();
        // Only "--x=v" is split: "--cell=3" returns "--cell" with inline value "3". After "--", a
        // word containing "=" stays whole.
        if (!m_endOfOptions && argument.startsWith(QLatin1String("--"))) {
            const qsizetype equals = argument.indexOf(QLatin1Char('='));
            if (equals > 0) {
                m_inlineValue = argument.mid(equals + 1);
                argument.truncate(equals);
            }
        }
        return argument;
    }

    bool isOption(const QString& argument) const
    {
        // A lone "-" is a positional, and so is everything after "--".
        return argument.size() > 1 && argument.startsWith(QLatin1Char('-')) && !m_endOfOptions;
    }
    bool optionsEnded() const { return m_endOfOptions; }
    void endOptions() { m_endOfOptions = true; }

    std::optional<QString> value(const QString& option)
    {
        // An inline value is used only once. Without one, the next argument becomes the value even
        // if it starts with "-", so "--sheet --cell" makes "--cell" the sheet.
        std::optional<QString> given = std::exchange(m_inlineValue, std::nullopt);
        if (!given && !atEnd()) {
            given = m_arguments.at(m_next++);
        }
        // A missing or blank value fails: "--sheet" as the last argument, "--sheet=", or "--sheet
        // ' '".
        if (!given || given->trimmed().isEmpty()) {
            fail(QStringLiteral("option '%1' needs a value").arg(option));
            return std::nullopt;
        }
        return given;
    }

    // A flag refuses "=value", so "--json=1" fails.
    bool flagWithoutValue(const QString& option)
    {
        if (m_inlineValue) {
            fail(QStringLiteral("option '%1' takes no value").arg(option));
            return false;
        }
        return true;
    }

    void unknownOption(const QString& option)
    {
        fail(QStringLiteral("unknown option '%1' for '%2'").arg(option, m_command));
    }
    void extraArgument(const QString& argument)
    {
        fail(QStringLiteral("unexpected argument '%1' for '%2'").arg(argument, m_command));
    }
    // Only the first failure is kept; later calls leave the message as it is.
    void fail(const QString& text)
    {
        if (m_error.isEmpty()) {
            m_error = text;
        }
    }

private:
    const QStringList& m_arguments;
    QString m_command;
    qsizetype m_next = 1;
    std::optional<QString> m_inlineValue;
    bool m_endOfOptions = false;
    QString m_error;
};

// Reads until the end or until the first error. positionals is how many non-option words the verb
// takes (0 or 1). The positional of list goes to sheet, and that of any other verb goes to cell.
void parseOptions(CliCommand& command, ArgumentWalk& walk, int positionals)
{
    int taken = 0;
    while (!walk.atEnd() && walk.error().isEmpty()) {
        const QString argument = walk.take();
        // Only the first "--" ends the options; a second "--" is taken as a positional.
        if (argument == QLatin1String("--") && !walk.optionsEnded()) {
            walk.endOptions();
            continue;
        }
        if (!walk.isOption(argument)) {
            // A blank positional is refused rather than being read as an empty cell or sheet.
            if (argument.trimmed().isEmpty()) {
                walk.fail(QStringLiteral("an empty argument for '%1'").arg(walk.command()));
                break;
            }
            // A second positional, or any positional for show or add, is an error.
            if (taken == positionals) {
                walk.extraArgument(argument);
                break;
            }
            (command.verb == CliVerb::List ? command.sheet : command.cell) = argument;
            ++taken;
            continue;
        }
        // Options are checked per verb, so "--json" given to read is an unknown option.
        if (command.verb == CliVerb::List && argument == QLatin1String("--json")) {
            command.json = walk.flagWithoutValue(argument);
        } else if (command.verb == CliVerb::Read && argument == QLatin1String("--format")) {
            const std::optional<QString> format = walk.value(argument);
            // When value() failed, comparing the empty optional with a string is false, so png
            // stays unchanged and the error from value() stands.
            if (format == QLatin1String("png")) {
                command.png = true;
            } else if (format == QLatin1String("text")) {
                command.png = false;
            } else if (format) {
                walk.fail(QStringLiteral("unknown format '%1': use text or png").arg(*format));
            }
        } else if (command.verb == CliVerb::Add && argument == QLatin1String("--sheet")) {
            // When value() fails, an empty string is stored; the error already set ends the loop.
            command.sheet = walk.value(argument).value_or(QString());
        } else if (command.verb == CliVerb::Add && argument == QLatin1String("--cell")) {
            command.cell = walk.value(argument).value_or(QString());
        } else {
            walk.unknownOption(argument);
        }
    }
}

// Returns the first problem that needs no running instance, or an empty string. Read, copy and
// paste need a cell that parses. For add, --cell needs a sheet other than the clipboard area and a
// number within a sheet's range. The remaining verbs have nothing to check here.
QString checkCommand(const CliCommand& command, const QString& name)
{
    switch (command.verb) {
    case CliVerb::Read:
    case CliVerb::Copy:
    case CliVerb::Paste: {
        if (command.cell.isEmpty()) {
            return QStringLiteral("'%1' needs a CELL").arg(name);
        }
        return parseCellAddress(command.cell).error;
    }
    case CliVerb::Add:
        if (!command.cell.isEmpty()) {
            // New clips always enter the clipboard area at its top, so no cell can be picked
            // there.
            if (command.sheet.isEmpty() || namesClipboardArea(command.sheet)) {
                return QStringLiteral("'--cell' needs '--sheet': new clips enter the clipboard area at its top");
            }
            if (!parseSheetCellNumber(command.cell)) {
                return QStringLiteral("cell '%1' is out of range: a sheet has cells 1 to 533").arg(command.cell);
            }
        }
        return {};
    case CliVerb::List:
    case CliVerb::StartProgram:
    case CliVerb::Help:
    case CliVerb::Version:
    case CliVerb::Show:
        break;
    }
    return {};
}

} // namespace

CliParse parseCommandLine(const QStringList& arguments)
{
    CliParse parse;
    if (arguments.isEmpty()) {
        return parse;
    }
    // Help or version anywhere wins, as shell users expect of "corvane read --help".
    for (const QString& argument : arguments) {
        // Arguments after "--" are not scanned, so "corvane read -- -h" is not taken as a request
        // for help.
        if (argument == QLatin1String("--")) {
            break;
        }
        if (isHelp(argument)) {
            parse.command.verb = CliVerb::Help;
            return parse;
        }
        if (isVersion(argument)) {
            parse.command.verb = CliVerb::Version;
            return parse;
        }
    }
    const QString name = arguments.first();
    const auto verb = verbs().constFind(name);
    if (verb == verbs().constEnd()) {
        // A leading dash marks an option given before any command, so "corvane --json" alone is
        // reported as an unknown option.
        parse.error = name.startsWith(QLatin1Char('-')) ? QStringLiteral("unknown option '%1'").arg(name)
                                                        : QStringLiteral("unknown command '%1'").arg(name);
        return parse;
    }
    parse.command.verb = *verb;
    // List, read, copy and paste take one positional; show and add take none.
    int positionals = 0;
    switch (*verb) {
    case CliVerb::List:
    case CliVerb::Read:
    case CliVerb::Copy:
    case CliVerb::Paste:
        positionals = 1;
        break;
    default:
        break;
    }
    ArgumentWalk walk(arguments, name);
    parseOptions(parse.command, walk, positionals);
    parse.error = walk.error();
    // checkCommand runs only when the walk found no error, so a single message is reported.
    if (parse.ok()) {
        parse.error = checkCommand(parse.command, name);
    }
    return parse;
}

// Only these three verbs start the program when no instance runs; every other verb reports that it
// is not running.
bool startsProgram(CliVerb verb)
{
    return verb == CliVerb::Show || verb == CliVerb::Add || verb == CliVerb::Copy;
}

QString cliHelpText()
{
    return QStringLiteral(
        "Usage: corvane [COMMAND [ARGUMENTS]]\n"
        "\n"
        "Without a command, starts Corvane, or brings the running instance to the front.\n"
        "\n"
        "Commands talk to the running instance of this user:\n"
        "  show                          bring the main window up (starts Corvane if needed)\n"
        "  list [SHEET] [--json]         list the clips of the clipboard area, or of SHEET:\n"
        "                                one line per clip, its CELL, a tab and its caption\n"
        "  read CELL [--format text|png] write a clip's text, or its picture as PNG, to stdout\n"
        "  copy CELL                     put a clip on the clipboard as a click does, without\n"
        "                                pasting it (starts Corvane if needed)\n"
        "  add [--sheet SHEET [--cell N]]\n"
        "                                make the text on stdin a clip: at the top of the\n"
        "                                clipboard area, or in the first free cell (or cell N)\n"
        "                                of SHEET (starts Corvane if needed)\n"
        "  paste CELL                    paste a clip into the working program as a click does\n"
        "\n"
        "CELL is N for cell N (1-25) of the clipboard area, or SHEET:N for cell N (1-533) of a sheet.\n"
        "SHEET is a sheet's number (1-20), its name, or \"clipboard\" for the clipboard area.\n"
        "An encrypted clip is read or copied only after its password is given in Corvane's window.\n"
        "\n"
        "Options:\n"
        "  -h, --help     show this help and end\n"
        "  -v, --version  show the version and end\n"
        "\n"
        "Exit status: 0 done, 1 the command failed, 2 wrong command line or input,\n"
        "3 Corvane is not running (or could not be reached).\n");
}

QString cliVersionText()
{
    // CORVANE_VERSION has to be a string-literal macro, because it is joined to the adjacent
    // literals at compile time.
    return QStringLiteral("corvane " CORVANE_VERSION "\n");
}

} // namespace corvane
