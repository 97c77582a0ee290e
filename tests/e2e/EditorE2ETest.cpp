/*
 * Runs the real program under an X11 session and edits a clipboard clip while copies keep
 * arriving. It seeds three clip data and preview files, starts the program and opens the editor on
 * one clip through its clip menu with xdotool. With the editor still open, it pushes five
 * clipboard copies with xclip, waiting after each until the clip file count grows. Each copy
 * pushes the stored clips one number further down. After the save it checks the text of all eight
 * clips and that no preview caption still holds the edit marker.
 */
#include "ProgramUnderTest.h"
#include "TestSupport.h"
#include "WaitUntil.h"
#include "foundation/ClipDataFile.h"
#include "foundation/PreviewFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Grid positions in the default view at 96 DPI, as the grid's whole-program tests use them.
constexpr int CellWidth = 152;
constexpr int RowPitch = 15;
constexpr int MenuBarGuess = 21;

} // namespace

// The real program edits a clipboard clip while other programs keep copying: the edit lands on the clip that
// was opened, wherever the copies moved it, and no cell keeps the edit's caption.
TEST(EditorE2E, AClipboardClipEditedWhileCopiesArriveIsSavedIntoItself)
{
    X11Session session;
    ASSERT_TRUE(session.isRunning());
    ProgramUnderTest program(session);
    program.skipWelcome();
    const QString clips = program.dataFolder() + QStringLiteral("Clips/");
    QDir().mkpath(clips);
    const QStringList start {QStringLiteral("newest clip"),
                             QStringLiteral("middle clip"),
                             QStringLiteral("oldest clip")};
    // Clip n gets start[n], so Clip0 is the newest; each clip needs both its .img data file and
    // its .tmb preview file.
    for (int n = 0; n < start.size(); ++n) {
        QFile data(clips + QStringLiteral("Clip%1.img").arg(n));
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        data.write(ClipDataFile::encodePlainText(start.at(n)));
        QFile preview(clips + QStringLiteral("Clip%1.tmb").arg(n));
        ASSERT_TRUE(preview.open(QIODevice::WriteOnly));
        preview.write(PreviewFile::encodeNew(start.at(n).toUtf8(), makeCaption(start.at(n))));
    }
    program.start();
    const QString window = session.waitForWindow(QStringLiteral("^View 1 "));
    ASSERT_FALSE(window.isEmpty());
    const auto xdotool = [&](const QStringList& arguments) { session.run(QStringLiteral("xdotool"), arguments); };
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    // The pause gives the activated window time to settle before pointer events reach it.
    QThread::msleep(300);

    // "Edit" from the clip menu of the first clipboard cell ("middle clip" is cell 1, row 1).
    xdotool({QStringLiteral("mousemove"),
             QStringLiteral("--window"),
             window,
             QString::number(CellWidth / 2),
             QString::number(MenuBarGuess + RowPitch + RowPitch / 2)});
    // The pointer sits at x 152/2 = 76 and y 21 + 15 + 7 = 43, the middle of row 1 in column 0.
    // The pause lets the program see it there before the right click.
    QThread::msleep(200);
    xdotool({QStringLiteral("click"), QStringLiteral("3")});
    ASSERT_FALSE(session.waitForWindow(QStringLiteral("^Clip menu$")).isEmpty());
    xdotool({QStringLiteral("key"), QStringLiteral("e")});
    const QString editor = session.waitForWindow(QStringLiteral("^ Clip Edit$"));
    ASSERT_FALSE(editor.isEmpty());
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), editor});
    QThread::msleep(300);
    // Ctrl+End puts the cursor at the end, so the typed text turns "middle clip" into "middle clip
    // edited".
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+End")});
    xdotool({QStringLiteral("type"), QStringLiteral(" edited")});

    // Only .img files are counted, one per stored clip.
    const auto clipCount
        = [&clips] { return QDir(clips).entryList({QStringLiteral("Clip*.img")}, QDir::Files).size(); };
    // Copy k should raise the count to 4 + k: the three seeded clips plus k + 1 copies, so 4 after
    // the first and 8 after the last.
    for (int k = 0; k < 5; ++k) {
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        file.write(QStringLiteral("copy %1").arg(k).toUtf8());
        file.flush();
        QProcess::execute(QStringLiteral("sh"),
                          {QStringLiteral("-c"),
                           QStringLiteral("DISPLAY=%1 xclip -selection clipboard -i '%2' >/dev/null 2>&1")
                               .arg(session.display(), file.fileName())});
        // Waiting here keeps the copies in order, so copy 4 ends up newest.
        ASSERT_TRUE(waitUntil([&] { return clipCount() == 4 + k; })) << k;
    }

    // The editor is made active again so that Ctrl+S reaches it and not the grid.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), editor});
    QThread::msleep(300);
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")});
    // The editor window closing is taken as the sign that the save ran.
    ASSERT_TRUE(waitUntil([&session] { return session.findWindows(QStringLiteral("^ Clip Edit$")).isEmpty(); }));

    // Newest first: the five copies at 0 to 4, the three clips behind them, the edited one at 6.
    const QStringList expected {QStringLiteral("copy 4"),
                                QStringLiteral("copy 3"),
                                QStringLiteral("copy 2"),
                                QStringLiteral("copy 1"),
                                QStringLiteral("copy 0"),
                                QStringLiteral("newest clip"),
                                QStringLiteral("middle clip edited"),
                                QStringLiteral("oldest clip")};
    // Five copies push "middle clip" from number 1 to number 6. The wait covers file writes that
    // may land after the editor has closed.
    ASSERT_TRUE(
        waitUntil([&] { return readClipText(readFile(clips + QStringLiteral("Clip6.img"))) == expected.at(6); }));
    for (int n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(readClipText(readFile(clips + QStringLiteral("Clip%1.img").arg(n))), expected.at(n)) << n;
        const auto trailer = PreviewFile::readTrailer(readFile(clips + QStringLiteral("Clip%1.tmb").arg(n)));
        ASSERT_TRUE(trailer) << n;
        // Every preview, not just the edited clip's, is checked, so a caption left on whichever
        // cell moved into the old slot also fails.
        EXPECT_FALSE(trailer->caption.contains(QStringLiteral("Edit in progress"))) << n;
    }
}
