/*
 * Table-driven tests of parseCommandLine: each ParseCase gives arguments with the expected
 * CliCommand, and each RefusalCase gives arguments with the exact error text. Cell strings stay in
 * the command as typed, after a range check, so "3:533" and "clipboard:4" pass through unchanged.
 */
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

struct ParseCase
{
    const char* name;
    QStringList arguments;
    CliCommand expected;
};

// Fills a CliCommand in field order, with empty sheet and cell and both flags off unless given.
CliCommand command(CliVerb verb, QString sheet = {}, QString cell = {}, bool json = false, bool png = false)
{
    return {verb, std::move(sheet), std::move(cell), json, png};
}

// Prints only the case name, so gtest messages name the case instead of dumping its fields.
void PrintTo(const ParseCase& parseCase, std::ostream* out)
{
    *out << parseCase.name;
}

class CommandLineParses : public testing::TestWithParam<ParseCase>
{ };

TEST_P(CommandLineParses, IntoTheCommand)
{
    const CliParse parse = parseCommandLine(GetParam().arguments);
    ASSERT_TRUE(parse.ok()) << parse.error.toStdString();
    EXPECT_EQ(parse.command, GetParam().expected);
}

// Help wins wherever it appears, even after a cell that is out of range, and -- ends the options,
// so a following "--json" becomes the sheet name; the last argument names each case after its name
// field.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    CommandLineParses,
    testing::Values(
        ParseCase {"NothingStartsTheProgram", {}, command(CliVerb::StartProgram)},
        ParseCase {"Help", {"--help"}, command(CliVerb::Help)},
        ParseCase {"HelpAfterACommand", {"read", "--help"}, command(CliVerb::Help)},
        ParseCase {"HelpEvenAfterABadCell", {"read", "99", "-h"}, command(CliVerb::Help)},
        ParseCase {"Version", {"-v"}, command(CliVerb::Version)},
        ParseCase {"Show", {"show"}, command(CliVerb::Show)},
        ParseCase {"ListTheClipboardArea", {"list"}, command(CliVerb::List)},
        ParseCase {"ListASheetAsJson",
                   {"list", "Work notes", "--json"},
                   command(CliVerb::List, "Work notes", {}, true)},
        ParseCase {"ReadAClipboardCell", {"read", "25"}, command(CliVerb::Read, {}, "25")},
        ParseCase {"ReadASheetCellAsPng",
                   {"read", "3:533", "--format", "png"},
                   command(CliVerb::Read, {}, "3:533", false, true)},
        ParseCase {"FormatWithEquals", {"read", "--format=text", "1"}, command(CliVerb::Read, {}, "1")},
        ParseCase {"ASheetNameWithAColon", {"copy", "a:b:7"}, command(CliVerb::Copy, {}, "a:b:7")},
        ParseCase {"Paste", {"paste", "clipboard:4"}, command(CliVerb::Paste, {}, "clipboard:4")},
        ParseCase {"AddToTheClipboardArea", {"add"}, command(CliVerb::Add)},
        ParseCase {"AddToASheet", {"add", "--sheet", "2"}, command(CliVerb::Add, "2")},
        ParseCase {"AddToACell", {"add", "--sheet=Notes", "--cell", "533"}, command(CliVerb::Add, "Notes", "533")},
        ParseCase {"DoubleDashEndsOptions", {"list", "--", "--json"}, command(CliVerb::List, "--json")}),
    [](const testing::TestParamInfo<ParseCase>& param) { return std::string(param.param.name); });

struct RefusalCase
{
    const char* name;
    QStringList arguments;
    const char* error;
};

void PrintTo(const RefusalCase& refusal, std::ostream* out)
{
    *out << refusal.name;
}

class CommandLineRefuses : public testing::TestWithParam<RefusalCase>
{ };

TEST_P(CommandLineRefuses, WithAMessage)
{
    const CliParse parse = parseCommandLine(GetParam().arguments);
    EXPECT_EQ(parse.error.toStdString(), GetParam().error);
}

// The clipboard area has cells 1 to 25 and a sheet has 1 to 533; --cell needs a real sheet, so
// naming the clipboard area is refused just like leaving the sheet out.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    CommandLineRefuses,
    testing::Values(
        RefusalCase {"UnknownCommand", {"frob"}, "unknown command 'frob'"},
        RefusalCase {"UnknownOption", {"--frob"}, "unknown option '--frob'"},
        RefusalCase {"OptionOfAnotherCommand", {"list", "--format", "png"}, "unknown option '--format' for 'list'"},
        RefusalCase {"MissingCell", {"read"}, "'read' needs a CELL"},
        RefusalCase {"TwoCells", {"copy", "1", "2"}, "unexpected argument '2' for 'copy'"},
        RefusalCase {"ShowTakesNothing", {"show", "now"}, "unexpected argument 'now' for 'show'"},
        RefusalCase {"CellZero", {"read", "0"}, "cell '0' is out of range: the clipboard area has cells 1 to 25"},
        RefusalCase {"ClipboardCellTooHigh",
                     {"paste", "26"},
                     "cell '26' is out of range: the clipboard area has cells 1 to 25"},
        RefusalCase {"SheetCellTooHigh", {"read", "2:534"}, "cell '2:534' is out of range: a sheet has cells 1 to 533"},
        RefusalCase {"NotACell", {"read", "first"}, "'first' is not a cell: write N or SHEET:N"},
        RefusalCase {"NoSheetBeforeTheColon", {"read", ":3"}, "cell ':3' names no sheet before the ':'"},
        RefusalCase {"UnknownFormat", {"read", "1", "--format", "gif"}, "unknown format 'gif': use text or png"},
        RefusalCase {"OptionWithoutValue", {"add", "--sheet"}, "option '--sheet' needs a value"},
        RefusalCase {"EmptyValue", {"add", "--sheet="}, "option '--sheet' needs a value"},
        RefusalCase {"FlagWithAValue", {"list", "--json=yes"}, "option '--json' takes no value"},
        RefusalCase {"CellWithoutSheet",
                     {"add", "--cell", "3"},
                     "'--cell' needs '--sheet': new clips enter the clipboard area at its top"},
        RefusalCase {"CellInTheClipboardArea",
                     {"add", "--sheet", "clipboard", "--cell", "3"},
                     "'--cell' needs '--sheet': new clips enter the clipboard area at its top"},
        RefusalCase {"AddCellOutOfRange",
                     {"add", "--sheet", "1", "--cell", "534"},
                     "cell '534' is out of range: a sheet has cells 1 to 533"}),
    [](const testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.name); });

// Show, add and copy start the program; list, read and paste do not.
TEST(CommandLine, OnlyShowAddAndCopyStartTheProgram)
{
    for (CliVerb verb : {CliVerb::Show, CliVerb::Add, CliVerb::Copy}) {
        EXPECT_TRUE(startsProgram(verb));
    }
    for (CliVerb verb : {CliVerb::List, CliVerb::Read, CliVerb::Paste}) {
        EXPECT_FALSE(startsProgram(verb));
    }
}

} // namespace
