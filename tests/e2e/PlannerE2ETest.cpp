#include "DataFolderFiles.h"
#include "ProgramUnderTest.h"
#include "WaitUntil.h"
#include "foundation/ClipCaption.h"
#include "planner/PlannerCalendar.h"
#include "planner/PlannerEntry.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

QStringList entryFiles(const ProgramUnderTest& program)
{
    return QDir(program.dataFolder() + QStringLiteral("Group97")).entryList(QDir::Files);
}

// Pixels of a window's picture in one colour.
int pixelsOf(const X11Session& session, const QString& window, QRgb colour)
{
    QTemporaryDir folder;
    const QString shot = folder.filePath(QStringLiteral("planner.png"));
    session.run(QStringLiteral("import"), {QStringLiteral("-window"), window, shot});
    const QImage image = QImage(shot).convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            count += (line[x] & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
        }
    }
    return count;
}

} // namespace

// The planner opens from the Tools menu, an entry is added through its pop-up menu and editor, and after a
// restart with PlannerStart 1 the planner comes up by itself showing the entry.
TEST(PlannerE2E, EntryAddedThroughThePopUpMenuShowsAfterARestart)
{
    X11Session session;
    ASSERT_TRUE(session.isRunning());
    ProgramUnderTest program(session);
    program.skipWelcome();
    QProcess* first = program.start();
    const QString main = session.waitForWindow(QStringLiteral("^View 1 "));
    ASSERT_FALSE(main.isEmpty());
    const auto xdotool = [&](const QStringList& arguments) { session.run(QStringLiteral("xdotool"), arguments); };
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
    // Tools, its Year Planner submenu, and that submenu's last item, Start Now.
    xdotool({QStringLiteral("key"),
             QStringLiteral("--delay"),
             QStringLiteral("250"),
             QStringLiteral("alt+t"),
             QStringLiteral("Right"),
             QStringLiteral("Up"),
             QStringLiteral("Return")});
    const int year = QDate::currentDate().year();
    const QString plannerTitle = QStringLiteral("^ Year Planner %1$").arg(year);
    const QString planner = session.waitForWindow(plannerTitle);
    ASSERT_FALSE(planner.isEmpty());
    EXPECT_TRUE(QFile::exists(program.dataFolder() + QStringLiteral("YearPlan.def")));

    // A right click on a January day opens the planner's menu with the pointer on Edit.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), planner});
    xdotool({QStringLiteral("mousemove"),
             QStringLiteral("--window"),
             planner,
             QStringLiteral("100"),
             QStringLiteral("200")});
    QThread::msleep(300);
    xdotool({QStringLiteral("click"), QStringLiteral("3")});
    ASSERT_FALSE(session.waitForWindow(QStringLiteral("^Planner menu$")).isEmpty());
    QThread::msleep(300);
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    const QString editor = session.waitForWindow(QStringLiteral("^ Editor$"));
    ASSERT_FALSE(editor.isEmpty());
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Dentist at 9")});
    // F2 to the colours, one to the right (light red), pick it, save.
    xdotool({QStringLiteral("key"),
             QStringLiteral("--delay"),
             QStringLiteral("200"),
             QStringLiteral("F2"),
             QStringLiteral("Right"),
             QStringLiteral("Return"),
             QStringLiteral("ctrl+s")});
    ASSERT_TRUE(waitUntil([&] { return entryFiles(program).size() == 1; }));

    const QString name = entryFiles(program).first();
    const std::optional<EntryName> date = parseEntryFileName(name);
    ASSERT_TRUE(date) << name.toStdString();
    EXPECT_EQ(date->month, 1);
    EXPECT_EQ(date->year.value_or(0), year);
    QFile file(program.dataFolder() + QStringLiteral("Group97/") + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const PlannerEntry entry = PlannerEntry::decode(file.readAll());
    EXPECT_EQ(entry.text, QStringLiteral("Dentist at 9"));
    EXPECT_EQ(entry.caption, QStringLiteral("Dentist at 9"));
    const ColorRef lightRed = CellPalette::colours()[1];
    EXPECT_EQ(entry.colour, lightRed);

    first->terminate();
    ASSERT_EQ(ProgramUnderTest::waitForExit(first), 0);
    ASSERT_TRUE(session.findWindows(plannerTitle).isEmpty());

    writeOptions(program.dataFolder(), [](OptionsRecord& options) { options.plannerStart = 1; });
    program.start();
    const QString restarted = session.waitForWindow(plannerTitle);
    ASSERT_FALSE(restarted.isEmpty());
    // The day cell carries the entry's colour: a cell's worth of light red pixels.
    EXPECT_TRUE(waitUntil([&] { return pixelsOf(session, restarted, CellPalette::toRgb(lightRed)) > 500; }));
}

namespace {

// The window manager's state of a window: "Normal", "Iconic", or "Withdrawn" once it is hidden.
QString windowState(const X11Session& session, const QString& window)
{
    const QString state
        = session.run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("WM_STATE")});
    for (const char* name : {"Normal", "Iconic", "Withdrawn"}) {
        if (state.contains(QLatin1String(name))) {
            return QString::fromLatin1(name);
        }
    }
    return QStringLiteral("Withdrawn");
}

} // namespace

// Minimised, the planner goes into its tray icon where a tray exists, and stays in the task bar where none does.
TEST(PlannerE2E, MinimisedIntoTheTrayOnlyWhereATrayExists)
{
    for (const bool withTray : {false, true}) {
        SCOPED_TRACE(withTray ? "with a tray" : "without a tray");
        X11Session session;
        ASSERT_TRUE(session.isRunning());
        QProcess tray;
        if (withTray) {
            tray.setProcessEnvironment(session.environment());
            tray.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("top")});
            ASSERT_TRUE(tray.waitForStarted(5000));
            QThread::msleep(800);
        }
        ProgramUnderTest program(session);
        program.skipWelcome();
        writeOptions(program.dataFolder(), [](OptionsRecord& options) { options.plannerStart = 1; });
        program.start();
        const QString planner = session.waitForWindow(QStringLiteral("^ Year Planner "));
        ASSERT_FALSE(planner.isEmpty());
        ASSERT_TRUE(waitUntil([&] { return windowState(session, planner) == QStringLiteral("Normal"); }));
        session.run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), planner});
        const QString expected = withTray ? QStringLiteral("Withdrawn") : QStringLiteral("Iconic");
        EXPECT_TRUE(waitUntil([&] { return windowState(session, planner) == expected; }))
            << windowState(session, planner).toStdString();
        // Still iconic a moment later: nothing hides it afterwards.
        QThread::msleep(700);
        EXPECT_EQ(windowState(session, planner), expected);
        if (withTray) {
            tray.terminate();
            tray.waitForFinished(3000);
        }
    }
}
