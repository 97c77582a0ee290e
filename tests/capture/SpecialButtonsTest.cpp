/*
 * Tests how clip text is sorted into phone numbers, URLs, addresses, file locations and program
 * commands for the special buttons, and how SpecialActions carries each action out. The
 * classifying functions are pure and are checked against tables of inputs. A fixed environment is
 * used throughout, so %PROGS% and %TOOLS% expand the same way in every test. The actions run
 * against FakeShell, which records what it is asked to open, dial or start. One test instead uses
 * X11Shell with a real script that records how it was started.
 */
#include "capture/SpecialButtons.h"

#include "TestSupport.h"
#include "WaitUntil.h"
#include "capture/SpecialActions.h"
#include "platform/fake/FakeShell.h"
#include "platform/x11/X11Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>
#include <vector>

namespace corvane {
namespace {

// PROGS holds a Windows-style folder and TOOLS a Unix one, so expansion can be checked in both
// path forms; no other variable is set.
QProcessEnvironment testEnvironment()
{
    QProcessEnvironment environment;
    environment.insert("PROGS", "C:\\Program Files");
    environment.insert("TOOLS", "/opt/tools");
    return environment;
}

// An executable script that writes its working folder and then each argument on its own line.
QString writeArgumentRecorder(const test::TempFolder& folder)
{
    // The script writes to args.tmp and only renames it to args.txt at the end, so a reader that
    // sees args.txt sees it complete; pwd records the folder the program was started in.
    const QString script = folder.file("record-args.sh");
    test::writeFile(script,
                    "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > args.tmp\n"
                    "mv args.tmp args.txt\n");
    // Owner read, write and execute, since on this platform programCommand accepts only executable
    // files.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

TEST(SpecialButtons, IsFileLocation)
{
    // Drive letters with backslashes, UNC paths, %VAR% followed by a backslash, absolute Unix
    // paths and ~/ count; a drive letter with a forward slash, ~ without a slash, a lone %, plain
    // text and empty text do not.
    const std::vector<std::pair<QString, bool>> cases {
        {"C:\\Windows\\notepad.exe", true},
        {"d:\\docs", true},
        {"\\\\server\\share\\file.doc", true},
        {"%PROGS%\\app.exe", true},
        {"%alone", false},
        {"/usr/bin/env", true},
        {"~/notes.txt", true},
        {"~notes", false},
        {"C:/forward", false},
        {"plain text", false},
        {"", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(isFileLocation(text), expected) << text.toStdString();
    }
}

TEST(SpecialButtons, DetectSpecials)
{
    struct Case
    {
        QString text;
        QString phone;
        QString url;
        QString email;
    };
    // The mark is added to a URL found in text of a single line, as in the http and HTTPS cases;
    // text that spans lines gives the bare URL.
    const QString mark(SpecialFinds::SingleLineMark);
    // Phone text may be at most 60 characters: 60 ones match, 61 do not. Spaces around the @ stop
    // an address from matching, and of two addresses on separate lines the later one wins.
    const std::vector<Case> cases {
        {"(01234) 567-890", "(01234) 567-890", "", ""},
        {QString(61, u'1'), "", "", ""},
        {QString(60, u'1'), QString(60, u'1'), "", ""},
        {"  http://example.com  ", "", "http://example.com" + mark, ""},
        {"Visit\r\nwww.example.com", "", "www.example.com", ""},
        {"HTTPS://Example.com/Path", "", "HTTPS://Example.com/Path" + mark, ""},
        {"name@example.com", "", "", "name@example.com"},
        {"name @ example.com", "", "", ""},
        {"first@a.com\r\nsecond@b.com", "", "", "second@b.com"},
        {"a\nb@c.d", "", "", "b@c.d"},
        {"Visit\nwww.example.com\n", "", "www.example.com", ""},
        // The eleventh line holds the rest of the text.
        {"1\r2\r3\r4\r5\r6\r7\r8\r9\r10\rx@y.z\r12", "10", "", "x@y.z\r12"},
        {"1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r11\r12", "10", "", ""},
    };
    for (const auto& c : cases) {
        const SpecialFinds finds = detectSpecials(c.text);
        EXPECT_EQ(finds.phone, c.phone) << c.text.toStdString();
        EXPECT_EQ(finds.url, c.url) << c.text.toStdString();
        EXPECT_EQ(finds.email, c.email) << c.text.toStdString();
    }
}

TEST(SpecialButtons, ProgramCommandInWindowsForms)
{
    struct Case
    {
        QString text;
        bool isProgram;
        QString program;
        QStringList arguments;
        QString folder;
    };
    // Only the first line counts. %PROGS% expands from the environment, while an unset %MISSING%
    // stays as written, and the working folder is the program's folder. A .doc or .txt file, or a
    // bare file name with no folder, is no program.
    const std::vector<Case> cases {
        {"C:\\Tools\\Run.EXE /Quiet \"two words\"\r\nnext",
         true,
         "C:\\Tools\\Run.EXE",
         {"/Quiet", "two words"},
         "C:\\Tools"},
        {"c:\\batch\\go.bat", true, "c:\\batch\\go.bat", {}, "c:\\batch"},
        {"%PROGS%\\Editor\\edit.com file.txt",
         true,
         "C:\\Program Files\\Editor\\edit.com",
         {"file.txt"},
         "C:\\Program Files\\Editor"},
        {"\\\\server\\share\\report.doc", false, "", {}, ""},
        {"%MISSING%\\app.exe", true, "%MISSING%\\app.exe", {}, "%MISSING%"},
        {"C:\\readme.txt", false, "", {}, ""},
        {"plain.exe", false, "", {}, ""},
    };
    for (const auto& c : cases) {
        const auto command = programCommand(c.text, testEnvironment());
        ASSERT_EQ(command.has_value(), c.isProgram) << c.text.toStdString();
        if (command) {
            EXPECT_EQ(command->program, c.program);
            EXPECT_EQ(command->arguments, c.arguments);
            EXPECT_EQ(command->workingFolder, c.folder);
        }
    }
}

TEST(SpecialButtons, ProgramCommandOnThisPlatformNeedsAnExecutableFile)
{
    test::TempFolder folder;
    const QString script = writeArgumentRecorder(folder);
    test::writeFile(folder.file("notes.txt"), "text");

    // Arguments split on spaces, with double quotes keeping "a b" together, and the second line is
    // ignored; the working folder is the script's folder in cleaned form.
    const auto command = programCommand(script + " -v \"a b\"\nsecond line", testEnvironment());
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->program, script);
    EXPECT_EQ(command->arguments, QStringList({"-v", "a b"}));
    EXPECT_EQ(command->workingFolder, QDir::cleanPath(folder.path()));

    // A non-executable file, a folder and a missing path are all refused, while /bin/sh qualifies.
    EXPECT_FALSE(programCommand(folder.file("notes.txt"), testEnvironment()).has_value());
    EXPECT_FALSE(programCommand(folder.path(), testEnvironment()).has_value());
    EXPECT_FALSE(programCommand(folder.file("missing"), testEnvironment()).has_value());
    EXPECT_TRUE(programCommand("/bin/sh -c true", testEnvironment()).has_value());
}

TEST(SpecialButtons, LocationPath)
{
    // Quotes, surrounding blanks, later lines and a trailing separator are dropped, but "/" stays
    // itself; %VAR% and ~ expand.
    const std::vector<std::pair<QString, QString>> cases {
        {"  \"C:\\My Files\\\"  \r\nx", "C:\\My Files"},
        {"%PROGS%\\a.doc", "C:\\Program Files\\a.doc"},
        {"%TOOLS%/docs/", "/opt/tools/docs"},
        {"/", "/"},
        {"~/notes.txt", QDir::homePath() + "/notes.txt"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(locationPath(text, testEnvironment()), expected) << text.toStdString();
    }
}

TEST(SpecialButtons, ChooseButtons)
{
    struct Case
    {
        QString text;
        bool runOpenOn;
        std::vector<const char*> shown;
    };
    const std::vector<Case> cases {
        {"C:\\app.exe -x", true, {"run"}},
        {"\\\\server\\doc.pdf", true, {"open"}},
        {"%PROGS%\\app.exe", true, {"run"}},
        {"/bin/sh", true, {"run"}},
        {"/no/such/folder/report.txt", true, {"open"}},
        {"C:\\app.exe", false, {}},
        {"0123 456", true, {"dial"}},
        {"www.example.com\r\nx@y.z\r\n555-1234", true, {"dial", "net", "email"}},
        {"nothing special", true, {}},
    };
    for (const auto& c : cases) {
        ViewRecord view;
        // bRunOpen -1 turns run and open on and 0 turns them off, and bDial is on in every case.
        // Programs get run and other locations get open, even a path that does not exist, while
        // dial, net and email can show together.
        view.bRunOpen = c.runOpenOn ? -1 : 0;
        view.bDial = -1;
        const SpecialButtonChoice choice = chooseSpecialButtons(c.text, view, testEnvironment());
        std::vector<const char*> shown;
        // Collects the names of the buttons that are on, in a fixed order that the expected lists
        // follow.
        for (auto [on, name] : {std::pair {choice.run, "run"},
                                {choice.open, "open"},
                                {choice.dial, "dial"},
                                {choice.net, "net"},
                                {choice.email, "email"}}) {
            if (on) {
                shown.push_back(name);
            }
        }
        // Compared as strings, because comparing the const char* vectors would compare pointers.
        EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.end()),
                  std::vector<std::string>(c.shown.begin(), c.shown.end()))
            << c.text.toStdString();
    }
}

TEST(SpecialButtons, ViewSwitchesHideButtonsAndTheUrlLosesItsMark)
{
    ViewRecord view;
    view.bNet = 0;
    view.bDial = 0;
    // With bNet 0 the net button stays off, yet choice.url is still filled, and without the
    // single-line mark that detectSpecials adds.
    const SpecialButtonChoice choice = chooseSpecialButtons("http://a.example", view, testEnvironment());
    EXPECT_FALSE(choice.net);
    EXPECT_EQ(choice.url, "http://a.example");
    view.bNet = -1;
    EXPECT_TRUE(chooseSpecialButtons("http://a.example", view, testEnvironment()).net);
    // bDial was set to 0 above, so a phone number shows no dial button.
    EXPECT_FALSE(chooseSpecialButtons("0123", view, testEnvironment()).dial);
}

TEST(SpecialButtons, LogonItems)
{
    // An item is a line starting with an apostrophe after any leading blanks; the apostrophe and
    // surrounding blanks are removed, and the URL and plain lines are skipped.
    QString text = "http://bank.example\r\n 'user name \r\n'secret\r\nplain";
    EXPECT_EQ(logonItems(text), QStringList({"user name", "secret"}));
    // The text then splits into at most 21 pieces: the first four lines, sixteen "'item" lines,
    // and a last piece that holds the other nine items and counts as one, giving 2 + 16 + 1 = 19.
    for (int n = 0; n < 25; ++n) {
        text += "\r\n'item";
    }
    // The twenty-first piece holds the rest of the text, apostrophe and all.
    EXPECT_EQ(logonItems(text).size(), 2 + 16 + 1);
}

class SpecialActionsTest : public ::testing::Test
{
protected:
    FakeShell shell;
    test::RecordingMessages messages;
    // The fixed test environment goes to SpecialActions, so %PROGS% expands here as it does in the
    // classification tests.
    SpecialActions actions {shell, messages, testEnvironment()};
};

TEST_F(SpecialActionsTest, OpenUrlAddsTheSchemeWhenMissing)
{
    actions.openUrl(" www.example.com/a?b=c ");
    actions.openUrl("HTTPS://secure.example");
    ASSERT_EQ(shell.openedUrls().size(), 2);
    EXPECT_EQ(shell.openedUrls()[0].toString(), "http://www.example.com/a?b=c");
    EXPECT_EQ(shell.openedUrls()[1].scheme(), "https");
}

TEST_F(SpecialActionsTest, SendMailPassesOnlyTheAddress)
{
    actions.sendMail("someone@example.com");
    // The query after the address is dropped and the upper-case MAILTO becomes mailto, so only the
    // bare address reaches the shell.
    actions.sendMail("MAILTO:other@example.com?attach=/home/u/.ssh/id_rsa&body=x");
    ASSERT_EQ(shell.openedUrls().size(), 2);
    EXPECT_EQ(shell.openedUrls()[0].toString(), "mailto:someone@example.com");
    EXPECT_EQ(shell.openedUrls()[1].toString(), "mailto:other@example.com");
    EXPECT_FALSE(shell.openedUrls()[1].hasQuery());
}

TEST_F(SpecialActionsTest, DialSendsDigitsAndReportsFailures)
{
    // Parentheses, spaces and dashes are removed, while digits and ,*#? are kept.
    EXPECT_TRUE(actions.dialNumber("(0123) 456-789 ,*#?"));
    EXPECT_EQ(shell.dialledNumbers(), QStringList({"0123456789,*#?"}));
    EXPECT_TRUE(messages.warnings.isEmpty());

    // Text with no digits fails with the not-valid warning, and a shell that fails gives the
    // second warning; both calls return false.
    EXPECT_FALSE(actions.dialNumber("( ) -"));
    shell.setSucceeds(false);
    EXPECT_FALSE(actions.dialNumber("0123"));
    EXPECT_EQ(messages.warnings,
              QStringList({"Error dialing number : The phone number is not valid.",
                           "Error dialing number : No Windows Telephony dialing application is running and none "
                           "could be started."}));
}

TEST_F(SpecialActionsTest, RunAndOpenGoThroughTheShellPort)
{
    // The command is parsed as in programCommand, with %PROGS% expanded and the program's folder
    // as the working folder.
    EXPECT_TRUE(actions.runCommand("%PROGS%\\App\\Tool.exe -a \"b c\""));
    ASSERT_EQ(shell.startedPrograms().size(), 1);
    EXPECT_EQ(shell.startedPrograms()[0].program, "C:\\Program Files\\App\\Tool.exe");
    EXPECT_EQ(shell.startedPrograms()[0].arguments, QStringList({"-a", "b c"}));
    EXPECT_EQ(shell.startedPrograms()[0].workingFolder, "C:\\Program Files\\App");

    // Text that is not a location starts nothing, so the started list keeps one entry.
    EXPECT_FALSE(actions.runCommand("not a location"));
    EXPECT_EQ(shell.startedPrograms().size(), 1);

    // The enclosing double quotes are removed before the path goes to the shell.
    EXPECT_TRUE(actions.openLocation("\"\\\\server\\share\\doc.pdf\""));
    EXPECT_EQ(shell.openedPaths(), QStringList({"\\\\server\\share\\doc.pdf"}));
}

TEST(SpecialActionsRealProcess, RunPassesShellMetacharactersAsPlainArguments)
{
    test::TempFolder folder;
    const QString script = writeArgumentRecorder(folder);
    const QString pwned = folder.file("pwned");
    // Each of these means something to a shell; they must reach the script exactly as written, one
    // per argument.
    const QStringList arguments {"; touch " + pwned,
                                 "$(touch " + pwned + ")",
                                 "`touch " + pwned + "`",
                                 "a|b",
                                 "*",
                                 "$HOME",
                                 "two words",
                                 "&&"};
    // The first three go in double quotes because they contain spaces; the rest are single words
    // on the command line.
    const QString clip = script + " \"" + arguments[0] + "\" \"" + arguments[1] + "\" \"" + arguments[2] + "\" a|b * "
        + "$HOME \"two words\" &&";

    // The desktop backend itself starts the program.
    X11Shell shell;
    test::RecordingMessages messages;
    SpecialActions actions(shell, messages);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(actions.runCommand(clip));
    // Starting the program must not change this process's current folder, even though the script
    // runs in its own folder.
    EXPECT_EQ(QDir::currentPath(), before);

    const QString output = folder.file("args.txt");
    // Waits up to 10000 ms for the script's rename, which happens only after all lines are
    // written.
    test::waitUntil([&] { return QFileInfo::exists(output); }, 10000);
    ASSERT_TRUE(QFileInfo::exists(output));
    QStringList lines = QString::fromUtf8(test::readFile(output)).split(u'\n');
    // The final newline leaves an empty last piece, removed here; the first line is the working
    // folder, compared in canonical form so that symlinks in the temporary path do not matter.
    lines.removeLast();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(QDir(lines.takeFirst()).canonicalPath(), QDir(folder.path()).canonicalPath());
    EXPECT_EQ(lines, arguments);
    // No file named pwned appears, so none of the arguments was run as a command.
    EXPECT_FALSE(QFileInfo::exists(pwned));
}

} // namespace
} // namespace corvane
