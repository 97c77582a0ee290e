/*
 * Runs the real program on its own X11 display and copies through xclip and a helper clipboard
 * owner, then reads the files the program writes. Each capture writes a Clip*.tmb preview and
 * Clip*.img data under Clips, numbered from 0 for the newest, and a Thumb.* file under Group99.
 * The fixture counts those files to know when captures have landed, then decodes them to see what
 * each copy became. The tests cover formats, a repeated copy, bursts, a password-manager hint, a
 * stalled owner and HTML that links local files.
 */
#include "ProgramUnderTest.h"
#include "WaitUntil.h"
#include "foundation/ClipDataFile.h"
#include "foundation/PreviewFile.h"
#include "picture/Dib.h"
#include "platform/ClipboardMapping.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// The real program on its own display, with xclip and a Qt program as the other applications.
class CaptureE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isRunning());
        program.skipWelcome();
        process = program.start();
        ASSERT_FALSE(session.waitForWindow(QStringLiteral("^View 1 ")).isEmpty());
    }

    // The bytes go through a temporary file, so any content, PNG included, reaches xclip
    // unchanged; the shell's output is discarded.
    void xclipIn(const QString& target, const QByteArray& bytes)
    {
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        file.write(bytes);
        file.flush();
        QProcess::execute(QStringLiteral("sh"),
                          {QStringLiteral("-c"),
                           QStringLiteral("DISPLAY=%1 xclip -selection clipboard -t '%2' -i '%3' >/dev/null 2>&1")
                               .arg(session.display(), target, file.fileName())});
    }

    QString clipsFolder() const { return program.dataFolder() + QStringLiteral("Clips/"); }
    int clipCount() const
    {
        // One preview file per clip in the clipboard area.
        return static_cast<int>(QDir(clipsFolder()).entryList({QStringLiteral("Clip*.tmb")}).size());
    }
    int historyCount() const
    {
        return static_cast<int>(
            QDir(program.dataFolder() + QStringLiteral("Group99")).entryList({QStringLiteral("Thumb.*")}).size());
    }
    // Only the clip count decides the result; if the history lags past the timeout, the call still
    // reports true once the clips are there.
    bool waitForClips(int count, int timeoutMs = 5000) const
    {
        // The history copy is the last file a capture writes.
        waitUntil([&] { return clipCount() >= count && historyCount() >= count; }, timeoutMs);
        return clipCount() >= count;
    }
    // Number 0 is the newest clip.
    ClipData clip(int number) const
    {
        QFile file(clipsFolder() + QStringLiteral("Clip%1.img").arg(number));
        file.open(QIODevice::ReadOnly);
        return ClipDataFile::read(file.readAll());
    }
    QString caption(int number) const
    {
        QFile file(clipsFolder() + QStringLiteral("Clip%1.tmb").arg(number));
        file.open(QIODevice::ReadOnly);
        const auto trailer = PreviewFile::readTrailer(file.readAll());
        return trailer ? trailer->caption : QString();
    }
    // Matches by id when id is non-zero, or by name when one is given, so a format known only by
    // its name is looked up with id 0.
    static bool hasFormat(const ClipData& data, std::uint32_t id, const QString& name = {})
    {
        for (const auto& record : data.formats) {
            if ((id != 0 && record.format.id == id) || (!name.isEmpty() && record.format.name == name)) {
                return true;
            }
        }
        return false;
    }

    X11Session session;
    ProgramUnderTest program {session};
    QProcess* process = nullptr;
};

} // namespace

TEST_F(CaptureE2E, TextHtmlPictureAndFileListEachBecomeOneClip)
{
    xclipIn(QStringLiteral("UTF8_STRING"), "Plain words");
    ASSERT_TRUE(waitForClips(1));
    xclipIn(QStringLiteral("text/html"), "<p>Rich <b>words</b></p>");
    ASSERT_TRUE(waitForClips(2));
    // Saved through a temporary file, so xclip offers real PNG bytes as image/png.
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray png;
    {
        QTemporaryFile file;
        file.open();
        picture.save(&file, "PNG");
        file.seek(0);
        png = file.readAll();
    }
    xclipIn(QStringLiteral("image/png"), png);
    ASSERT_TRUE(waitForClips(3));
    xclipIn(QStringLiteral("text/uri-list"), "file:///etc/hostname\r\n");
    ASSERT_TRUE(waitForClips(4));

    // Latest first: the file list is number 0, the text number 3.
    EXPECT_TRUE(hasFormat(clip(3), ClipFormatId::Text));
    EXPECT_TRUE(hasFormat(clip(3), ClipFormatId::UnicodeText));
    EXPECT_EQ(caption(3), QStringLiteral("Plain words"));
    EXPECT_TRUE(hasFormat(clip(2), 0, ClipboardNames::HtmlFormat));
    EXPECT_TRUE(hasFormat(clip(1), ClipFormatId::Dib));
    EXPECT_EQ(caption(1), QStringLiteral("Graphic Clip"));
    // The stored Dib decodes back to the 64 by 48 picture that was copied.
    for (const auto& record : clip(1).formats) {
        if (record.format.id == ClipFormatId::Dib) {
            EXPECT_EQ(dibToImage(record.bytes).size(), QSize(64, 48));
        }
    }
    EXPECT_TRUE(hasFormat(clip(0), ClipFormatId::HDrop));
    // A file list's caption is the listed file's path.
    EXPECT_EQ(caption(0), QStringLiteral("/etc/hostname"));
    // Each of the four copies also reached the history, once.
    EXPECT_EQ(historyCount(), 4);
}

TEST_F(CaptureE2E, SameTextTwiceIsOneClip)
{
    xclipIn(QStringLiteral("UTF8_STRING"), "twice");
    ASSERT_TRUE(waitForClips(1));
    xclipIn(QStringLiteral("UTF8_STRING"), "twice");
    // A clip that must not appear cannot be waited for, so the test sleeps 1.5 s and counts once.
    QThread::msleep(1500);
    EXPECT_EQ(clipCount(), 1);
}

TEST_F(CaptureE2E, FortyQuickCopiesAreAllKept)
{
    for (int i = 0; i < 40; ++i) {
        xclipIn(QStringLiteral("UTF8_STRING"), "copy number " + QByteArray::number(i));
        // Each copy replaces the last after only 50 ms, and all 40 must still reach the history.
        QThread::msleep(50);
    }
    waitUntil([&] { return historyCount() >= 40; }, 10000);
    EXPECT_EQ(historyCount(), 40);
}

TEST_F(CaptureE2E, PasswordManagerCopiesAreNotKept)
{
    QTemporaryFile secret;
    QTemporaryFile hint;
    ASSERT_TRUE(secret.open() && hint.open());
    secret.write("hunter2");
    hint.write("secret");
    secret.flush();
    hint.flush();
    QProcess owner;
    owner.setProcessEnvironment(session.environment());
    // The helper owns the clipboard with the text and, beside it, x-kde-passwordManagerHint
    // carrying "secret", each taken from a file.
    owner.start(QStringLiteral(CLIPBOARD_OWNER),
                {QStringLiteral("text/plain;charset=utf-8=") + secret.fileName(),
                 QStringLiteral("x-kde-passwordManagerHint=") + hint.fileName()});
    // Output from the helper is the sign it owns the clipboard; the sleep then gives the program
    // time to capture, which it must not do.
    ASSERT_TRUE(owner.waitForReadyRead(5000));
    QThread::msleep(1500);
    EXPECT_EQ(clipCount(), 0);
    owner.terminate();
    owner.waitForFinished();

    // An ordinary copy afterwards is kept.
    xclipIn(QStringLiteral("UTF8_STRING"), "ordinary");
    EXPECT_TRUE(waitForClips(1));
}

TEST_F(CaptureE2E, AnOwnerThatNeverAnswersCostsNoEarlierOrLaterClip)
{
    xclipIn(QStringLiteral("UTF8_STRING"), "before");
    ASSERT_TRUE(waitForClips(1));
    QProcess stuck;
    stuck.setProcessEnvironment(session.environment());
    // The helper takes the clipboard and does not answer requests for its content.
    stuck.start(QStringLiteral(CLIPBOARD_OWNER), {QStringLiteral("--stuck")});
    ASSERT_TRUE(stuck.waitForReadyRead(5000));

    // The next copy comes while the stalled owner has not answered yet.
    xclipIn(QStringLiteral("UTF8_STRING"), "after");
    EXPECT_TRUE(waitForClips(2, 6000));
    // The program must still run after a read from the stalled owner.
    EXPECT_EQ(process->state(), QProcess::Running);
    // "after" is the newest clip, so the stalled copy added nothing in between.
    EXPECT_EQ(caption(0), QStringLiteral("after"));
    EXPECT_EQ(caption(1), QStringLiteral("before"));
    stuck.kill();
    stuck.waitForFinished();
}

TEST_F(CaptureE2E, QuickBurstsOfOtherProgramsAreKeptWhole)
{
    for (const QString& mode : {QStringLiteral("--burst"), QStringLiteral("--qt-burst")}) {
        const int before = historyCount();
        QProcess owner;
        owner.setProcessEnvironment(session.environment());
        // Each mode must add exactly 60 history files, counted from where the previous mode left
        // off.
        owner.start(QStringLiteral(CLIPBOARD_OWNER), {mode, QStringLiteral("60"), QStringLiteral("40"), mode});
        owner.waitForFinished(30000);
        waitUntil([&] { return historyCount() >= before + 60; }, 10000);
        EXPECT_EQ(historyCount(), before + 60) << mode.toStdString();
    }
}

// A program started with a home of its own, to see which of its files a copy makes it read.
class CaptureHomeE2E : public CaptureE2E
{
protected:
    // Replaces the base SetUp rather than extending it, so the program starts once, with HOME
    // pointed at a temporary folder that holds a key file and a FIFO.
    void SetUp() override
    {
        ASSERT_TRUE(session.isRunning());
        QDir().mkpath(home.path() + QStringLiteral("/.ssh"));
        QFile key(home.path() + QStringLiteral("/.ssh/id_test"));
        ASSERT_TRUE(key.open(QIODevice::WriteOnly));
        key.write("PRIVATE KEY MATERIAL");
        key.close();
        // Reading a FIFO with no writer blocks: a program that reads it freezes.
        ASSERT_EQ(QProcess::execute(QStringLiteral("mkfifo"), {home.path() + QStringLiteral("/.ssh/x")}), 0);
        program.skipWelcome();
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("HOME"), home.path());
        process = program.start(extra);
        ASSERT_FALSE(session.waitForWindow(QStringLiteral("^View 1 ")).isEmpty());
    }

    QTemporaryDir home;
};

TEST_F(CaptureHomeE2E, AnHtmlCopyThatLinksLocalFilesReadsNone)
{
    // The link points at the FIFO and the image at a path under /proc/self; a read of the FIFO
    // would freeze the program, which the check on its state below would show.
    const QByteArray html
        = "<p>notes</p><a href=\"file://" + home.path().toUtf8() + "/.ssh/x\">key</a><img src=\"file:///proc/self/x\">";
    xclipIn(QStringLiteral("text/html"), html);
    ASSERT_TRUE(waitForClips(1));
    QFile data(clipsFolder() + QStringLiteral("Clip0.img"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QByteArray bytes = data.readAll();
    // The key file sits beside the FIFO; its text must not be in the stored clip.
    EXPECT_FALSE(bytes.contains("PRIVATE KEY MATERIAL"));
    EXPECT_TRUE(hasFormat(clip(0), 0, ClipboardNames::HtmlFormat));
    EXPECT_EQ(process->state(), QProcess::Running);
}
