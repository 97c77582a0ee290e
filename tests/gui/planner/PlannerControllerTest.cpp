/*
 * Checks the year planner inside the whole program. It covers how the planner starts according to
 * the options, its window, editor and day actions, and the files it reads and writes: YearPlan.def
 * and the entry files in Group97. As putEntry and the checks show, an every-year entry's file is
 * named by day and month, and a one-date entry's file by day, month and year. Modal dialogs are
 * answered by whenModal callbacks registered before the action that opens them. Grid signals are
 * emitted directly in place of mouse input.
 */
#include "gui/planner/PlannerController.h"

#include "MainWindowFixture.h"
#include "gui/menubar/MenuBarController.h"
#include "gui/planner/PlannerDayActions.h"
#include "gui/planner/PlannerForms.h"
#include "gui/planner/PlannerGrid.h"
#include "gui/planner/PlannerWindow.h"
#include "gui/preview/Viewer.h"
#include "planner/PlannerEntry.h"
#include "planner/PlannerRecord.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// The whole program on the offscreen platform (no tray there), over a data folder whose first start is done.
class PlannerFixture : public MainWindowFixture
{
protected:
    QString entryPath(const QString& name) const { return dataFolder() + QStringLiteral("Group97/") + name; }
    void putEntry(const QString& name, const PlannerEntry& entry)
    {
        // The folder may not exist yet on a fresh data folder, so it is created before the write.
        QDir().mkpath(dataFolder() + QStringLiteral("Group97"));
        writeFile(entryPath(name), entry.encode());
    }

    PlannerController& startProgram()
    {
        // start() builds the program. The planner controller belongs to it and is gone after
        // program.reset().
        start();
        return *program->planner();
    }

    // The grid index of a date in the planner's current layout.
    static int dayIndex(const PlannerController& planner, QDate date) { return planner.state().layout->indexOf(date); }

    // Read once when the fixture is built, and used to name the entries and dates of the current
    // year.
    const int year = QDate::currentDate().year();
};

// Where PlannerStart lies in the options file.
constexpr int PlannerStartOffset = 516;

} // namespace

TEST_F(PlannerFixture, StartsAsPlannerStartSays)
{
    {
        PlannerController& planner = startProgram();
        EXPECT_FALSE(planner.isOpen()); // 2, the default: manual start
        // Each block starts a fresh program after writing another plannerStart, and resets it
        // before the next block so that only one program runs at a time.
        program.reset();
    }
    writeOptions(dataFolder(), [](OptionsRecord& options) { options.plannerStart = 1; });
    {
        PlannerController& planner = startProgram();
        ASSERT_TRUE(planner.isOpen());
        // With plannerStart 1, the planner opens shown and not minimised.
        EXPECT_TRUE(planner.window()->isVisible());
        EXPECT_FALSE(planner.window()->isMinimized());
        EXPECT_EQ(planner.window()->windowTitle(), QStringLiteral(" Year Planner %1").arg(year));
        program.reset();
    }
    writeOptions(dataFolder(), [](OptionsRecord& options) { options.plannerStart = 0; });
    {
        // No tray here: the planner starts minimised in the task bar, never hidden out of reach.
        PlannerController& planner = startProgram();
        ASSERT_TRUE(planner.isOpen());
        EXPECT_TRUE(planner.window()->windowState().testFlag(Qt::WindowMinimized));
        EXPECT_TRUE(planner.window()->isVisible());
    }
}

TEST_F(PlannerFixture, MinimisedWithoutATrayItStaysReachable)
{
    PlannerController& planner = startProgram();
    planner.startNow();
    planner.window()->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(planner.window()->isVisible());
    // Without a tray the window keeps its normal flags rather than becoming a tool window.
    EXPECT_FALSE(planner.window()->windowFlags().testFlag(Qt::Tool));
}

TEST_F(PlannerFixture, StartNowFromTheToolsMenuOpensIt)
{
    PlannerController& planner = startProgram();
    program->menus()->run(MenuCommand::PlannerStartNow);
    ASSERT_TRUE(planner.isOpen());
    EXPECT_TRUE(planner.window()->isVisible());
    // The start choices are stored in the options.
    program->menus()->run(MenuCommand::PlannerAutoStartOnScreen);
    // The byte at PlannerStartOffset in ClipHollin.def holds the choice, which is 1 after auto
    // start on screen.
    EXPECT_EQ(readFile(dataFolder() + QStringLiteral("ClipHollin.def")).at(PlannerStartOffset), 1);
}

TEST_F(PlannerFixture, DamagedSettingsFileIsReplacedByDefaults)
{
    // Content that cannot be decoded makes startNow write a default record back.
    writeFile(dataFolder() + QStringLiteral("YearPlan.def"), QByteArray("garbage"));
    PlannerController& planner = startProgram();
    planner.startNow();
    const std::optional<PlannerRecord> record
        = PlannerRecord::decode(readFile(dataFolder() + QStringLiteral("YearPlan.def")));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->alignment, PlannerAlignment::Monthdays);
    EXPECT_EQ(record->width, PlannerRecord::DefaultWidth);
}

TEST_F(PlannerFixture, EditorSavesTheEntryAndTheCellShowsIt)
{
    PlannerController& planner = startProgram();
    planner.startNow();
    const QDate day(year, 3, 14);
    const int index = dayIndex(planner, day);
    // Registered before run, which opens the editor modally.
    whenModal([](QWidget* dialog) {
        auto* editor = qobject_cast<PlannerEditor*>(dialog);
        ASSERT_NE(editor, nullptr);
        editor->textBox()->setPlainText(QStringLiteral("Pi day\nbring cake"));
        clickButton(dialog, QStringLiteral("Save"));
    });
    planner.days()->run(QStringLiteral("edit"), index);
    // A one-date entry's file is named day-month-year, here 14-3 followed by the year.
    const QString name = QStringLiteral("14-3-%1").arg(year);
    const PlannerEntry saved = PlannerEntry::decode(readFile(entryPath(name)));
    EXPECT_EQ(saved.text, QStringLiteral("Pi day\nbring cake"));
    // The caption is the text's first line.
    EXPECT_EQ(saved.caption, QStringLiteral("Pi day"));
    EXPECT_EQ(planner.window()->grid()->day(index).caption, QStringLiteral("Pi day"));
}

TEST_F(PlannerFixture, ClosingTheEditorWithAnEditAsksToSave)
{
    PlannerController& planner = startProgram();
    planner.startNow();
    const int index = dayIndex(planner, QDate(year, 3, 15));
    whenModal([this](QWidget* dialog) {
        qobject_cast<PlannerEditor*>(dialog)->textBox()->setPlainText(QStringLiteral("Ides"));
        // The inner callback waits for the save question that closing the edited editor raises.
        whenModal([](QWidget* question) {
            EXPECT_EQ(question->objectName(), QStringLiteral("SaveYPChanges"));
            clickButton(question, QStringLiteral("Save Changes"));
        });
        // Closing rather than pressing Save is what raises the question.
        dialog->close();
    });
    planner.days()->run(QStringLiteral("edit"), index);
    EXPECT_EQ(PlannerEntry::decode(readFile(entryPath(QStringLiteral("15-3-%1").arg(year)))).text,
              QStringLiteral("Ides"));
}

TEST_F(PlannerFixture, BothEntriesForADay)
{
    const PlannerEntry yearly {QStringLiteral("every year"), QStringLiteral("Yearly"), 0};
    const PlannerEntry once {QStringLiteral("this year"), QStringLiteral("Once"), 0};
    // The every-year file is 25-12, and the one-date file adds the year.
    putEntry(QStringLiteral("25-12"), yearly);
    putEntry(QStringLiteral("25-12-%1").arg(year), once);
    PlannerController& planner = startProgram();
    planner.startNow();
    const int index = dayIndex(planner, QDate(year, 12, 25));
    // With both entries present, the grid shows the every-year one.
    EXPECT_EQ(planner.window()->grid()->day(index).caption, QStringLiteral("Yearly"));

    // Moving the shown entry to this year only would replace the hidden one: refused, nothing changes.
    whenModal([this](QWidget* dialog) {
        auto* editor = qobject_cast<PlannerEditor*>(dialog);
        editor->findChild<QRadioButton*>(QStringLiteral("RepeatOption0"))->setChecked(true);
        whenModal([](QWidget* question) { clickButton(question, QStringLiteral("No")); });
        clickButton(dialog, QStringLiteral("Save"));
        // After the refusal the editor must still be open. It is then closed as rejected on the
        // next event pass, so run can return.
        QTimer::singleShot(0, dialog, [dialog] {
            EXPECT_TRUE(dialog->isVisible());
            static_cast<QDialog*>(dialog)->done(QDialog::Rejected);
        });
    });
    planner.days()->run(QStringLiteral("edit"), index);
    EXPECT_EQ(PlannerEntry::decode(readFile(entryPath(QStringLiteral("25-12")))), yearly);
    EXPECT_EQ(PlannerEntry::decode(readFile(entryPath(QStringLiteral("25-12-%1").arg(year)))), once);

    // Deleting takes the shown every-year entry only; the one-date entry shows from then on.
    planner.days()->run(QStringLiteral("delete"), index);
    EXPECT_FALSE(QFileInfo::exists(entryPath(QStringLiteral("25-12"))));
    EXPECT_TRUE(QFileInfo::exists(entryPath(QStringLiteral("25-12-%1").arg(year))));
    EXPECT_EQ(planner.window()->grid()->day(index).caption, QStringLiteral("Once"));
}

TEST_F(PlannerFixture, YearsAlignmentAndPreviousYears)
{
    // Entries for next year, two years back and last year, plus one whose name is not a date.
    putEntry(QStringLiteral("3-5-%1").arg(year + 1), {QStringLiteral("next"), QStringLiteral("Next year"), 0});
    putEntry(QStringLiteral("3-5-%1").arg(year - 2), {QStringLiteral("old"), QStringLiteral("Old"), 0});
    putEntry(QStringLiteral("3-5-%1").arg(year - 1), {QStringLiteral("last"), QStringLiteral("Last year"), 0});
    putEntry(QStringLiteral("not a date"), {QStringLiteral("x"), QStringLiteral("x"), 0});
    PlannerController& planner = startProgram();
    planner.startNow();
    PlannerWindow* window = planner.window();
    const auto captionOn = [&](QDate date) { return window->grid()->day(dayIndex(planner, date)).caption; };
    EXPECT_TRUE(captionOn(QDate(year, 5, 3)).isEmpty());

    // Choosing a year retitles the window and loads that year's entries.
    emit window->yearChosen(year + 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Year Planner %1").arg(year + 1));
    EXPECT_EQ(captionOn(QDate(year + 1, 5, 3)), QStringLiteral("Next year"));

    emit window->alignmentChosen(PlannerAlignment::Weekdays);
    EXPECT_EQ(planner.state().layout->alignment(), PlannerAlignment::Weekdays);
    // The new alignment is written to YearPlan.def at once.
    EXPECT_EQ(PlannerRecord::decode(readFile(dataFolder() + QStringLiteral("YearPlan.def")))->alignment,
              PlannerAlignment::Weekdays);

    emit window->deletePreviousChosen();
    // Here only the entry two years back goes. Last year's entry and the entry not named as a date
    // stay.
    EXPECT_FALSE(QFileInfo::exists(entryPath(QStringLiteral("3-5-%1").arg(year - 2))));
    EXPECT_TRUE(QFileInfo::exists(entryPath(QStringLiteral("3-5-%1").arg(year - 1))));
    EXPECT_TRUE(QFileInfo::exists(entryPath(QStringLiteral("not a date"))));
}

TEST_F(PlannerFixture, EscapeClearsTheSelectionThenCloses)
{
    PlannerController& planner = startProgram();
    planner.startNow();
    context.view.keyboardMethod = 1;
    PlannerGrid* grid = planner.window()->grid();
    for (const int day : {3, 4, 5}) {
        // Entering days 3, 4 and 5 with Shift and no button selects all three.
        emit grid->dayEntered(day, Qt::NoButton, Qt::ShiftModifier);
    }
    EXPECT_EQ(planner.state().selectedCount, 3);
    QTest::keyClick(planner.window(), Qt::Key_Escape);
    EXPECT_EQ(planner.state().selectedCount, 0);
    EXPECT_TRUE(planner.isOpen());
    QTest::keyClick(planner.window(), Qt::Key_Escape);
    // The first Escape cleared the selection and the second closes the planner. The close is
    // awaited for up to three seconds.
    waitUntil([&] { return !planner.isOpen(); }, 3000);
    EXPECT_FALSE(planner.isOpen());
}

TEST_F(PlannerFixture, CloseToTrayMinimisesInsteadOfClosing)
{
    // With closeToTray set as here, closing leaves the planner open but minimised.
    writeOptions(dataFolder(), [](OptionsRecord& options) { options.closeToTray = -1; });
    PlannerController& planner = startProgram();
    planner.startNow();
    planner.window()->close();
    QCoreApplication::processEvents();
    ASSERT_TRUE(planner.isOpen());
    EXPECT_TRUE(planner.window()->windowState().testFlag(Qt::WindowMinimized));
}

TEST_F(PlannerFixture, ArrowKeysMoveTheMarker)
{
    PlannerController& planner = startProgram();
    planner.startNow();
    context.view.keyboardMethod = 1;
    QTest::keyClick(planner.window(), Qt::Key_Home);
    EXPECT_EQ(planner.state().markerDay, 0);
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(planner.window(), Qt::Key_Down);
    }
    QTest::keyClick(planner.window(), Qt::Key_Right);
    // The expected day is worked out from the year, so it is 28 or 29 February.
    const QDate lastOfFebruary(year, 2, QDate(year, 2, 1).daysInMonth());
    EXPECT_EQ(planner.state().markerDay, dayIndex(planner, lastOfFebruary));
    QTest::keyClick(planner.window(), Qt::Key_End);
    // End goes to the layout's last index.
    EXPECT_EQ(planner.state().markerDay, planner.state().layout->lastIndex());
    // The marker's day is shown: the grid scrolled to December.
    EXPECT_TRUE(planner.window()->grid()->showsCellCorner(planner.state().markerDay));
}

TEST_F(PlannerFixture, ResetWaitsWhileTheEditorIsOpen)
{
    PlannerController& planner = startProgram();
    planner.startNow();
    PlannerWindow* before = planner.window();
    whenModal([&](QWidget* dialog) {
        // The tray menu's reset and Start Now leave the planner alone while its editor waits.
        planner.resetPosition();
        planner.startNow();
        // The window is not rebuilt while the editor waits.
        EXPECT_EQ(planner.window(), before);
        clickButton(dialog, QStringLiteral("Cancel"));
    });
    planner.days()->run(QStringLiteral("edit"), 10);
    EXPECT_EQ(planner.window(), before);
    // Once the editor has closed, the reset goes through and moves the left edge to ResetLeft.
    planner.resetPosition();
    EXPECT_TRUE(planner.isOpen());
    EXPECT_EQ(planner.record().left, PlannerRecord::ResetLeft);
}

TEST_F(PlannerFixture, OpensAtTheStoredScrollPositions)
{
    PlannerRecord stored;
    stored.top = 900;
    stored.left = 900;
    stored.height = 4000; // fewer rows than the year has
    stored.hScroll = 8;
    stored.vScroll = 2;
    writeFile(dataFolder() + QStringLiteral("YearPlan.def"), stored.encode());
    PlannerController& planner = startProgram();
    planner.startNow();
    // The stored column and row are applied on opening.
    EXPECT_EQ(planner.window()->grid()->scrollColumn(), 8);
    EXPECT_EQ(planner.window()->grid()->scrollRow(), 2);
    // A position the scroll bar cannot take starts at the first column.
    stored.hScroll = 40;
    writeFile(dataFolder() + QStringLiteral("YearPlan.def"), stored.encode());
    // startNow reads the rewritten file again.
    planner.startNow();
    EXPECT_EQ(planner.window()->grid()->scrollColumn(), 0);
}

// The planner's place and scroll positions reach YearPlan.def at its next tick, and a restart opens there.
TEST_F(PlannerFixture, AMoveAndAScrollAreStoredAtTheNextTick)
{
    PlannerRecord stored;
    stored.top = 900;
    stored.left = 900;
    stored.height = 4000; // fewer rows than the year has
    writeFile(dataFolder() + QStringLiteral("YearPlan.def"), stored.encode());
    PlannerController& planner = startProgram();
    planner.startNow();
    planner.window()->move(planner.window()->pos() + QPoint(40, 30));
    planner.window()->vScroll()->setValue(3);
    // The left edge is stored in twips: the pixel x times twips per pixel, truncated.
    const int leftTwips = static_cast<int>(planner.window()->x() * context.metrics.twipsPerPixelX);
    const auto onDisk = [&] {
        return PlannerRecord::decode(readFile(dataFolder() + QStringLiteral("YearPlan.def"))).value_or(PlannerRecord());
    };
    // Both values must reach the file within three seconds, and each check reads the file again.
    waitUntil([&] { return onDisk().vScroll == 3 && onDisk().left == leftTwips; }, 3000);
    EXPECT_EQ(onDisk().vScroll, 3);
    EXPECT_EQ(onDisk().left, leftTwips);

    planner.startNow();
    // A fresh startNow opens at the stored row 3.
    EXPECT_EQ(planner.window()->grid()->scrollRow(), 3);
}

TEST_F(PlannerFixture, HoverPreviewsTheShownEntry)
{
    putEntry(QStringLiteral("2-1"), {QStringLiteral("every year text"), QStringLiteral("Yearly"), 0});
    putEntry(QStringLiteral("2-1-%1").arg(year), {QStringLiteral("this year text"), QStringLiteral("Once"), 0});
    QDir().mkpath(dataFolder() + QStringLiteral("Group97"));
    // This file is too short to decode as an entry.
    writeFile(entryPath(QStringLiteral("3-1-%1").arg(year)), QByteArray("short file"));
    PlannerController& planner = startProgram();
    planner.startNow();
    PlannerGrid* grid = planner.window()->grid();
    Viewer* viewer = planner.days()->viewer();
    // Index 1 is 2 January, which has both entries. The preview shows the every-year one, as the
    // grid does.
    emit grid->dayEntered(1, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(viewer->shownText(), QStringLiteral("every year text"));
    // Shorter than a trailer: nothing to show.
    emit grid->dayEntered(2, Qt::NoButton, Qt::NoModifier);
    EXPECT_TRUE(viewer->shownText().isEmpty());
    // Ctrl freezes the preview on what it shows.
    emit grid->dayEntered(1, Qt::NoButton, Qt::NoModifier);
    // With Ctrl held, entering index 5 keeps the text already shown.
    emit grid->dayEntered(5, Qt::NoButton, Qt::ControlModifier);
    EXPECT_EQ(viewer->shownText(), QStringLiteral("every year text"));
}

TEST_F(PlannerFixture, HighlightGivesEverySelectedDayTheColour)
{
    putEntry(QStringLiteral("5-1-%1").arg(year), {QStringLiteral("text"), QStringLiteral("Kept caption"), 0});
    PlannerController& planner = startProgram();
    planner.startNow();
    PlannerGrid* grid = planner.window()->grid();
    emit grid->dayEntered(6, Qt::NoButton, Qt::ShiftModifier); // 7 January selected
    const ColorRef green = CellPalette::colours()[3];
    whenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("RecolorYP"));
        dialog->findChild<QLineEdit*>()->clear(); // blank keeps each day's caption
        dialog->findChild<QAbstractButton*>(QStringLiteral("ColorOption3"))->click();
        clickButton(dialog, QStringLiteral("OK"));
    });
    // The day the command runs on, 5 January, is not selected, yet it is coloured as well as the
    // selected 7 January.
    planner.days()->run(QStringLiteral("rename / highlight"), 4); // 5 January
    const PlannerEntry fifth = PlannerEntry::decode(readFile(entryPath(QStringLiteral("5-1-%1").arg(year))));
    EXPECT_EQ(fifth.colour, green);
    EXPECT_EQ(fifth.caption, QStringLiteral("Kept caption"));
    EXPECT_EQ(fifth.text, QStringLiteral("text"));
    const QByteArray seventh = readFile(entryPath(QStringLiteral("7-1-%1").arg(year)));
    // 7 January had no entry, so a new 50-byte entry file is created for it.
    EXPECT_EQ(seventh.size(), 50);
    EXPECT_EQ(PlannerEntry::decode(seventh).colour, green);
    EXPECT_EQ(grid->day(6).colour, QColor(CellPalette::toRgb(green)));
    // The highlight clears the selection afterwards.
    EXPECT_EQ(planner.state().selectedCount, 0);
}

TEST_F(PlannerFixture, DoubleClickOnAnEmptyDayMinimises)
{
    putEntry(QStringLiteral("1-1"), {QStringLiteral("x"), QStringLiteral("New year"), 0});
    PlannerController& planner = startProgram();
    planner.startNow();
    // Day 0 has an entry, so a double-click there does not minimise. Day 1 is empty and does.
    emit planner.window()->grid()->dayDoubleClicked(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(planner.window()->windowState().testFlag(Qt::WindowMinimized));
    emit planner.window()->grid()->dayDoubleClicked(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(planner.window()->windowState().testFlag(Qt::WindowMinimized));
}

TEST_F(PlannerFixture, BoldFontReachesAnOpenPlanner)
{
    PlannerController& planner = startProgram();
    planner.startNow();
    planner.window()->showMinimized();
    program->menus()->run(MenuCommand::BoldFont);
    // The font reaches the grid even though the window is minimised.
    EXPECT_TRUE(planner.window()->grid()->font().bold());
    // Put back in its former state half a second later.
    waitUntil([&] { return planner.window()->windowState().testFlag(Qt::WindowMinimized); }, 3000);
    EXPECT_TRUE(planner.window()->windowState().testFlag(Qt::WindowMinimized));
}

TEST_F(PlannerFixture, TextCopiedFromThePreviewGoesOnTheClipboard)
{
    PlannerController& planner = startProgram();
    planner.startNow();
    emit planner.days()->viewer()->copied(QStringLiteral("from the planner"), false);
    bool found = false;
    for (const ClipFormatData& data : clipboard.content()) {
        if (data.format.id == ClipFormatId::UnicodeText) {
            // UnicodeText bytes are UTF-16 with a two-byte terminator, hence half the byte count
            // less one.
            found = QString::fromUtf16(reinterpret_cast<const char16_t*>(data.bytes.constData()),
                                       data.bytes.size() / 2 - 1)
                == QStringLiteral("from the planner");
        }
    }
    EXPECT_TRUE(found);
}
