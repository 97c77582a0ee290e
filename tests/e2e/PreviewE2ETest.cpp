#include "DataFolderFiles.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"
#include "WaitUntil.h"
#include "foundation/ClipCaption.h"
#include "foundation/ClipDataFile.h"
#include "foundation/OptionsRecord.h"
#include "foundation/PreviewFile.h"
#include "foundation/ViewRecord.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QThread>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString PreviewName = QStringLiteral("^To use mouse, hold down Ctrl key\\.$");
const QString EdgeName = QStringLiteral("^Clipboard$");
// The screen of the test session and the preview's design size, at 96 DPI.
constexpr int ScreenWidth = 1920;
constexpr int PreviewWidth = 332;
constexpr int CellWidth = 152;
constexpr int RowPitch = 15;
// Frames and menu bar are not known from outside; places are compared within this many pixels.
constexpr int Slack = 40;

// The real program with a foreign-toolkit text entry as the program the user works in.
class PreviewE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isRunning());
        program.skipWelcome();
        for (const int number : {0, 1, 2, 3}) {
            writeClip(program.dataFolder(), ClipPlace::ClipboardArea, number, QStringLiteral("previewed clip text"));
        }
    }

    void TearDown() override
    {
        if (target.state() != QProcess::NotRunning) {
            target.terminate();
            target.waitForFinished(3000);
        }
    }

    // Every view with the first one's window place (pixels) and preview choice.
    void writeViews(QRect place, int viewerChoice, QPoint manualPixels = {4, 4})
    {
        QByteArray views;
        for (int view = 0; view < ViewRecord::Count; ++view) {
            ViewRecord record = ViewRecord::defaults(view, QPoint(200, 200));
            if (view == 0) {
                record.winLeft = place.x() * 15;
                record.winTop = place.y() * 15;
                record.winWidth = place.width() * 15;
                record.winHeight = place.height() * 15;
                record.viewerOption = static_cast<std::int16_t>(viewerChoice);
                record.viewerLeft = manualPixels.x() * 15;
                record.viewerTop = manualPixels.y() * 15;
            }
            views += record.encode();
        }
        writeFile(program.dataFolder() + QStringLiteral("Views.dat"), views);
    }

    void checkEdges(bool top, bool left, bool delay = false)
    {
        writeOptions(program.dataFolder(), [&](OptionsRecord& options) {
            options.edgeTop = top ? 1 : 0;
            options.edgeLeft = left ? 1 : 0;
            options.edgeDelay = delay ? 1 : 0;
        });
    }

    // Starts the program, then the entry, which takes the focus and is moved out of the way.
    void startProgramThenTarget()
    {
        program.start();
        window = session.waitForWindow(QStringLiteral("^View 1 "));
        ASSERT_FALSE(window.isEmpty());
        target.setProcessEnvironment(session.environment());
        target.start(QStringLiteral("python3"),
                     {QStringLiteral(PREVIEW_TARGET),
                      targetFolder.filePath(QStringLiteral("text")),
                      QStringLiteral("Preview target")});
        ASSERT_TRUE(target.waitForStarted(5000));
        targetWindow = session.waitForWindow(QStringLiteral("^Preview target$"));
        ASSERT_FALSE(targetWindow.isEmpty());
        ASSERT_TRUE(waitUntil([this] { return QFileInfo::exists(targetFolder.filePath(QStringLiteral("text"))); }));
        xdotool({QStringLiteral("windowmove"), targetWindow, QStringLiteral("1300"), QStringLiteral("900")});
        ASSERT_TRUE(session.activate(targetWindow));
        // The watcher notes the entry as the working program on its next tick.
        QThread::msleep(1500);
    }

    QString targetText() const
    {
        QFile file(targetFolder.filePath(QStringLiteral("text")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    void xdotool(const QStringList& arguments) const { session.run(QStringLiteral("xdotool"), arguments); }

    QRect geometryOf(const QString& id) const
    {
        const QString shell = session.run(QStringLiteral("xdotool"),
                                          {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
        QRect rect;
        for (const QString& line : shell.split(QLatin1Char('\n'))) {
            const QString value = line.section(QLatin1Char('='), 1);
            if (line.startsWith(QStringLiteral("X="))) {
                rect.moveLeft(value.toInt());
            } else if (line.startsWith(QStringLiteral("Y="))) {
                rect.moveTop(value.toInt());
            } else if (line.startsWith(QStringLiteral("WIDTH="))) {
                rect.setWidth(value.toInt());
            } else if (line.startsWith(QStringLiteral("HEIGHT="))) {
                rect.setHeight(value.toInt());
            }
        }
        return rect;
    }

    // Moves the mouse over a cell of the clipboard area (column 0) or the library (columns 1 on).
    void hoverCell(int column, int row) const
    {
        xdotool({QStringLiteral("mousemove"),
                 QStringLiteral("--window"),
                 window,
                 QString::number(column * CellWidth + CellWidth / 2),
                 QString::number(21 + row * RowPitch + RowPitch / 2)});
    }

    void mouseAt(int x, int y) const { xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)}); }

    // The preview's window once it is shown, and where it is.
    std::optional<QRect> shownPreview() const
    {
        QString preview;
        waitUntil([&] {
            const QStringList found = session.findWindows(PreviewName);
            preview = found.isEmpty() ? QString() : found.first();
            return !preview.isEmpty();
        });
        if (preview.isEmpty()) {
            return std::nullopt;
        }
        return geometryOf(preview);
    }

    X11Session session;
    ProgramUnderTest program {session};
    QTemporaryDir targetFolder;
    QProcess target;
    QString window;
    QString targetWindow;
};

} // namespace

struct PlacementCase
{
    const char* name;
    int choice;
    QRect window;
    int column;
    QPoint expected; // the preview's top left, pixels
    // The place is below the main window's title bar, whose height only the window manager knows.
    bool belowTitle = false;
};

void PrintTo(const PlacementCase& placement, std::ostream* out)
{
    *out << placement.name;
}

class PreviewPlacementE2E : public PreviewE2E, public ::testing::WithParamInterface<PlacementCase>
{ };

TEST_P(PreviewPlacementE2E, HoveringACellShowsThePreviewInTheChosenPlaceAndTheEntryKeepsTheFocus)
{
    const PlacementCase& c = GetParam();
    writeViews(c.window, c.choice, QPoint(100, 600));
    startProgramThenTarget();
    hoverCell(c.column, 1);
    const std::optional<QRect> preview = shownPreview();
    ASSERT_TRUE(preview.has_value());
    // The preview has no frame of the window manager's; the main window's title bar is the frame's.
    const int titleBar = geometryOf(window).top() - c.window.top();
    const QPoint shown = preview->topLeft();
    const QPoint expected = c.expected + QPoint(0, c.belowTitle ? titleBar : 0);
    EXPECT_LE(std::abs(shown.x() - expected.x()), Slack) << shown.x() << " for " << expected.x();
    EXPECT_LE(std::abs(shown.y() - expected.y()), Slack) << shown.y() << " for " << expected.y();
    EXPECT_EQ(session.activeWindow(), targetWindow);
    xdotool({QStringLiteral("type"), QStringLiteral("k")});
    EXPECT_TRUE(waitUntil([this] { return targetText() == QStringLiteral("k"); })) << targetText().toStdString();

    // Away from the main window the preview goes.
    mouseAt(1700, 600);
    EXPECT_TRUE(waitUntil([this] { return session.findWindows(PreviewName).isEmpty(); }));
}

INSTANTIATE_TEST_SUITE_P(
    EachChoice,
    PreviewPlacementE2E,
    ::testing::Values(
        // The mouse in the window's left half: the preview covers its right part.
        PlacementCase {"WindowCorners",
                       1,
                       QRect(300, 300, 784, 614),
                       0,
                       QPoint(300 + 784 - PreviewWidth - 4, 300 + 21 + 4),
                       true},
        // Not enough room above the window, the mouse right of its centre: the top left corner.
        PlacementCase {"TopCorners", 2, QRect(300, 100, 784, 614), 3, QPoint(4, 4)},
        PlacementCase {"Manual", 3, QRect(300, 300, 784, 614), 0, QPoint(100, 600)},
        PlacementCase {"ScreenCorners", 4, QRect(300, 300, 784, 614), 0, QPoint(ScreenWidth - PreviewWidth - 4, 4)}),
    [](const ::testing::TestParamInfo<PlacementCase>& param) { return std::string(param.param.name); });

TEST_F(PreviewE2E, TheEdgeStripAppearsAtACheckedScreenEdgeButNotInACorner)
{
    checkEdges(true, true);
    writeViews(QRect(300, 300, 784, 614), 2);
    startProgramThenTarget();

    mouseAt(0, 0);
    QThread::msleep(1000);
    EXPECT_TRUE(session.findWindows(EdgeName).isEmpty());

    mouseAt(0, 540);
    QString strip;
    ASSERT_TRUE(waitUntil([&] {
        const QStringList found = session.findWindows(EdgeName);
        strip = found.isEmpty() ? QString() : found.first();
        return !strip.isEmpty();
    }));
    const QRect place = geometryOf(strip);
    EXPECT_EQ(place.x(), 0);
    EXPECT_LE(std::abs(place.center().y() - 540), 2) << place.y();
    EXPECT_EQ(session.activeWindow(), targetWindow);

    // Far from the strip it closes.
    mouseAt(900, 540);
    EXPECT_TRUE(waitUntil([this] { return session.findWindows(EdgeName).isEmpty(); }));

    // Its button brings the main window forward and closes the strip.
    mouseAt(0, 300);
    ASSERT_TRUE(waitUntil([this] { return !session.findWindows(EdgeName).isEmpty(); }));
    mouseAt(10, 300);
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(waitUntil([this] { return session.activeWindow() == window; }));
    EXPECT_TRUE(waitUntil([this] { return session.findWindows(EdgeName).isEmpty(); }));
}

TEST_F(PreviewE2E, WithTheDelayTheEdgeMustBeTouchedForASecond)
{
    checkEdges(false, true, true);
    writeViews(QRect(300, 300, 784, 614), 2);
    startProgramThenTarget();

    // Touched and left within the second: nothing.
    mouseAt(0, 540);
    QThread::msleep(200);
    mouseAt(200, 540);
    QThread::msleep(1500);
    EXPECT_TRUE(session.findWindows(EdgeName).isEmpty());

    mouseAt(0, 540);
    QElapsedTimer held;
    held.start();
    ASSERT_TRUE(waitUntil([this] { return !session.findWindows(EdgeName).isEmpty(); }));
    EXPECT_GE(held.elapsed(), 900);
}

TEST_F(PreviewE2E, CtrlHeldOverACellKeepsThePreviewWhereItIs)
{
    writeViews(QRect(300, 300, 784, 614), 2);
    startProgramThenTarget();
    hoverCell(0, 1);
    ASSERT_TRUE(shownPreview().has_value());

    // With Ctrl held the mouse can leave the window (towards the preview) and the preview stays.
    xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")});
    hoverCell(0, 2);
    mouseAt(1700, 600);
    QThread::msleep(900);
    EXPECT_FALSE(session.findWindows(PreviewName).isEmpty());
    xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")});

    // Ctrl let go and the mouse over a cell again: the preview follows the rules again.
    hoverCell(0, 3);
    mouseAt(1700, 600);
    EXPECT_TRUE(waitUntil([this] { return session.findWindows(PreviewName).isEmpty(); }));
}

TEST_F(PreviewE2E, AManuallyPlacedPreviewIsDraggedByItsCaptionAndKeepsItsPlace)
{
    writeViews(QRect(300, 300, 784, 614), 3, QPoint(100, 600));
    startProgramThenTarget();
    hoverCell(0, 1);
    const std::optional<QRect> preview = shownPreview();
    ASSERT_TRUE(preview.has_value());

    // Ctrl held so the preview stays while the mouse goes to its caption.
    xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")});
    hoverCell(0, 2);
    const QPoint caption = preview->topLeft() + QPoint(preview->width() / 2, 8);
    mouseAt(caption.x(), caption.y());
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    mouseAt(caption.x() + 100, caption.y() + 25);
    mouseAt(caption.x() + 200, caption.y() + 50);
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")});

    // The watcher's tick writes the new place into the view.
    const QPoint moved = (preview->topLeft() + QPoint(200, 50)) * 15;
    ViewRecord stored;
    EXPECT_TRUE(waitUntil(
        [&] {
            QFile file(program.dataFolder() + QStringLiteral("Views.dat"));
            if (!file.open(QIODevice::ReadOnly)) {
                return false;
            }
            stored = ViewRecord::decode(file.read(ViewRecord::Size));
            return std::abs(stored.viewerLeft - moved.x()) <= 30 && std::abs(stored.viewerTop - moved.y()) <= 30;
        },
        4000))
        << stored.viewerLeft << ", " << stored.viewerTop;
}
