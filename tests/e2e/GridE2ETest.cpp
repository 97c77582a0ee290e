#include "DataFolderFiles.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"
#include "WaitUntil.h"
#include "foundation/ClipDataFile.h"
#include "foundation/OptionsRecord.h"
#include "foundation/PreviewFile.h"
#include "foundation/ViewRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Grid positions in the default view at 96 DPI: cells 2280 x 240 twips, rows sharing a border line.
constexpr int CellWidth = 152;
constexpr int RowPitch = 15;
// The menu bar's height is not known from outside; aiming at the middle of a row with this guess hits the
// row for any menu bar from 14 to 28 pixels high.
constexpr int MenuBarGuess = 21;

// The real program with a foreign-toolkit text entry as the program the user works in.
class GridE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isRunning());
        program.skipWelcome();
        QDir().mkpath(program.dataFolder() + QStringLiteral("Clips"));
        QDir().mkpath(program.dataFolder() + QStringLiteral("Group0"));
    }

    void TearDown() override
    {
        if (target.state() != QProcess::NotRunning) {
            target.terminate();
            target.waitForFinished(3000);
        }
    }

    // A text clip in the clipboard area or cell of the first sheet.
    void writeClipboardClip(int number, const QString& text)
    {
        writeClip(program.dataFolder(), ClipPlace::ClipboardArea, number, text);
    }
    void writeLibraryClip(int cell, const QString& text) { writeClip(program.dataFolder(), 0, cell, text); }
    bool libraryClipExists(int cell) const
    {
        return QFileInfo::exists(program.dataFolder() + QStringLiteral("Group0/Group.%1").arg(cell));
    }
    // Views.dat with the first view's keyboard method and letter anchors set.
    void writeViews(int keyboardMethod)
    {
        QByteArray views;
        for (int view = 0; view < ViewRecord::Count; ++view) {
            ViewRecord record = ViewRecord::defaults(view, QPoint(200, 200));
            if (view == 0) {
                record.keyboardMethod = static_cast<std::int16_t>(keyboardMethod);
                record.vLetterColumn = 0;
                record.vLetterRow = 0;
            }
            views += record.encode();
        }
        writeFile(program.dataFolder() + QStringLiteral("Views.dat"), views);
    }

    // Starts the program, then the entry, so that the entry is the window the program pastes into.
    void startProgramThenTarget()
    {
        program.start();
        window = session.waitForWindow(QStringLiteral("^View 1 "));
        ASSERT_FALSE(window.isEmpty());
        target.setProcessEnvironment(session.environment());
        target.start(QStringLiteral("python3"),
                     {QStringLiteral(GRID_TARGET),
                      targetFolder.filePath(QStringLiteral("text")),
                      QStringLiteral("Grid target")});
        ASSERT_TRUE(target.waitForStarted(5000));
        const QString entry = session.waitForWindow(QStringLiteral("^Grid target$"));
        ASSERT_FALSE(entry.isEmpty());
        ASSERT_TRUE(waitUntil([this] { return QFileInfo::exists(targetFolder.filePath(QStringLiteral("text"))); }));
        // The main window may come up after the entry and take the focus from it: the user clicks the entry.
        ASSERT_TRUE(session.activate(entry));
        // The watcher notes the entry as the working program on its next tick.
        QThread::msleep(2500);
    }

    QString targetText() const
    {
        QFile file(targetFolder.filePath(QStringLiteral("text")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    bool waitForTargetText(const QString& expected)
    {
        return waitUntil([&] { return targetText() == expected; });
    }

    void xdotool(const QStringList& arguments) const { session.run(QStringLiteral("xdotool"), arguments); }
    QPoint cellCentre(int column, int row) const
    {
        return QPoint(column * CellWidth + CellWidth / 2, MenuBarGuess + row * RowPitch + RowPitch / 2);
    }
    void mouseTo(QPoint point) const
    {
        xdotool({QStringLiteral("mousemove"),
                 QStringLiteral("--window"),
                 window,
                 QString::number(point.x()),
                 QString::number(point.y())});
    }
    void activateProgram() const
    {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        QThread::msleep(300);
    }
    QSize windowSize() const
    {
        const QString shell = session.run(QStringLiteral("xdotool"),
                                          {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
        QSize size;
        for (const QString& line : shell.split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("WIDTH="))) {
                size.setWidth(line.mid(6).toInt());
            } else if (line.startsWith(QStringLiteral("HEIGHT="))) {
                size.setHeight(line.mid(7).toInt());
            }
        }
        return size;
    }

    X11Session session;
    ProgramUnderTest program {session};
    QTemporaryDir targetFolder;
    QProcess target;
    QString window;
};

} // namespace

TEST_F(GridE2E, ClickedClipboardClipArrivesInTheWorkingProgram)
{
    writeClipboardClip(0, QStringLiteral("clicked from the grid"));
    startProgramThenTarget();
    mouseTo(cellCentre(0, 0));
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(waitForTargetText(QStringLiteral("clicked from the grid"))) << targetText().toStdString();
}

TEST_F(GridE2E, TypingACellNumberAndEnterPastesThatCell)
{
    // Cell 42 is library cell 16 when the clipboard area is one column.
    writeLibraryClip(16, QStringLiteral("cell forty-two"));
    writeLibraryClip(17, QStringLiteral("cell forty-three"));
    writeViews(4);
    startProgramThenTarget();
    activateProgram();
    xdotool({QStringLiteral("key"),
             QStringLiteral("--delay"),
             QStringLiteral("80"),
             QStringLiteral("0"),
             QStringLiteral("4"),
             QStringLiteral("2"),
             QStringLiteral("Return")});
    EXPECT_TRUE(waitForTargetText(QStringLiteral("cell forty-two"))) << targetText().toStdString();
}

TEST_F(GridE2E, PasteLetterPastesTheCellItStandsOn)
{
    // Letter A stands on cell number 1, the newest clipboard clip; B on the next.
    writeClipboardClip(0, QStringLiteral("under letter a"));
    writeClipboardClip(1, QStringLiteral("under letter b"));
    writeViews(2);
    startProgramThenTarget();
    activateProgram();
    xdotool({QStringLiteral("key"), QStringLiteral("a")});
    EXPECT_TRUE(waitForTargetText(QStringLiteral("under letter a"))) << targetText().toStdString();
}

TEST_F(GridE2E, ThreeClipsDroppedBeforeTooFewFreeCellsAreRefusedAndStay)
{
    for (const int cell : {0, 1, 2}) {
        writeLibraryClip(cell, QStringLiteral("dragged %1").arg(cell));
    }
    // From cell 10 on only 10 and 11 are free.
    writeLibraryClip(12, QStringLiteral("in the way"));
    program.start();
    window = session.waitForWindow(QStringLiteral("^View 1 "));
    ASSERT_FALSE(window.isEmpty());
    activateProgram();
    // Library cell k sits in row 25 + k of the first column.
    xdotool({QStringLiteral("keydown"), QStringLiteral("shift")});
    for (const int row : {25, 26, 27}) {
        mouseTo(cellCentre(0, row));
        QThread::msleep(150);
    }
    xdotool({QStringLiteral("keyup"), QStringLiteral("shift")});
    mouseTo(cellCentre(0, 25));
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    for (int row = 26; row <= 35; ++row) {
        mouseTo(cellCentre(0, row));
        QThread::msleep(40);
    }
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    // The "Too few clear slots!" form opens with the program's name as its caption.
    const QString warning = session.waitForWindow(QStringLiteral("^Corvane[^-]*$"));
    ASSERT_FALSE(warning.isEmpty());
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), warning});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    EXPECT_TRUE(waitUntil([&] { return session.findWindows(QStringLiteral("^Corvane[^-]*$")).isEmpty(); }));
    for (const int cell : {0, 1, 2, 12}) {
        EXPECT_TRUE(libraryClipExists(cell)) << cell;
    }
    for (const int cell : {10, 11}) {
        EXPECT_FALSE(libraryClipExists(cell)) << cell;
    }
}

TEST_F(GridE2E, WindowResizedToThreeAndAHalfCellsSnapsToFour)
{
    program.start();
    window = session.waitForWindow(QStringLiteral("^View 1 "));
    ASSERT_FALSE(window.isEmpty());
    // The opening size already snapped to whole columns: what is left over is the scroll bar.
    QThread::msleep(1500);
    const QSize opened = windowSize();
    const int scrollBar = opened.width() % CellWidth;
    ASSERT_LT(scrollBar, 40) << opened.width();
    const int width = scrollBar + CellWidth * 36 / 10;
    xdotool({QStringLiteral("windowsize"), window, QString::number(width), QString::number(opened.height())});
    EXPECT_TRUE(waitUntil([&] { return windowSize().width() == scrollBar + 4 * CellWidth; })) << windowSize().width();
}

TEST_F(GridE2E, HotKeyClipIsPastedIntoTheWorkingProgram)
{
    // Cell 378 of the hot-key sheet stands for Ctrl + Alt + 5.
    writeClip(program.dataFolder(), ClipPlace::HotKeySheet, 378, QStringLiteral("from a hot key"));
    startProgramThenTarget();
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+5")});
    EXPECT_TRUE(waitForTargetText(QStringLiteral("from a hot key"))) << targetText().toStdString();
}

TEST_F(GridE2E, ClipMenuChosenWithTheKeyboardWidensAndPastesInUpperCase)
{
    writeClipboardClip(0, QStringLiteral("hello menu"));
    startProgramThenTarget();
    mouseTo(cellCentre(0, 0));
    xdotool({QStringLiteral("click"), QStringLiteral("3")});
    ASSERT_FALSE(session.waitForWindow(QStringLiteral("^Clip menu$")).isEmpty());
    // Up wraps to More, which widens the menu in place; Down then walks the right column to upper case.
    xdotool({QStringLiteral("key"),
             QStringLiteral("--delay"),
             QStringLiteral("150"),
             QStringLiteral("Up"),
             QStringLiteral("Return"),
             QStringLiteral("Down"),
             QStringLiteral("Down"),
             QStringLiteral("Return")});
    EXPECT_TRUE(waitForTargetText(QStringLiteral("HELLO MENU"))) << targetText().toStdString();
    const OptionsRecord options = readOptions(program.dataFolder());
    EXPECT_EQ(options.clipMenuExpanded, 1);
}

TEST_F(GridE2E, ClipMenuAccessKeysCopyPasteAndDeleteLibraryClips)
{
    writeLibraryClip(0, QStringLiteral("copied by its menu"));
    program.start();
    window = session.waitForWindow(QStringLiteral("^View 1 "));
    ASSERT_FALSE(window.isEmpty());
    activateProgram();
    const auto chooseByKey = [this](int row, const QString& key) {
        mouseTo(cellCentre(0, row));
        QThread::msleep(200);
        xdotool({QStringLiteral("click"), QStringLiteral("3")});
        ASSERT_FALSE(session.waitForWindow(QStringLiteral("^Clip menu$")).isEmpty());
        xdotool({QStringLiteral("key"), key});
        // The menu closes on the key; the next right-click opens a new one.
        ASSERT_TRUE(waitUntil([this] { return session.findWindows(QStringLiteral("^Clip menu$")).isEmpty(); }));
    };
    // Library cell k sits in row 25 + k of the first column.
    chooseByKey(25, QStringLiteral("o"));
    chooseByKey(28, QStringLiteral("p"));
    ASSERT_TRUE(waitUntil([this] { return libraryClipExists(3); }));
    EXPECT_EQ(readClipText(readFile(program.dataFolder() + QStringLiteral("Group0/Group.3"))),
              QStringLiteral("copied by its menu"));
    chooseByKey(25, QStringLiteral("d"));
    EXPECT_TRUE(waitUntil([this] { return !libraryClipExists(0); }));
    // Deleted through the deleted-clips sheet.
    EXPECT_FALSE(
        QDir(program.dataFolder() + QStringLiteral("Group98")).entryList({QStringLiteral("Group.*")}).isEmpty());
}

TEST_F(GridE2E, ClipMenuOpenedInTheScreenCornerStaysOnTheScreen)
{
    program.start();
    window = session.waitForWindow(QStringLiteral("^View 1 "));
    ASSERT_FALSE(window.isEmpty());
    const QStringList screen = session.run(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")})
                                   .trimmed()
                                   .split(QLatin1Char(' '));
    ASSERT_EQ(screen.size(), 2);
    const QSize display(screen[0].toInt(), screen[1].toInt());
    xdotool({QStringLiteral("windowmove"),
             QStringLiteral("--sync"),
             window,
             QString::number(display.width() - 400),
             QString::number(display.height() - 300)});
    activateProgram();
    // An empty library cell a few pixels from the bottom-right corner.
    xdotool(
        {QStringLiteral("mousemove"), QString::number(display.width() - 20), QString::number(display.height() - 20)});
    QThread::msleep(200);
    xdotool({QStringLiteral("click"), QStringLiteral("3")});
    const QString menu = session.waitForWindow(QStringLiteral("^Clip menu$"));
    ASSERT_FALSE(menu.isEmpty());
    const QString shell = session.run(QStringLiteral("xdotool"),
                                      {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), menu});
    QRect geometry;
    for (const QString& line : shell.split(QLatin1Char('\n'))) {
        const QString value = line.section(QLatin1Char('='), 1);
        if (line.startsWith(QStringLiteral("X="))) {
            geometry.moveLeft(value.toInt());
        } else if (line.startsWith(QStringLiteral("Y="))) {
            geometry.moveTop(value.toInt());
        } else if (line.startsWith(QStringLiteral("WIDTH="))) {
            geometry.setWidth(value.toInt());
        } else if (line.startsWith(QStringLiteral("HEIGHT="))) {
            geometry.setHeight(value.toInt());
        }
    }
    EXPECT_TRUE(QRect(QPoint(0, 0), display).contains(geometry)) << shell.toStdString();
    // Flipped up and left, the pointer is still inside it.
    EXPECT_TRUE(geometry.contains(QPoint(display.width() - 20, display.height() - 20))) << shell.toStdString();
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(waitUntil([&] { return session.findWindows(QStringLiteral("^Clip menu$")).isEmpty(); }));
}
