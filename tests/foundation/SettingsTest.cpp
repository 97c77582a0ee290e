/*
 * Tests Settings reading and writing the options file, Views.dat and Views2.dat, together with the
 * sheet-name file, against golden copies in the test data's settings folder. Most tests take a
 * golden file, overwrite one field at its byte offset using withBytes and the helpers le16, le32
 * and f32, and write the result into the fixture's temporary folder. They then load it again and
 * check that the loader repairs just that field. Other tests cover default creation, encode and
 * decode round trips, files of the wrong version or length, window placement on the fake screen,
 * and arbitrary bytes.
 */
#include "foundation/Settings.h"

#include "TestSupport.h"
#include "foundation/DataFiles.h"
#include "foundation/ScreenGeometry.h"
#include "foundation/ScreenGeometry.h"
#include "foundation/SheetNames.h"
#include "platform/fake/FakeWindows.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace corvane;
using namespace corvane::test;

namespace {

class SettingsFiles : public ::testing::Test
{
protected:
    // The fake screen converted to twips. The expectations below treat it as 28800 twips wide and
    // 16200 high.
    ScreenArea screen() const { return screenAreaInTwips(FakeWindows().screenMetrics()); }
    QString path(const QString& name) const { return folder.file(name); }

    TempFolder folder;
    ThrowingFatal fatal;
    RecordingMessages messages;
    DataFiles files {fatal, messages};
    // Settings reads and writes in the fixture's own temporary folder, so each test starts from
    // that folder rather than from files left by another test.
    Settings settings {files, folder.path()};
};

QByteArray withBytes(QByteArray record, int offset, const QByteArray& bytes)
{
    // record is a copy, so the golden bytes stay untouched for the next case. Replacing
    // bytes.size() bytes with the same number keeps the record's length.
    record.replace(offset, bytes.size(), bytes);
    return record;
}

QByteArray le16(std::int16_t value)
{
    // The value's two bytes as they lie in memory, that is, in the host's byte order. le32 and f32
    // do the same with four bytes.
    return QByteArray(reinterpret_cast<const char*>(&value), 2);
}

QByteArray le32(std::int32_t value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), 4);
}

QByteArray f32(float value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), 4);
}

} // namespace

TEST_F(SettingsFiles, NewDataFolderGetsTheGoldenDefaults)
{
    // Loading from a folder without settings files must create each one. The loop below then
    // compares them byte for byte with the golden copies.
    settings.loadOptions();
    settings.loadView(0, screen());
    SheetNames::load(files, folder.path());

    for (const QString& name : {QStringLiteral("ClipHollin.def"),
                                QStringLiteral("Views.dat"),
                                QStringLiteral("Views2.dat"),
                                QStringLiteral("Groups.dat")}) {
        EXPECT_EQ(readFile(path(name)), testData(QStringLiteral("settings/") + name)) << name.toStdString();
    }
}

TEST_F(SettingsFiles, WritersReproduceTheGoldenFiles)
{
    EXPECT_EQ(OptionsRecord::decode(testData(QStringLiteral("settings/ClipHollin.def"))).encode(),
              testData(QStringLiteral("settings/ClipHollin.def")));
    const QByteArray views = testData(QStringLiteral("settings/Views.dat"));
    // Views.dat is Count records of Size bytes each, and every record must survive decode and then
    // encode unchanged.
    for (int view = 0; view < ViewRecord::Count; ++view) {
        const QByteArray record = views.mid(view * ViewRecord::Size, ViewRecord::Size);
        EXPECT_EQ(ViewRecord::decode(record).encode(), record) << view;
    }
    EXPECT_EQ(SheetNames::decode(testData(QStringLiteral("settings/Groups.dat"))).encode(),
              testData(QStringLiteral("settings/Groups.dat")));
}

TEST_F(SettingsFiles, OptionLoadRulesRepairEachFieldAlone)
{
    struct Case
    {
        const char* what;
        int offset;
        QByteArray bytes;
        std::function<bool(const OptionsRecord&)> holds;
    };
    // Each case overwrites one field at its offset in the golden options file, so repairing that
    // field must not disturb any other. Pairs of cases mark limits. For example, line width 35 is
    // kept while 4 and 37 fall back to 3, and bulk paste delay 200 is kept while 150 goes to 500.
    const std::vector<Case> cases {
        {"LineWidth 4 becomes 3", 198, le16(4), [](auto& o) { return o.lineWidth == 3; }},
        {"LineWidth 35 stays", 198, le16(35), [](auto& o) { return o.lineWidth == 35; }},
        {"LineWidth 37 becomes 3", 198, le16(37), [](auto& o) { return o.lineWidth == 3; }},
        {"BulkPasteDelay 150 becomes 500", 340, le16(150), [](auto& o) { return o.bulkPasteDelay == 500; }},
        {"BulkPasteDelay 200 stays", 340, le16(200), [](auto& o) { return o.bulkPasteDelay == 200; }},
        {"HotKeyCode 100 becomes 0", 23, le16(100), [](auto& o) { return o.hotKeyCode == 0; }},
        {"HotKeyCode 191 stays", 23, le16(191), [](auto& o) { return o.hotKeyCode == 191; }},
        {"HotKeyCode 220 stays", 23, le16(220), [](auto& o) { return o.hotKeyCode == 220; }},
        {"HotKeyCode 13 becomes 0", 23, le16(13), [](auto& o) { return o.hotKeyCode == 0; }},
        {"CurrentSheet 99 stays", 6, QByteArray(1, char(99)), [](auto& o) { return o.currentSheet == 99; }},
        {"CurrentSheet 20 becomes 0", 6, QByteArray(1, char(20)), [](auto& o) { return o.currentSheet == 0; }},
        {"CurrentView 8 becomes 0", 204, QByteArray(1, char(8)), [](auto& o) { return o.currentView == 0; }},
        {"CurrentView 7 stays", 204, QByteArray(1, char(7)), [](auto& o) { return o.currentView == 7; }},
        {"StartMinimized 5 becomes 1", 19, le16(5), [](auto& o) { return o.startMinimized == 1; }},
        {"CaptureSound 3 becomes -1", 178, le16(3), [](auto& o) { return o.captureSound == -1; }},
        {"CloseToTray 1 becomes 0", 518, le16(1), [](auto& o) { return o.closeToTray == 0; }},
        {"ReduceWidth NaN becomes 5",
         182,
         f32(std::numeric_limits<float>::quiet_NaN()),
         [](auto& o) { return o.reduceWidth == 5.0f; }},
        {"ReduceWidth 0.5 inch becomes 5", 182, f32(0.5f), [](auto& o) { return o.reduceWidth == 5.0f; }},
        {"ReduceWidth 1.5 inch stays", 182, f32(1.5f), [](auto& o) { return o.reduceWidth == 1.5f; }},
        {"PicTextColor with a high byte becomes black",
         160,
         le32(0x01000000),
         [](auto& o) { return o.picTextColor == 0; }},
        {"PicTextColor system colour 5 stays",
         160,
         le32(std::int32_t(0x80000005)),
         [](auto& o) { return o.picTextColor == std::int32_t(0x80000005); }},
        {"PicTextColor system colour 25 becomes black",
         160,
         le32(std::int32_t(0x80000019)),
         [](auto& o) { return o.picTextColor == 0; }},
        {"EditorWindowState 2 becomes 0", 481, le16(2), [](auto& o) { return o.editorWindowState == 0; }},
        {"EditorHeight -5 becomes 0", 483, le32(-5), [](auto& o) { return o.editorHeight == 0; }},
        {"EditorTop -5 stays", 491, le32(-5), [](auto& o) { return o.editorTop == -5; }},
        {"EncryptOption 9 becomes 5", 527, QByteArray(1, char(9)), [](auto& o) { return o.encryptOption == 5; }},
        {"PlannerStart 3 becomes 2", 516, le16(3), [](auto& o) { return o.plannerStart == 2; }},
        {"FirstRunDone 3 becomes 0", 27, le16(3), [](auto& o) { return o.firstRunDone == 0; }},
    };
    const QByteArray golden = testData(QStringLiteral("settings/ClipHollin.def"));
    for (const auto& c : cases) {
        // The file is rewritten before every load, so each case starts from the golden bytes plus
        // its own patch rather than from what the previous case left.
        writeFile(path(Settings::OptionsFile), withBytes(golden, c.offset, c.bytes));
        const OptionsRecord options = settings.loadOptions();
        EXPECT_TRUE(c.holds(options)) << c.what;
    }
}

TEST_F(SettingsFiles, ReduceWidthMinimumDependsOnUnits)
{
    const QByteArray golden = testData(QStringLiteral("settings/ClipHollin.def"));
    // Offset 180 is set to 1 and the width at 182 to 1.5. With that unit, 1.5 is below the minimum
    // and becomes 5, while 2.5 is kept; with the golden unit, 1.5 is kept, as a case above shows.
    writeFile(path(Settings::OptionsFile), withBytes(withBytes(golden, 180, le16(1)), 182, f32(1.5f)));
    EXPECT_EQ(settings.loadOptions().reduceWidth, 5.0f);
    writeFile(path(Settings::OptionsFile), withBytes(withBytes(golden, 180, le16(1)), 182, f32(2.5f)));
    EXPECT_EQ(settings.loadOptions().reduceWidth, 2.5f);
}

TEST_F(SettingsFiles, WrongVersionOrLengthRecreatesOptionsKeepingTheEditorPosition)
{
    // Version text 2.09 at offset 0 marks the file as old. Editor top 1234 and bulk paste delay
    // 700 are planted so the test can see which fields the rebuild keeps.
    QByteArray old = withBytes(testData(QStringLiteral("settings/ClipHollin.def")), 0, "2.09");
    old = withBytes(old, 491, le32(1234));
    old = withBytes(old, 340, le16(700));
    writeFile(path(Settings::OptionsFile), old);

    const OptionsRecord options = settings.loadOptions();
    // The rebuilt record carries version 2.10 and the default bulk paste delay of 500, but keeps
    // the editor top of 1234 from the old file.
    EXPECT_EQ(options.version, QStringLiteral("2.10"));
    EXPECT_EQ(options.bulkPasteDelay, 500);
    EXPECT_EQ(options.editorTop, 1234);
    // An upgrade from a file with content skips the welcome.
    EXPECT_EQ(options.firstRunDone, 1);
    EXPECT_EQ(readFile(path(Settings::OptionsFile)).size(), OptionsRecord::Size);

    // A file cut to 300 bytes is also rebuilt, at the full Size.
    writeFile(path(Settings::OptionsFile), testData(QStringLiteral("settings/ClipHollin.def")).left(300));
    EXPECT_EQ(settings.loadOptions().version, QStringLiteral("2.10"));
    EXPECT_EQ(readFile(path(Settings::OptionsFile)).size(), OptionsRecord::Size);
}

TEST_F(SettingsFiles, ViewLoadRules)
{
    struct Case
    {
        const char* what;
        int view;
        int offset;
        QByteArray bytes;
        std::function<bool(const LoadedView&)> holds;
    };
    // Each case names a 0-based view index (index 8 is view 9) and an offset inside that view's
    // record, found at view * ViewRecord::Size + offset. WinHeight 20000 exceeds the 16200-twip
    // screen, so it becomes 16200 - 1000 = 15200. Keyboard method 4 loads as 1 with cellNumbers
    // set. Index 8 always shows sheet 20, and index 9 shows sheet 21 once its layout is reset.
    const std::vector<Case> cases {
        {"WinWidth 1000 becomes 2200", 0, 12, le32(1000), [](auto& v) { return v.record.winWidth == 2200; }},
        {"WinHeight above the screen becomes screen - 1000",
         0,
         8,
         le32(20000),
         [](auto& v) { return v.record.winHeight == 16200 - 1000; }},
        {"KeyboardMethod 4 is 1 with cell numbers",
         0,
         39,
         le16(4),
         [](auto& v) { return v.record.keyboardMethod == 1 && v.cellNumbers; }},
        {"KeyboardMethod 5 becomes 0",
         0,
         39,
         le16(5),
         [](auto& v) { return v.record.keyboardMethod == 0 && !v.cellNumbers; }},
        {"MarkerCell 559 becomes 1", 0, 61, le16(559), [](auto& v) { return v.record.markerCell == 1; }},
        {"MarkerCell 558 stays", 0, 61, le16(558), [](auto& v) { return v.record.markerCell == 558; }},
        {"Sheet 98 stays", 0, 22, QByteArray(1, char(98)), [](auto& v) { return v.record.sheet == 98; }},
        {"Sheet 50 becomes 0", 0, 22, QByteArray(1, char(50)), [](auto& v) { return v.record.sheet == 0; }},
        {"ViewerOption 7 becomes 2", 0, 29, le16(7), [](auto& v) { return v.record.viewerOption == 2; }},
        {"BNet 5 becomes -1", 0, 43, le16(5), [](auto& v) { return v.record.bNet == -1; }},
        {"preview off screen returns to 60, 60",
         0,
         31,
         le32(900000),
         [](auto& v) { return v.record.viewerTop == 60 && v.record.viewerLeft == 60; }},
        {"view 9 always shows sheet 20", 8, 22, QByteArray(1, char(3)), [](auto& v) { return v.record.sheet == 20; }},
        {"view 10 resets its layout",
         9,
         53,
         le16(-1),
         [](auto& v) { return v.record.bUcLc == 0 && v.record.sheet == 21; }},
        {"view 9 keeps its HScrollPos", 8, 18, le16(7), [](auto& v) { return v.record.hScrollPos == 7; }},
        {"view 9 never shows cell numbers", 8, 39, le16(4), [](auto& v) { return !v.cellNumbers; }},
    };
    const QByteArray golden = testData(QStringLiteral("settings/Views.dat"));
    for (const auto& c : cases) {
        writeFile(path(Settings::ViewsFile), withBytes(golden, c.view * ViewRecord::Size + c.offset, c.bytes));
        EXPECT_TRUE(c.holds(settings.loadView(c.view, screen()))) << c.what;
    }
}

TEST_F(SettingsFiles, WindowRuleRecentresOnlyWindowsOffTheScreens)
{
    const QByteArray golden = testData(QStringLiteral("settings/Views.dat"));
    // 11760 is the golden view's width. A left of 600 - 11760 = -11160 puts the window's right
    // edge 600 twips onto the screen, so it overlaps and is left alone.
    const int width = 11760;
    // Right edge 600 twips inside the screen's left edge: stays.
    writeFile(path(Settings::ViewsFile), withBytes(golden, 4, le32(600 - width)));
    LoadedView view = settings.loadView(0, screen());
    EXPECT_EQ(view.record.winLeft, 600 - width);
    EXPECT_FALSE(view.geometryReset);
    // Wholly on a monitor that was removed: centred again.
    writeFile(path(Settings::ViewsFile), withBytes(golden, 4, le32(40000)));
    // A left of 40000 is past the 28800-twip screen, so the window is centred. Left becomes (28800
    // - 11760) / 2 = 8520 and top becomes (16200 - 9210) / 2 = 3495, with 9210 as the golden
    // height.
    view = settings.loadView(0, screen());
    EXPECT_TRUE(view.geometryReset);
    EXPECT_EQ(view.record.winLeft, (28800 - 11760) / 2);
    EXPECT_EQ(view.record.winTop, (16200 - 9210) / 2);
}

// A place whose numbers add up past the range of int (a damaged or hostile Views.dat) is off every screen:
// the window is centred again, and nothing overflows on the way.
TEST_F(SettingsFiles, APlaceOutOfAnyRangeIsCentredAgain)
{
    const QByteArray golden = testData(QStringLiteral("settings/Views.dat"));
    const std::int32_t most = std::numeric_limits<std::int32_t>::max();
    const std::int32_t least = std::numeric_limits<std::int32_t>::min();
    struct Case
    {
        std::int32_t top, left, height, width;
    };
    for (const Case& c : {Case {most, most, most, most},
                          Case {least, least, most, most},
                          Case {0, most, 9210, most},
                          Case {least, 0, least, 11760},
                          Case {2003134838, 1769342323, 1769342323, 2003134838}}) {
        // Offsets 0, 4, 8 and 12 of the first record hold top, left, height and width. Each case
        // mixes int32 extremes so that left + width or top + height passes the range of int.
        QByteArray bytes = withBytes(golden, 0, le32(c.top));
        bytes = withBytes(bytes, 4, le32(c.left));
        bytes = withBytes(bytes, 8, le32(c.height));
        bytes = withBytes(bytes, 12, le32(c.width));
        writeFile(path(Settings::ViewsFile), bytes);
        const LoadedView view = settings.loadView(0, screen());
        EXPECT_TRUE(view.geometryReset) << c.left << " " << c.width;
        const ViewRecord& r = view.record;
        EXPECT_TRUE(overlapsVirtualScreen(screen(), r.winLeft, r.winTop, r.winWidth, r.winHeight));
        // The sum is done in 64 bits so that the check itself cannot overflow.
        EXPECT_LE(std::int64_t {r.winLeft} + r.winWidth, 28800);
    }
}

TEST_F(SettingsFiles, KeyboardMethodFourIsWrittenBackAsFour)
{
    settings.loadView(0, screen());
    writeFile(path(Settings::ViewsFile),
              withBytes(testData(QStringLiteral("settings/Views.dat")), 2 * ViewRecord::Size + 39, le16(4)));
    const LoadedView view = settings.loadView(2, screen());
    // The record at index 2 held keyboard method 4, which loads as method 1 with cellNumbers set.
    // saveView must combine the two back into 4 at the same offset.
    settings.saveView(2, view.record, view.cellNumbers);
    EXPECT_EQ(readFile(path(Settings::ViewsFile)).mid(2 * ViewRecord::Size + 39, 2), le16(4));
}

TEST_F(SettingsFiles, WrongLengthViewFilesAreRebuilt)
{
    // 536 bytes of 0x7f and 300 bytes of 0x01 are wrong lengths. The load throws the contents away
    // and rewrites both files as the golden defaults.
    writeFile(path(Settings::ViewsFile), QByteArray(536, '\x7f'));
    writeFile(path(Settings::Views2File), QByteArray(300, '\1'));
    settings.loadView(0, screen());
    EXPECT_EQ(readFile(path(Settings::ViewsFile)), testData(QStringLiteral("settings/Views.dat")));
    EXPECT_EQ(readFile(path(Settings::Views2File)), testData(QStringLiteral("settings/Views2.dat")));
}

TEST_F(SettingsFiles, OneFieldGoesIntoViewsOneToEightOnly)
{
    LoadedView current = settings.loadView(2, screen());
    current.record.bDos = -1;
    current.record.winTop = 999;
    ViewField field;
    ASSERT_TRUE(viewFieldFromKey(QStringLiteral("bdos"), field));
    // Only the bDos field is written, and only into the first eight records, views 1 to 8. winTop
    // 999, changed in the same record, must reach no view, and views 9 and 10 keep bDos 0.
    settings.writeFieldToOrdinaryViews(field, current.record, false);
    const QByteArray bytes = readFile(path(Settings::ViewsFile));
    for (int view = 0; view < ViewRecord::Count; ++view) {
        const ViewRecord record = ViewRecord::decode(bytes.mid(view * ViewRecord::Size, ViewRecord::Size));
        EXPECT_EQ(record.bDos, view < 8 ? -1 : 0) << view;
        EXPECT_NE(record.winTop, 999) << view;
    }
}

TEST_F(SettingsFiles, AnyBytesLoadWithoutCrash)
{
    // The lengths run from empty to 5000 bytes. Each buffer is filled with a fixed pattern so that
    // a failure repeats, and the same bytes go into all three files.
    for (int length : {0, 1, 31, 66, 67, 309, 311, 531, 533, 669, 671, 5000}) {
        QByteArray junk(length, '\0');
        for (int i = 0; i < length; ++i) {
            junk[i] = static_cast<char>((i * 131 + length) & 0xFF);
        }
        for (const QString& name : {Settings::OptionsFile, Settings::ViewsFile, Settings::Views2File}) {
            writeFile(path(name), junk);
        }
        const OptionsRecord options = settings.loadOptions();
        // The repaired current view must be at most 7 before it is used as the index for loadView.
        // The loaded width must respect the 2200 minimum.
        EXPECT_LE(options.currentView, 7);
        const LoadedView view = settings.loadView(options.currentView, screen());
        EXPECT_GE(view.record.winWidth, 2200);
    }
}
