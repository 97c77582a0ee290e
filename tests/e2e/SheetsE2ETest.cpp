#include "DataFolderFiles.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"
#include "WaitUntil.h"
#include "foundation/ClipDataFile.h"
#include "foundation/SheetNames.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

// The real program swaps sheets A and B from the keyboard: Alt+S opens the Sheets window, Ctrl+Down moves A
// to B, Enter swaps, Esc closes and Enter answers the caution.
TEST(SheetsE2E, KeyboardSwapOfAAndBMovesFoldersNamesAndTheView)
{
    X11Session session;
    ASSERT_TRUE(session.isRunning());
    ProgramUnderTest program(session);
    program.skipWelcome();
    const QString data = program.dataFolder();
    writeClip(data, 0, 0, QStringLiteral("clip of A"));
    writeClip(data, 1, 0, QStringLiteral("clip of B"));
    program.start();
    const QString window = session.waitForWindow(QStringLiteral("^View 1  -   Sheet 1 "));
    ASSERT_FALSE(window.isEmpty());
    const auto xdotool = [&](const QStringList& arguments) { session.run(QStringLiteral("xdotool"), arguments); };
    // On a loaded machine the window manager may call the window active before the program takes keys:
    // a menu key that went nowhere is pressed again.
    QString sheets;
    for (int attempt = 0; attempt < 3 && sheets.isEmpty(); ++attempt) {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("200"), QStringLiteral("alt+s")});
        sheets = session.waitForWindow(QStringLiteral("^Sheets$"), 5000);
    }
    ASSERT_FALSE(sheets.isEmpty());
    xdotool({QStringLiteral("key"),
             QStringLiteral("--delay"),
             QStringLiteral("200"),
             QStringLiteral("ctrl+Down"),
             QStringLiteral("Return"),
             QStringLiteral("Escape")});
    ASSERT_FALSE(session.waitForWindow(QStringLiteral("Caution")).isEmpty());
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});

    const auto dataOf
        = [&](int sheet) { return readClipText(readFile(data + QStringLiteral("Group%1/Group.0").arg(sheet))); };
    EXPECT_TRUE(waitUntil([&] { return dataOf(1) == QStringLiteral("clip of A"); }));
    EXPECT_EQ(dataOf(0), QStringLiteral("clip of B"));
    const SheetNames names = SheetNames::decode(readFile(data + SheetNames::FileName));
    EXPECT_EQ(names.name(0), QStringLiteral("Sheet 2"));
    EXPECT_EQ(names.name(1), QStringLiteral("Sheet 1"));
    for (const QString& left : {QStringLiteral("Tempfrom"), QStringLiteral("TempTo"), QStringLiteral("TempFolder")}) {
        EXPECT_FALSE(QFileInfo::exists(data + left)) << left.toStdString();
    }
    // The view still shows A's clips under their name.
    EXPECT_FALSE(session.waitForWindow(QStringLiteral("^View 1  -   Sheet 1 ")).isEmpty());
}
