/*
 * Runs the real program's command line against a running instance on its own X11 session. It
 * checks the verbs add, list, read, copy, paste and show: what they print, which files they change
 * and their exit codes. The fixture starts the program with the welcome skipped. cli runs the
 * program's executable with arguments, stdin and extra environment, and collects the exit code,
 * stdout and stderr. Clips are planted in the data folder with writeClip before the instance
 * starts and checked afterwards by reading the clip files back. Further tests cover encrypted
 * clips answered in the window, a missing instance and a missing X11 display.
 */
#include "DataFolderFiles.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"
#include "WaitUntil.h"
#include "foundation/ClipCaption.h"
#include "foundation/ClipDataFile.h"
#include "foundation/DataFiles.h"
#include "foundation/PreviewFile.h"
#include "safety/EncryptionSession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// exitCode stays -1 when the command did not end normally within 30 seconds.
struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QString err;
};

class CommandLineE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isRunning());
        program.skipWelcome();
    }

    // Only tests that start target leave it running; it gets 3 seconds to end after terminate.
    void TearDown() override
    {
        if (target.state() != QProcess::NotRunning) {
            target.terminate();
            target.waitForFinished(3000);
        }
    }

    void startProgram()
    {
        program.start();
        window = session.waitForWindow(QStringLiteral("^View 1 "));
        ASSERT_FALSE(window.isEmpty());
    }

    // The command line: the program's own executable with a command.
    CliRun cli(const QStringList& arguments, const QByteArray& input = {}, const QProcessEnvironment& extra = {})
    {
        QProcess process;
        QProcessEnvironment environment = session.environment();
        environment.insert(extra);
        process.setProcessEnvironment(environment);
        process.start(program.applicationFolder() + QStringLiteral("corvane"), arguments);
        process.write(input);
        process.closeWriteChannel();
        CliRun run;
        // A crash or a timeout leaves exitCode at -1, while stdout and stderr so far are still
        // kept.
        if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit) {
            run.exitCode = process.exitCode();
        }
        run.out = process.readAllStandardOutput();
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    void writeLibraryClip(int sheet, int cell, const QString& text)
    {
        writeClip(program.dataFolder(), sheet, cell, text);
    }
    QString storedText(const QString& relativePath) const
    {
        // relativePath is inside the data folder, for example Clips/Clip0.img for the newest clip
        // of the clipboard area.
        return readClipText(readFile(program.dataFolder() + relativePath));
    }

    X11Session session;
    ProgramUnderTest program {session};
    QTemporaryDir targetFolder;
    QProcess target;
    QString window;
};

} // namespace

TEST_F(CommandLineE2E, AddListReadAndCopyWorkOnTheRunningInstance)
{
    startProgram();

    // The clip's text is stdin exactly, with its inner newline and no trailing one.
    const CliRun first = cli({QStringLiteral("add")}, "first clip\nwith two lines");
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const CliRun second = cli({QStringLiteral("add")}, "Grüße\tsecond");
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    // The newest clip is cell 1; both live in the clipboard area's files.
    EXPECT_EQ(second.out, "1\n");
    // Clip0 is the newest, so the second add is Clip0 and the first has moved to Clip1.
    EXPECT_EQ(storedText(QStringLiteral("Clips/Clip0.img")), QStringLiteral("Grüße\tsecond"));
    EXPECT_EQ(storedText(QStringLiteral("Clips/Clip1.img")), QStringLiteral("first clip\nwith two lines"));

    const CliRun list = cli({QStringLiteral("list")});
    EXPECT_EQ(list.exitCode, 0);
    // One line a clip: its cell, a tab and the caption the program gave it.
    const QString firstCaption = makeCaption(QStringLiteral("first clip\nwith two lines")).trimmed();
    EXPECT_EQ(
        QString::fromUtf8(list.out),
        QStringLiteral("1\t%1\n2\t%2\n").arg(makeCaption(QStringLiteral("Grüße\tsecond")).trimmed(), firstCaption));

    // With the area named "clipboard" and --json, the same two cells come as objects with cell and
    // caption; cells[1] is the older clip, cell 2.
    const CliRun json = cli({QStringLiteral("list"), QStringLiteral("clipboard"), QStringLiteral("--json")});
    const QJsonArray cells = QJsonDocument::fromJson(json.out).array();
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(cells[1].toObject()[QStringLiteral("cell")].toString(), QStringLiteral("2"));
    EXPECT_EQ(cells[1].toObject()[QStringLiteral("caption")].toString(), firstCaption);

    const CliRun read = cli({QStringLiteral("read"), QStringLiteral("2")});
    EXPECT_EQ(read.exitCode, 0);
    // read prints the text exactly, with no newline added.
    EXPECT_EQ(read.out, "first clip\nwith two lines");

    const CliRun copy = cli({QStringLiteral("copy"), QStringLiteral("1")});
    EXPECT_EQ(copy.exitCode, 0) << copy.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(session.readClipboard(QStringLiteral("UTF8_STRING"))), QStringLiteral("Grüße\tsecond"));
    // What was put there is not captured again as a new clip.
    QThread::msleep(1500);
    EXPECT_FALSE(QFileInfo::exists(program.dataFolder() + QStringLiteral("Clips/Clip2.img")));
}

TEST_F(CommandLineE2E, ACopiedPictureIsReadBackAsPng)
{
    startProgram();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 10));
    const QString file = targetFolder.filePath(QStringLiteral("copied.png"));
    ASSERT_TRUE(picture.save(file, "PNG"));
    // Another program copies the picture; the running instance captures it into cell 1.
    QProcess xclip;
    xclip.setProcessEnvironment(session.environment());
    xclip.setStandardOutputFile(QProcess::nullDevice());
    xclip.setStandardErrorFile(QProcess::nullDevice());
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"),
                 QStringLiteral("clipboard"),
                 QStringLiteral("-t"),
                 QStringLiteral("image/png"),
                 QStringLiteral("-i"),
                 file});
    xclip.waitForFinished(5000);
    // Cell 1 is read only once the newest clip's preview exists.
    waitUntil([&] { return QFileInfo::exists(program.dataFolder() + QStringLiteral("Clips/Clip0.tmb")); }, 10000);
    const CliRun png
        = cli({QStringLiteral("read"), QStringLiteral("1"), QStringLiteral("--format"), QStringLiteral("png")});
    ASSERT_EQ(png.exitCode, 0) << png.err.toStdString();
    // A PNG file starts with the byte 0x89 and the letters PNG.
    EXPECT_TRUE(png.out.startsWith("\x89PNG"));
    const QImage back = QImage::fromData(png.out, "PNG");
    EXPECT_EQ(back.size(), picture.size());
    // The centre pixel of the 40 by 30 picture keeps the colour that was filled in.
    EXPECT_EQ(back.pixelColor(20, 15), QColor(200, 40, 10));

    const CliRun text = cli({QStringLiteral("read"), QStringLiteral("1")});
    // Without --format png, a picture cell is refused with exit code 1 and a hint that names the
    // option.
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_TRUE(text.err.contains(QStringLiteral("holds a picture: read it with --format png")))
        << text.err.toStdString();
}

TEST_F(CommandLineE2E, AnotherProgramsCopyIsReadAsAClickPastesIt)
{
    startProgram();
    // A copied text that merely begins like a logon set: a click pastes it as text, and so read gives it.
    const QByteArray copied = "-Begin Logon Clip-\nnot a logon set, just text";
    QProcess xclip;
    xclip.setProcessEnvironment(session.environment());
    xclip.setStandardOutputFile(QProcess::nullDevice());
    xclip.setStandardErrorFile(QProcess::nullDevice());
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")});
    // With no -t, xclip offers the bytes as plain text.
    xclip.write(copied);
    xclip.closeWriteChannel();
    xclip.waitForFinished(5000);
    ASSERT_TRUE(
        waitUntil([&] { return QFileInfo::exists(program.dataFolder() + QStringLiteral("Clips/Clip0.img")); }, 10000));
    const CliRun read = cli({QStringLiteral("read"), QStringLiteral("1")});
    EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    // The bytes come back exactly as copied, the first line included.
    EXPECT_EQ(read.out, copied);
}

TEST_F(CommandLineE2E, AddIntoASheetByNumberOrNameAndNeverOverAClip)
{
    startProgram();
    // --sheet 2 --cell 5 names one cell. The answer 2:5 and the file Group1/Group.4 show that the
    // command line counts sheets and cells from 1 and the file names count from 0.
    const CliRun numbered = cli({QStringLiteral("add"),
                                 QStringLiteral("--sheet"),
                                 QStringLiteral("2"),
                                 QStringLiteral("--cell"),
                                 QStringLiteral("5")},
                                "into sheet two");
    ASSERT_EQ(numbered.exitCode, 0) << numbered.err.toStdString();
    EXPECT_EQ(numbered.out, "2:5\n");
    EXPECT_EQ(storedText(QStringLiteral("Group1/Group.4")), QStringLiteral("into sheet two"));

    const CliRun taken = cli({QStringLiteral("add"),
                              QStringLiteral("--sheet"),
                              QStringLiteral("2"),
                              QStringLiteral("--cell"),
                              QStringLiteral("5")},
                             "over it");
    // A taken cell is refused with exit code 1, and the stored text stays as it was.
    EXPECT_EQ(taken.exitCode, 1);
    EXPECT_TRUE(taken.err.contains(QStringLiteral("cell 2:5 already holds a clip"))) << taken.err.toStdString();
    EXPECT_EQ(storedText(QStringLiteral("Group1/Group.4")), QStringLiteral("into sheet two"));

    // By its name, into the first free cell.
    writeLibraryClip(2, 0, QStringLiteral("already here"));
    // "SHEET 3" finds the sheet that read and list call "Sheet 3", so sheet names match whatever
    // their case.
    const CliRun named = cli({QStringLiteral("add"), QStringLiteral("--sheet"), QStringLiteral("SHEET 3")}, "next");
    EXPECT_EQ(named.exitCode, 0) << named.err.toStdString();
    EXPECT_EQ(named.out, "3:2\n");
    EXPECT_EQ(storedText(QStringLiteral("Group2/Group.1")), QStringLiteral("next"));

    const CliRun read = cli({QStringLiteral("read"), QStringLiteral("Sheet 3:1")});
    EXPECT_EQ(read.out, "already here");
    const CliRun list = cli({QStringLiteral("list"), QStringLiteral("3")});
    // list prints cells of a sheet other than the first as sheet:cell, tab, caption.
    EXPECT_EQ(list.out, "3:1\talready here\n3:2\tnext\n");
}

TEST_F(CommandLineE2E, BadInputEndsWithAMessageAndAnExitCode)
{
    startProgram();
    // Cell 1:1 holds text only, so reading it as png fails for lack of a picture.
    writeLibraryClip(0, 0, QStringLiteral("text only"));
    struct Case
    {
        QStringList arguments;
        QByteArray input;
        int exitCode;
        QString message;
    };
    // In these cases exit code 2 marks a bad argument or input, and 1 a cell that cannot give what
    // was asked.
    const QList<Case> cases {
        {{QStringLiteral("frobnicate")}, {}, 2, QStringLiteral("unknown command 'frobnicate'")},
        {{QStringLiteral("read"), QStringLiteral("26")}, {}, 2, QStringLiteral("out of range")},
        {{QStringLiteral("read"), QStringLiteral("1:534")}, {}, 2, QStringLiteral("out of range")},
        {{QStringLiteral("read"), QStringLiteral("No such sheet:1")},
         {},
         2,
         QStringLiteral("there is no sheet 'No such sheet'")},
        {{QStringLiteral("list"), QStringLiteral("21")}, {}, 2, QStringLiteral("there is no sheet '21'")},
        {{QStringLiteral("read"), QStringLiteral("7")}, {}, 1, QStringLiteral("cell 7 is empty")},
        {{QStringLiteral("read"), QStringLiteral("1:1"), QStringLiteral("--format"), QStringLiteral("png")},
         {},
         1,
         QStringLiteral("holds no picture")},
        {{QStringLiteral("copy"), QStringLiteral("1:2")}, {}, 1, QStringLiteral("cell 1:2 is empty")},
        {{QStringLiteral("add")}, {}, 2, QStringLiteral("no text on stdin")},
    };
    for (const Case& c : cases) {
        const CliRun run = cli(c.arguments, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        // Every error goes to stderr with the prefix "corvane: ", and nothing reaches stdout.
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("corvane: ")) && run.err.contains(c.message))
            << c.arguments.join(' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.arguments.join(' ').toStdString();
    }

    // A text over the clip cap is refused before it is sent.
    QProcessEnvironment smallCap;
    smallCap.insert(QStringLiteral("CORVANE_CLIPBOARD_CLIP_MAX"), QStringLiteral("100"));
    // 101 bytes against a cap of 100 set through CORVANE_CLIPBOARD_CLIP_MAX is one byte over; exit
    // code 2 and no Clip0.img show no clip was made.
    const CliRun tooLarge = cli({QStringLiteral("add")}, QByteArray(101, 'x'), smallCap);
    EXPECT_EQ(tooLarge.exitCode, 2);
    EXPECT_TRUE(tooLarge.err.contains(QStringLiteral("larger than the clip limit of 100 bytes")))
        << tooLarge.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(program.dataFolder() + QStringLiteral("Clips/Clip0.img")));
}

// The instance checks the clip it would make against its own limits: 60 bytes of text pass the command
// line's 100-byte cap, but as a clip (narrow and wide text) they hold 183 bytes.
TEST_F(CommandLineE2E, TheInstanceRefusesAClipOverItsOwnLimit)
{
    QProcessEnvironment smallCap;
    smallCap.insert(QStringLiteral("CORVANE_CLIPBOARD_CLIP_MAX"), QStringLiteral("100"));
    // The instance itself runs with the 100-byte cap here, unlike the test above, where only the
    // command line had it.
    program.start(smallCap);
    window = session.waitForWindow(QStringLiteral("^View 1 "));
    ASSERT_FALSE(window.isEmpty());

    const CliRun refused = cli({QStringLiteral("add")}, QByteArray(60, 'x'), smallCap);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("larger than the limits of"))) << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(program.dataFolder() + QStringLiteral("Clips/Clip0.img")));

    // 20 bytes stay within the instance's limit as a clip too, and are stored exactly as given.
    const CliRun small = cli({QStringLiteral("add")}, QByteArray(20, 'y'), smallCap);
    EXPECT_EQ(small.exitCode, 0) << small.err.toStdString();
    EXPECT_EQ(storedText(QStringLiteral("Clips/Clip0.img")), QString(20, QLatin1Char('y')));
}

TEST_F(CommandLineE2E, AnEncryptedClipIsNeverPrintedWithoutItsPassword)
{
    // Planted before the instance starts, as a clip whose text carries the encrypted marker.
    writeLibraryClip(0, 0, QStringLiteral(" $$Encrypted$$ v1:AAAA"));
    startProgram();
    QProcess process;
    process.setProcessEnvironment(session.environment());
    process.start(program.applicationFolder() + QStringLiteral("corvane"),
                  {QStringLiteral("read"), QStringLiteral("1:1")});
    // The instance asks for the password in its window; the user closes the question.
    QDeadlineTimer deadline(20000);
    // Escape is sent every second until the client ends or 20 seconds pass, since the prompt may
    // open at any point; the exit code 1 then stands for the refusal.
    while (!process.waitForFinished(1000) && !deadline.hasExpired()) {
        session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    }
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains(QStringLiteral("encrypted")));
}

TEST_F(CommandLineE2E, TheWindowAsksForEveryEncryptedClipAProgramReads)
{
    // Files and an EncryptionSession over the program's data folder set the master password and
    // write an encrypted clip before the program starts, so the instance finds both.
    ThrowingFatal fatal;
    RecordingMessages messages;
    DataFiles files {fatal, messages};
    QDir().mkpath(program.dataFolder());
    EncryptionSession keys(files, program.dataFolder(), KdfLimits::minimum());
    ASSERT_EQ(keys.setMasterPassword(QStringLiteral("master pass")), EncryptionSession::Change::Done);
    writeLibraryClip(0, 0, *keys.encryptText(QStringLiteral("secret words")));
    startProgram();

    // Each read waits for the user: the test answers in the window that asks, until the command ends.
    const auto readAnswering = [&](const QString& asking, const QList<QStringList>& answer) {
        QProcess reader;
        reader.setProcessEnvironment(session.environment());
        reader.start(program.applicationFolder() + QStringLiteral("corvane"),
                     {QStringLiteral("read"), QStringLiteral("1:1")});
        // The prompt is found by its window title, given as a pattern.
        QString prompt = session.waitForWindow(asking, 20000);
        EXPECT_FALSE(prompt.isEmpty()) << asking.toStdString();
        // Answered again while it stays open: keys sent before the window had the focus went elsewhere.
        QDeadlineTimer deadline(20000);
        // The prompt is activated, the answer sent, and the loop repeats while a window with that
        // title is still open, for up to 20 seconds.
        while (!prompt.isEmpty() && !deadline.hasExpired()) {
            session.activate(prompt, 2000);
            for (const QStringList& command : answer) {
                session.run(QStringLiteral("xdotool"), command);
            }
            waitUntil([&] { return session.findWindows(asking).isEmpty(); }, 3000);
            // value(0) gives an empty id when no window is left, which ends the loop.
            prompt = session.findWindows(asking).value(0);
        }
        reader.waitForFinished(20000);
        CliRun run;
        run.exitCode = reader.exitCode();
        run.out = reader.readAllStandardOutput();
        run.err = QString::fromUtf8(reader.readAllStandardError());
        return run;
    };
    // Logged off: the password prompt, and the password given there gives the clip.
    const CliRun logOn = readAnswering(
        QStringLiteral("^Corvane Encryption Password$"),
        {{QStringLiteral("type"), QStringLiteral("master pass")}, {QStringLiteral("key"), QStringLiteral("Return")}});
    EXPECT_EQ(logOn.exitCode, 0) << logOn.err.toStdString();
    EXPECT_EQ(logOn.out, "secret words");
    // Logged on: the question, which Esc answers No.
    const CliRun refused
        = readAnswering(QStringLiteral("^Corvane Portable$"), {{QStringLiteral("key"), QStringLiteral("Escape")}});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_TRUE(refused.err.contains(QStringLiteral("the user refused"))) << refused.err.toStdString();
    // alt+y picks Yes on the question.
    const CliRun allowed
        = readAnswering(QStringLiteral("^Corvane Portable$"), {{QStringLiteral("key"), QStringLiteral("alt+y")}});
    EXPECT_EQ(allowed.exitCode, 0) << allowed.err.toStdString();
    EXPECT_EQ(allowed.out, "secret words");
}

TEST_F(CommandLineE2E, ShowBringsTheMinimisedWindowUp)
{
    startProgram();
    // --sync makes xdotool wait until the window is minimised.
    session.run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QStringLiteral("--sync"), window});
    waitUntil([&] { return session.activeWindow() != window; }, 10000);
    ASSERT_NE(session.activeWindow(), window);

    const CliRun show = cli({QStringLiteral("show")});
    // show answers at once; the window's coming up is waited for after it.
    EXPECT_EQ(show.exitCode, 0) << show.err.toStdString();
    waitUntil([&] { return session.activeWindow() == window; }, 10000);
    EXPECT_EQ(session.activeWindow(), window);
}

TEST_F(CommandLineE2E, WithoutAnInstanceQueriesEndAndShowStartsOne)
{
    const CliRun list = cli({QStringLiteral("list")});
    // Without an instance, a query ends with exit code 3 instead of starting one.
    EXPECT_EQ(list.exitCode, 3);
    EXPECT_TRUE(list.err.contains(QStringLiteral("Corvane is not running"))) << list.err.toStdString();

    const CliRun show = cli({QStringLiteral("show")});
    EXPECT_EQ(show.exitCode, 0) << show.err.toStdString();
    EXPECT_FALSE(session.waitForWindow(QStringLiteral("^View 1 ")).isEmpty());
    EXPECT_EQ(cli({QStringLiteral("list")}).exitCode, 0);
    // The started instance is stopped with the test's display.
    const QString pid = session.run(QStringLiteral("xdotool"),
                                    {QStringLiteral("search"),
                                     QStringLiteral("--name"),
                                     QStringLiteral("^View 1 "),
                                     QStringLiteral("getwindowpid")});
    // getwindowpid may print several lines, so only the first pid is killed, and nothing is killed
    // if no window was found.
    if (!pid.isEmpty()) {
        QProcess::execute(QStringLiteral("kill"), {pid.section(QLatin1Char('\n'), 0, 0)});
    }
}

TEST_F(CommandLineE2E, PasteReachesTheWorkingProgram)
{
    writeLibraryClip(0, 0, QStringLiteral("pasted from a script"));
    startProgram();
    target.setProcessEnvironment(session.environment());
    target.start(
        QStringLiteral("python3"),
        {QStringLiteral(CLI_TARGET), targetFolder.filePath(QStringLiteral("text")), QStringLiteral("Cli target")});
    ASSERT_TRUE(target.waitForStarted(5000));
    const QString entry = session.waitForWindow(QStringLiteral("^Cli target$"));
    ASSERT_FALSE(entry.isEmpty());
    ASSERT_TRUE(session.activate(entry));
    // The watcher notes the entry as the working program on its next tick.
    QThread::msleep(2500);

    // The paste goes to the window the instance noted as the working program, the "Cli target"
    // entry made active above.
    const CliRun paste = cli({QStringLiteral("paste"), QStringLiteral("1:1")});
    EXPECT_EQ(paste.exitCode, 0) << paste.err.toStdString();
    QString text;
    // The target writes what it receives to its text file, which is read again until it matches or
    // 5 seconds pass.
    waitUntil(
        [&] {
            text = QString::fromUtf8(readFile(targetFolder.filePath(QStringLiteral("text"))));
            return text == QStringLiteral("pasted from a script");
        },
        5000);
    EXPECT_EQ(text, QStringLiteral("pasted from a script"));
}

// Each run has DISPLAY and QT_QPA_PLATFORM removed, once with an empty WAYLAND_DISPLAY and once
// with one set, and must end with exit code 1 and the message for that case.
TEST(DisplayE2E, WithoutAnX11DisplayTheProgramEndsWithAMessage)
{
    X11Session session;
    ProgramUnderTest program(session);
    struct Case
    {
        const char* waylandDisplay;
        const char* message;
    };
    for (const Case& c : {Case {"", "Corvane needs an X11 display, and none is set"},
                          Case {"wayland-0", "This Wayland session offers none"}}) {
        QProcessEnvironment environment = session.environment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // An empty WAYLAND_DISPLAY is expected to count as no display at all, as the first case's
        // message says.
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromUtf8(c.waylandDisplay));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program.applicationFolder() + QStringLiteral("corvane"), {});
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), 1);
        const QString error = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(error.startsWith(QStringLiteral("corvane: ")) && error.contains(QString::fromUtf8(c.message)))
            << error.toStdString();
    }
}
