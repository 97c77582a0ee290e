/*
 * Tests for the general and view option models. Each fixture builds a real Settings over a
 * temporary folder and saves a default options record in SetUp. The tests then drive a model
 * through choose, shown and the width calls, and decode the files to see what was really written.
 * The general model reaches the outside only through hooks: they count saves, hot-key reinstalls
 * and close-button changes and hold the strip flag. The view model reaches it through
 * RecordingEffects, which logs window effects as strings and passes saves on to Settings.
 * Parameterised tables pair each control and value with the field it writes, and other tests cover
 * refusals, repair, keys and help text.
 */
#include "TestSupport.h"
#include "foundation/DataFiles.h"
#include "foundation/OptionsRecord.h"
#include "foundation/Settings.h"
#include "gui/options/GeneralOptionsModel.h"
#include "gui/options/OptionsHelp.h"
#include "gui/options/ViewOptionsModel.h"
#include "platform/fake/FakeShell.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace corvane;
using namespace corvane::test;

namespace {

using G = GeneralControl;
using V = ViewControl;

// The general options model over a real ClipHollin.def: every choice is read back from the file.
class GeneralModelFixture : public ::testing::Test
{
protected:
    // Writing the defaults first means the options file exists before any test reads it.
    // AChoiceTheControlDoesNotOfferWritesNothing compares against the bytes of this write.
    void SetUp() override { settings.saveOptions(options); }

    // Each call builds a new model over the fixture's shared record and counters. The hooks
    // capture this, so a model must not outlive its fixture. autostartOffered decides whether
    // StartWithSession is enabled, and the shell is later queried under the same name passed here.
    GeneralOptionsModel model(bool autostartOffered = false)
    {
        GeneralOptionsModel::Hooks hooks;
        // The save hook both counts and writes. A test can therefore check that one choice caused
        // exactly one save and that the file now holds it.
        hooks.saveOptions = [this] {
            ++saves;
            settings.saveOptions(options);
        };
        hooks.reinstallHotKey = [this] { ++hotKeyInstalls; };
        hooks.closeButtonChanged = [this] { ++closeButtonChanges; };
        // The strip flag lives in the fixture, not in the record, so the model reads and sets it
        // only through these two hooks.
        hooks.autoStrip = [this] { return autoStrip; };
        hooks.setAutoStrip = [this](bool on) { autoStrip = on; };
        return GeneralOptionsModel(options,
                                   hooks,
                                   {shell, autostartOffered, QStringLiteral("Corvane"), QStringLiteral("/opt/corvane")},
                                   messages);
    }

    // Decodes the file rather than reading the in-memory record, so a test sees only what a save
    // actually wrote.
    OptionsRecord onDisk() const { return OptionsRecord::decode(readFile(folder.file(Settings::OptionsFile))); }

    TempFolder folder;
    ThrowingFatal fatal;
    RecordingMessages messages;
    // Members are built in declaration order. files needs fatal and messages, and settings needs
    // files and folder, so moving these lines would hand out references to unbuilt objects.
    DataFiles files {fatal, messages};
    Settings settings {files, folder.path()};
    OptionsRecord options = OptionsRecord::defaults();
    FakeShell shell;
    bool autoStrip = false;
    // Every test gets a new fixture, so these counters start at zero for each test.
    int saves = 0;
    int hotKeyInstalls = 0;
    int closeButtonChanges = 0;
};

// One row of the general table. value goes to choose, field reads one member of the decoded
// record, and stored is what that member must hold. stored can differ from value: CloseToTray 1 is
// stored as -1, and HotKey index 1 is stored as 191.
struct GeneralCase
{
    const char* name;
    GeneralControl control;
    int value;
    std::function<int(const OptionsRecord&)> field;
    int stored;
};

// Lets gtest name a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const GeneralCase& c, std::ostream* out)
{
    *out << c.name;
}

class GeneralChoiceTest : public GeneralModelFixture, public ::testing::WithParamInterface<GeneralCase>
{ };

// Each row checks four things: the choice is accepted, it causes exactly one save, the file holds
// the stored form, and shown maps that form back to the chosen value.
TEST_P(GeneralChoiceTest, TheChoiceIsWrittenAtOnceAsTheFieldStoresIt)
{
    const GeneralCase& c = GetParam();
    GeneralOptionsModel general = model();
    EXPECT_TRUE(general.choose(c.control, c.value));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(c.field(onDisk()), c.stored);
    // For HotKeyZ, index 28 is chosen, the file holds 90, and shown gives back 28.
    EXPECT_EQ(general.shown(c.control), c.value);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, GeneralChoiceTest, ::testing::Values(
    GeneralCase{"RemindNo", G::Remind, 1, [](const OptionsRecord& o) { return o.noFullReminder; }, 1},
    GeneralCase{"RemindYes", G::Remind, 0, [](const OptionsRecord& o) { return o.noFullReminder; }, 0},
    GeneralCase{"StartMinimizedYes", G::StartMinimized, 1, [](const OptionsRecord& o) { return o.startMinimized; }, 1},
    GeneralCase{"TaskbarNo", G::ShowInTaskbar, 0, [](const OptionsRecord& o) { return o.showInTaskbar; }, 0},
    GeneralCase{"CloseToTrayYes", G::CloseToTray, 1, [](const OptionsRecord& o) { return o.closeToTray; }, -1},
    GeneralCase{"PasteIndirect", G::PasteMode, 1, [](const OptionsRecord& o) { return o.pasteMode; }, 1},
    GeneralCase{"PasteSecondary", G::PasteMethod, 1, [](const OptionsRecord& o) { return o.pasteMethod; }, 1},
    GeneralCase{"PasteFileClipsYes", G::PasteFileClips, 1, [](const OptionsRecord& o) { return o.pasteFileClips; }, -1},
    GeneralCase{"GraphicBitmap", G::GraphicFormat, 1, [](const OptionsRecord& o) { return o.largeGraphicFormat; }, 1},
    GeneralCase{"BulkDelay", G::BulkPasteDelay, 730, [](const OptionsRecord& o) { return o.bulkPasteDelay; }, 730},
    GeneralCase{"BulkDelayLowest", G::BulkPasteDelay, 200, [](const OptionsRecord& o) { return o.bulkPasteDelay; }, 200},
    GeneralCase{"EdgeTop", G::EdgeTop, 1, [](const OptionsRecord& o) { return o.edgeTop; }, 1},
    GeneralCase{"EdgeBottom", G::EdgeBottom, 1, [](const OptionsRecord& o) { return o.edgeBottom; }, 1},
    GeneralCase{"EdgeLeft", G::EdgeLeft, 1, [](const OptionsRecord& o) { return o.edgeLeft; }, 1},
    GeneralCase{"EdgeRight", G::EdgeRight, 1, [](const OptionsRecord& o) { return o.edgeRight; }, 1},
    GeneralCase{"EdgeAfterASecond", G::EdgeDelay, 1, [](const OptionsRecord& o) { return o.edgeDelay; }, 1},
    GeneralCase{"HotKeyF5", G::HotKey, GeneralOptionsModel::hotKeyIndex(5), [](const OptionsRecord& o) { return o.hotKeyCode; }, 5},
    GeneralCase{"HotKeySlash", G::HotKey, 1, [](const OptionsRecord& o) { return o.hotKeyCode; }, 191},
    GeneralCase{"HotKeyBackslash", G::HotKey, 2, [](const OptionsRecord& o) { return o.hotKeyCode; }, 220},
    GeneralCase{"HotKeyZ", G::HotKey, 28, [](const OptionsRecord& o) { return o.hotKeyCode; }, 90},
    GeneralCase{"WithCtrlAlt", G::HotKeyModifier, 3, [](const OptionsRecord& o) { return o.hotKeyModifier; }, 3},
    GeneralCase{"SkipAreYouSure", G::NoDeleteConfirm, 1, [](const OptionsRecord& o) { return o.noDeleteConfirm; }, -1},
    GeneralCase{"NoSound", G::CaptureSound, 0, [](const OptionsRecord& o) { return o.captureSound; }, 0},
    GeneralCase{"ImageOption3", G::PicturePaste, 2, [](const OptionsRecord& o) { return o.picturePasteOption; }, 2},
    GeneralCase{"Centimetres", G::ReduceUnits, 1, [](const OptionsRecord& o) { return o.reduceUnits; }, 1},
    GeneralCase{"GraphicFromFiles", G::GraphicFromFiles, 1, [](const OptionsRecord& o) { return o.graphicFromFiles; }, 1}),
    [](const auto& param) { return std::string(param.param.name); });
// clang-format on

TEST_F(GeneralModelFixture, AChoiceTheControlDoesNotOfferWritesNothing)
{
    // Building the model writes nothing, so the snapshot taken next still holds the bytes written
    // by SetUp.
    GeneralOptionsModel general = model();
    const QByteArray before = readFile(folder.file(Settings::OptionsFile));
    // Each pair lies outside what its control accepts. 199 is one below the accepted 200, and 1001
    // is above the accepted 730. The hot-key value is one past the last item. ReduceWidth is
    // changed through typing, not choose. StartWithSession is refused because model() was built
    // without autostart.
    const std::vector<std::pair<GeneralControl, int>> refused {
        {G::BulkPasteDelay, 199},
        {G::BulkPasteDelay, 1001},
        {G::HotKey, static_cast<int>(GeneralOptionsModel::hotKeyItems().size())},
        {G::HotKeyModifier, 4},
        {G::PicturePaste, 5},
        {G::Remind, -1},
        {G::PasteMode, 2},
        {G::ReduceWidth, 1},
        {G::StartWithSession, 1}, // not offered in this edition
    };
    for (const auto& [control, value] : refused) {
        EXPECT_FALSE(general.choose(control, value)) << static_cast<int>(control) << " " << value;
    }
    // A refusal must leave everything alone: no save hook, identical file bytes, and no autostart
    // entry in the shell.
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(readFile(folder.file(Settings::OptionsFile)), before);
    EXPECT_FALSE(shell.isAutostart(QStringLiteral("Corvane")));
}

// Out-of-range values in the record are shown as fallbacks. Traced: noFullReminder 7 shows 1,
// showInTaskbar 3 shows 1, closeToTray 5 shows 0, a delay of 150 shows 500, picture option 9 shows
// 4, and a NaN width reads "5.00".
TEST_F(GeneralModelFixture, ADamagedRecordIsShownRepaired)
{
    options.noFullReminder = 7;
    options.startMinimized = 9;
    options.showInTaskbar = 3;
    options.closeToTray = 5;
    options.pasteMode = 4;
    options.bulkPasteDelay = 150;
    options.hotKeyCode = 100;
    options.hotKeyModifier = 9;
    options.captureSound = 2;
    // The table stores yes for this control as -1, so 1 is not a valid yes here and is shown as 0.
    options.noDeleteConfirm = 1;
    options.picturePasteOption = 9;
    options.edgeTop = -1;
    options.reduceWidth = std::numeric_limits<float>::quiet_NaN();
    GeneralOptionsModel general = model();
    EXPECT_EQ(general.shown(G::Remind), 1);
    EXPECT_EQ(general.shown(G::StartMinimized), 1);
    EXPECT_EQ(general.shown(G::ShowInTaskbar), 1);
    EXPECT_EQ(general.shown(G::CloseToTray), 0);
    EXPECT_EQ(general.shown(G::PasteMode), 0);
    EXPECT_EQ(general.shown(G::BulkPasteDelay), 500);
    EXPECT_EQ(general.shown(G::HotKey), 0);
    EXPECT_EQ(general.shown(G::HotKeyModifier), 0);
    EXPECT_EQ(general.shown(G::CaptureSound), 1);
    EXPECT_EQ(general.shown(G::NoDeleteConfirm), 0);
    EXPECT_EQ(general.shown(G::PicturePaste), 4);
    EXPECT_EQ(general.shown(G::EdgeTop), 0);
    EXPECT_EQ(general.reduceText(), QStringLiteral("5.00"));
    // The model reads the record at each call, so changing the fixture's record after construction
    // changes the text. Half an inch is shown as the inch minimum of 1.00.
    options.reduceWidth = 0.5f;
    EXPECT_EQ(general.reduceText(), QStringLiteral("1.00"));
}

// The hot key and its modifier each call the reinstall hook, giving a count of 2. Close-to-tray
// calls only the close-button hook.
TEST_F(GeneralModelFixture, TheHotKeyAndTheCloseButtonTakeEffectAtOnce)
{
    GeneralOptionsModel general = model();
    general.choose(G::HotKey, GeneralOptionsModel::hotKeyIndex(5));
    general.choose(G::HotKeyModifier, 1);
    EXPECT_EQ(hotKeyInstalls, 2);
    EXPECT_EQ(onDisk().hotKeyCode, 5);
    EXPECT_EQ(onDisk().hotKeyModifier, 1);
    general.choose(G::CloseToTray, 1);
    EXPECT_EQ(closeButtonChanges, 1);
    // The strip-all flag is not part of the options record.
    general.choose(G::AutoStrip, 1);
    // The strip choice goes out through setAutoStrip, and shown reads it back through the
    // autoStrip hook.
    EXPECT_TRUE(autoStrip);
    EXPECT_EQ(general.shown(G::AutoStrip), 1);
}

// isWarning marks choices away from the usual ones. StartWithSession warns while it is offered but
// off. PasteMode warns at 1, NoDeleteConfirm at 1 and AutoStrip when on. The default delay never
// warns.
TEST_F(GeneralModelFixture, UnusualSettingsShowTheWarningColour)
{
    GeneralOptionsModel general = model(true);
    EXPECT_TRUE(general.isWarning(G::StartWithSession));
    EXPECT_FALSE(general.isWarning(G::PasteMode));
    general.choose(G::PasteMode, 1);
    EXPECT_TRUE(general.isWarning(G::PasteMode));
    general.choose(G::NoDeleteConfirm, 1);
    EXPECT_TRUE(general.isWarning(G::NoDeleteConfirm));
    general.choose(G::AutoStrip, 1);
    EXPECT_TRUE(general.isWarning(G::AutoStrip));
    general.choose(G::StartWithSession, 1);
    EXPECT_FALSE(general.isWarning(G::StartWithSession));
    EXPECT_FALSE(general.isWarning(G::BulkPasteDelay));
}

// One width case. typed goes to typeReduceWidth, and replacement is the text that call returns to
// put back in the box. storedAfterClose is the width on disk after correctOnClose.
struct WidthCase
{
    const char* name;
    int units;
    QString typed;
    float stored; // after typing
    std::optional<QString> replacement;
    std::optional<QString> closeText; // the close is refused with this text
    float storedAfterClose;
};

// Traced: typing 0.5 inches or nothing leaves the loaded 5.0 on disk, and closing then raises it
// to the inch minimum of 1.00. In centimetres, 1.5 is below the minimum and closing raises it to
// 2.00, while 1.5 inches is stored as typed. Unreadable text such as "1.2.3" or "." stores 6.0 and
// returns "6.00" at once, so the close is allowed.
TEST_F(GeneralModelFixture, TheReductionWidthNeverStoresLessThanItsMinimum)
{
    const std::vector<WidthCase> cases {
        {"Wider", 0, QStringLiteral("7.5"), 7.5f, std::nullopt, std::nullopt, 7.5f},
        {"Unreadable", 0, QStringLiteral("1.2.3"), 6.0f, QStringLiteral("6.00"), std::nullopt, 6.0f},
        {"HalfAnInch", 0, QStringLiteral("0.5"), 5.0f, std::nullopt, QStringLiteral("1.00"), 1.0f},
        {"OneAndAHalfCentimetres", 1, QStringLiteral("1.5"), 5.0f, std::nullopt, QStringLiteral("2.00"), 2.0f},
        {"OneAndAHalfInches", 0, QStringLiteral("1.5"), 1.5f, std::nullopt, std::nullopt, 1.5f},
        {"Empty", 0, QString(), 5.0f, std::nullopt, QStringLiteral("1.00"), 1.0f},
        {"JustAPoint", 0, QStringLiteral("."), 6.0f, QStringLiteral("6.00"), std::nullopt, 6.0f},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting and saving on every pass gives each case the defaults on disk with its own
        // units before a new model is built.
        options = OptionsRecord::defaults();
        options.reduceUnits = static_cast<std::int16_t>(c.units);
        settings.saveOptions(options);
        GeneralOptionsModel general = model();
        EXPECT_EQ(general.typeReduceWidth(c.typed), c.replacement);
        EXPECT_FLOAT_EQ(onDisk().reduceWidth, c.stored);
        EXPECT_EQ(general.correctOnClose(), c.closeText);
        EXPECT_FLOAT_EQ(onDisk().reduceWidth, c.storedAfterClose);
        // Once corrected the dialog may close.
        EXPECT_EQ(general.correctOnClose(), std::nullopt);
    }
}

TEST_F(GeneralModelFixture, CentimetresRaiseAWidthBelowTheirMinimum)
{
    // The width is set only in memory. The unit change must raise it to the centimetre minimum of
    // 2.0 and save it.
    options.reduceWidth = 1.5f;
    GeneralOptionsModel general = model();
    general.choose(G::ReduceUnits, 1);
    EXPECT_FLOAT_EQ(onDisk().reduceWidth, 2.0f);
    EXPECT_EQ(general.reduceText(), QStringLiteral("2.00"));
}

TEST_F(GeneralModelFixture, StartingWithTheSessionShowsTheEntryAsTheDesktopHasIt)
{
    // Without autostart offered the entry is disabled. With it, shown reflects the shell's entry,
    // and choosing adds or removes that entry.
    GeneralOptionsModel portable = model(false);
    EXPECT_FALSE(portable.isEnabled(G::StartWithSession));

    GeneralOptionsModel hardDisk = model(true);
    EXPECT_TRUE(hardDisk.isEnabled(G::StartWithSession));
    EXPECT_EQ(hardDisk.shown(G::StartWithSession), 0);
    EXPECT_TRUE(hardDisk.choose(G::StartWithSession, 1));
    EXPECT_TRUE(shell.isAutostart(QStringLiteral("Corvane")));
    EXPECT_EQ(hardDisk.shown(G::StartWithSession), 1);
    EXPECT_TRUE(hardDisk.choose(G::StartWithSession, 0));
    EXPECT_FALSE(shell.isAutostart(QStringLiteral("Corvane")));

    // A write that fails says so, and the choice shows what the desktop really has.
    shell.setSucceeds(false);
    // A failed shell write returns false and adds exactly one warning. shown then reads 0 from the
    // shell, not the 1 that was asked for.
    EXPECT_FALSE(hardDisk.choose(G::StartWithSession, 1));
    EXPECT_EQ(messages.warnings.size(), 1);
    EXPECT_EQ(hardDisk.shown(G::StartWithSession), 0);
    // The options record has nothing to do with it.
    EXPECT_EQ(saves, 0);
}

TEST(GeneralOptionsKeys, LettersMoveTheFocusToTheirControls)
{
    // Keys may share a control: D and H both lead to ReduceWidth, and T and Home both lead to
    // EdgeTop. A key with no entry, such as J, gives nullopt.
    const std::vector<std::pair<int, GeneralControl>> keys {
        {Qt::Key_A, G::HotKey},
        {Qt::Key_B, G::EdgeBottom},
        {Qt::Key_C, G::GraphicFromFiles},
        {Qt::Key_D, G::ReduceWidth},
        {Qt::Key_H, G::ReduceWidth},
        {Qt::Key_E, G::PasteMethod},
        {Qt::Key_F, G::Remind},
        {Qt::Key_G, G::PicturePaste},
        {Qt::Key_I, G::PasteFileClips},
        {Qt::Key_K, G::ShowInTaskbar},
        {Qt::Key_L, G::EdgeLeft},
        {Qt::Key_M, G::StartMinimized},
        {Qt::Key_O, G::CaptureSound},
        {Qt::Key_P, G::PasteMode},
        {Qt::Key_R, G::EdgeRight},
        {Qt::Key_S, G::NoDeleteConfirm},
        {Qt::Key_T, G::EdgeTop},
        {Qt::Key_Home, G::EdgeTop},
        {Qt::Key_U, G::BulkPasteDelay},
        {Qt::Key_W, G::StartWithSession},
        {Qt::Key_X, G::AutoStrip},
        {Qt::Key_Z, G::CloseToTray},
        {Qt::Key_Period, G::GraphicFormat},
        {Qt::Key_End, G::ReduceUnits},
    };
    for (const auto& [key, control] : keys) {
        EXPECT_EQ(GeneralOptionsModel::controlForKey(key), control) << key;
    }
    EXPECT_EQ(GeneralOptionsModel::controlForKey(Qt::Key_J), std::nullopt);
}

TEST(OptionsHelp, EveryControlHasItsHelp)
{
    // Walks every value from 0 up to CleanUpOptions, so this relies on the enum running without
    // gaps up to that last control. Each view control is tried with four option indices.
    for (int control = 0; control <= static_cast<int>(G::CleanUpOptions); ++control) {
        const QString key = GeneralOptionsModel::helpKey(static_cast<GeneralControl>(control));
        EXPECT_FALSE(generalOptionsHelp(key).isEmpty()) << key.toStdString();
    }
    for (int control = 0; control <= static_cast<int>(V::TxtOptions); ++control) {
        for (int option = 0; option < 4; ++option) {
            const QString key = ViewOptionsModel::helpKey(static_cast<ViewControl>(control), option);
            EXPECT_FALSE(viewOptionsHelp(key).isEmpty()) << key.toStdString();
        }
    }
    // value(1) returns an empty string when there is no second paragraph, so a short help entry
    // fails the comparison instead of reading out of range.
    EXPECT_EQ(generalOptionsHelp(QStringLiteral("closetotray")).paragraphs.value(1),
              QStringLiteral("To close the program, use Exit on either the view menu or the system tray right click "
                             "menu."));
    EXPECT_EQ(generalOptionsHelp(QStringLiteral("nodelconfirm")).title,
              QStringLiteral("Skip \"Are you sure\" dialog when permanently deleting clips"));
}

// The effects of the view model as the main window would see them, with the record written for real.
class RecordingEffects : public ViewEffects
{
public:
    // Keeps references to the fixture's records, so saves write whatever the model has changed in
    // place.
    RecordingEffects(Settings& settings, ViewRecord& view, bool& cellNumbers, OptionsRecord& options)
        : m_settings(settings)
        , m_view(view)
        , m_cellNumbers(cellNumbers)
        , m_options(options)
    { }

    // The bool is printed as 0 or 1, which is why the view table expects strings such as "vertical
    // 0".
    void setClipboardAreaVertical(bool vertical) override { calls << QStringLiteral("vertical %1").arg(vertical); }
    void reorderClipboardArea() override { calls << QStringLiteral("reorder"); }
    void placePreview() override { calls << QStringLiteral("preview"); }
    void applyKeyboardMethod(int method) override { calls << QStringLiteral("method %1").arg(method); }
    void showCellNumbers(bool shown) override { calls << QStringLiteral("numbers %1").arg(shown); }
    void specialButtonsChanged() override { calls << QStringLiteral("buttons"); }
    // Every save goes to the single ViewIndex slot, together with the cell-number flag.
    void saveView() override { m_settings.saveView(ViewIndex, m_view, m_cellNumbers); }
    void saveOptions() override { m_settings.saveOptions(m_options); }
    // Copies one field from the edited view into the ordinary views, using Settings to write them.
    void writeToOrdinaryViews(ViewField field) override
    {
        m_settings.writeFieldToOrdinaryViews(field, m_view, m_cellNumbers);
    }

    // All view tests edit the record at index 2, so onDisk(0) and the special views show whether
    // anything else was touched.
    static constexpr int ViewIndex = 2;
    QStringList calls;

private:
    Settings& m_settings;
    ViewRecord& m_view;
    bool& m_cellNumbers;
    OptionsRecord& m_options;
};

class ViewModelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One shared rectangle serves as the primary screen, the work area and the virtual screen,
        // so loading the view has a screen to fit against.
        screen.primary = screen.workArea = screen.virtualScreen = QRect(0, 0, 28800, 16200);
        settings.saveOptions(options);
        // The model starts from the view as loaded from the file, not from a record built in the
        // test.
        view = settings.loadView(RecordingEffects::ViewIndex, screen).record;
    }

    ViewRecord onDisk(int viewIndex) const
    {
        // The views file holds fixed-size records back to back. Record n starts at byte n times
        // Size, so index 2 begins at twice Size.
        return ViewRecord::decode(
            readFile(folder.file(Settings::ViewsFile)).mid(viewIndex * ViewRecord::Size, ViewRecord::Size));
    }

    TempFolder folder;
    ThrowingFatal fatal;
    RecordingMessages messages;
    DataFiles files {fatal, messages};
    Settings settings {files, folder.path()};
    ScreenArea screen;
    OptionsRecord options = OptionsRecord::defaults();
    ViewRecord view;
    bool cellNumbers = false;
    // effects and model are declared after view, cellNumbers and options because they bind
    // references to them, and model also needs effects.
    RecordingEffects effects {settings, view, cellNumbers, options};
    ViewOptionsModel model {view, cellNumbers, options, effects};
};

struct ViewCase
{
    const char* name;
    ViewControl control;
    int value;
    std::function<int(const ViewRecord&)> field;
    int stored;
    // The effect calls expected in order. An empty list means the choice only saves.
    QStringList calls;
};

void PrintTo(const ViewCase& c, std::ostream* out)
{
    *out << c.name;
}

class ViewChoiceTest : public ViewModelFixture, public ::testing::WithParamInterface<ViewCase>
{ };

// Every row checks that the choice is accepted, the exact effect calls, the field on disk for view
// 2, and that shown gives back the chosen value.
TEST_P(ViewChoiceTest, TheChoiceReachesTheWindowAndViewsDat)
{
    const ViewCase& c = GetParam();
    EXPECT_TRUE(model.choose(c.control, c.value));
    EXPECT_EQ(effects.calls, c.calls);
    EXPECT_EQ(c.field(onDisk(RecordingEffects::ViewIndex)), c.stored);
    EXPECT_EQ(model.shown(c.control), c.value);
    // No other view changes.
    EXPECT_EQ(onDisk(0).encode(), settings.loadView(0, screen).record.encode());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ViewChoiceTest, ::testing::Values(
    ViewCase{"Horizontal", V::ClipsVertical, 0, [](const ViewRecord& v) { return v.clipsVertical; }, 0, {"vertical 0"}},
    ViewCase{"OnTop", V::OnTop, 1, [](const ViewRecord& v) { return v.onTop; }, -1, {}},
    ViewCase{"AutoMinimize", V::AutoMinimize, 1, [](const ViewRecord& v) { return v.autoMinimize; }, -1, {}},
    ViewCase{"PreviewManual", V::Viewer, 3, [](const ViewRecord& v) { return v.viewerOption; }, 3, {"preview"}},
    ViewCase{"PreviewOff", V::Viewer, 0, [](const ViewRecord& v) { return v.viewerOption; }, 0, {"preview"}},
    ViewCase{"ArrowKeys", V::Keyboard, 1, [](const ViewRecord& v) { return v.keyboardMethod; }, 1, {"method 1"}},
    ViewCase{"LettersVertical", V::Keyboard, 2, [](const ViewRecord& v) { return v.keyboardMethod; }, 2, {"method 2"}},
    ViewCase{"LettersAcross", V::Keyboard, 3, [](const ViewRecord& v) { return v.keyboardMethod; }, 3, {"method 3"}},
    ViewCase{"FormFilling", V::BFF, 1, [](const ViewRecord& v) { return v.bff; }, -1, {"buttons"}},
    ViewCase{"NoNet", V::BNet, 0, [](const ViewRecord& v) { return v.bNet; }, 0, {"buttons"}},
    ViewCase{"NoEmail", V::BEmail, 0, [](const ViewRecord& v) { return v.bEmail; }, 0, {"buttons"}},
    ViewCase{"Dial", V::BDial, 1, [](const ViewRecord& v) { return v.bDial; }, -1, {"buttons"}},
    ViewCase{"NoRunOpen", V::BRunOpen, 0, [](const ViewRecord& v) { return v.bRunOpen; }, 0, {"buttons"}},
    ViewCase{"UpperLower", V::BUcLc, 1, [](const ViewRecord& v) { return v.bUcLc; }, -1, {"buttons"}},
    ViewCase{"Dos", V::BDos, 1, [](const ViewRecord& v) { return v.bDos; }, -1, {"buttons"}},
    ViewCase{"Txt", V::BTxt, 1, [](const ViewRecord& v) { return v.bTxt; }, -1, {"buttons"}}),
    [](const auto& param) { return std::string(param.param.name); });
// clang-format on

TEST_F(ViewModelFixture, TheLayoutInForceIsNotLaidOutAgain)
{
    // These are the values the loaded view already holds. Choosing them again returns false and
    // lays nothing out.
    EXPECT_FALSE(model.choose(V::ClipsVertical, 1));
    EXPECT_FALSE(model.choose(V::Keyboard, 0));
    EXPECT_TRUE(effects.calls.isEmpty());
}

TEST_F(ViewModelFixture, TheOrderFollowsTheNumberingOfTheClipboardArea)
{
    // The order is written in two places, the view field and historyLatestFirst in the options
    // file, and the first change asks the window to reorder.
    EXPECT_TRUE(model.choose(V::LatestFirst, 0));
    EXPECT_EQ(effects.calls, QStringList {QStringLiteral("reorder")});
    EXPECT_EQ(onDisk(RecordingEffects::ViewIndex).latestFirst, 0);
    EXPECT_EQ(OptionsRecord::decode(readFile(folder.file(Settings::OptionsFile))).historyLatestFirst, 0);
    // The files are numbered that way already: choosing the order again renumbers nothing.
    effects.calls.clear();
    EXPECT_TRUE(model.choose(V::LatestFirst, 0));
    EXPECT_TRUE(effects.calls.isEmpty());
}

TEST_F(ViewModelFixture, CellNumbersGoWithArrowKeysOnly)
{
    // Cell numbers are refused until the keyboard method is 1. Turning them on then stores
    // keyboard method 4, and any other method clears both the flag and the box.
    EXPECT_FALSE(model.isEnabled(V::CellNumbers));
    EXPECT_FALSE(model.choose(V::CellNumbers, 1));
    model.choose(V::Keyboard, 1);
    EXPECT_TRUE(model.isEnabled(V::CellNumbers));
    EXPECT_TRUE(model.choose(V::CellNumbers, 1));
    EXPECT_EQ(onDisk(RecordingEffects::ViewIndex).keyboardMethod, 4);
    // Another method hides the numbers and leaves the box unchecked and disabled.
    effects.calls.clear();
    EXPECT_TRUE(model.choose(V::Keyboard, 2));
    EXPECT_FALSE(cellNumbers);
    EXPECT_EQ(model.shown(V::CellNumbers), 0);
    EXPECT_FALSE(model.isEnabled(V::CellNumbers));
    EXPECT_EQ(onDisk(RecordingEffects::ViewIndex).keyboardMethod, 2);
}

TEST_F(ViewModelFixture, ACopyGoesToViewsOneToEightOnly)
{
    // The hot-key and macro views are snapshotted first, so the copies must leave them byte for
    // byte. Indices 0 to 7 must all take the copied OnTop and the method value 4. CellNumbers
    // cannot be copied on its own.
    const ViewRecord hotKeyView = onDisk(ViewRecord::HotKeyView);
    const ViewRecord macroView = onDisk(ViewRecord::MacroView);
    model.choose(V::OnTop, 1);
    EXPECT_TRUE(model.copyToOrdinaryViews(V::OnTop));
    model.choose(V::Keyboard, 1);
    model.choose(V::CellNumbers, 1);
    EXPECT_TRUE(model.copyToOrdinaryViews(V::Keyboard));
    for (int index = 0; index < 8; ++index) {
        EXPECT_EQ(onDisk(index).onTop, -1) << index;
        EXPECT_EQ(onDisk(index).keyboardMethod, 4) << index;
    }
    EXPECT_EQ(onDisk(ViewRecord::HotKeyView).encode(), hotKeyView.encode());
    EXPECT_EQ(onDisk(ViewRecord::MacroView).encode(), macroView.encode());
    EXPECT_FALSE(model.copyToOrdinaryViews(V::CellNumbers));
}

TEST_F(ViewModelFixture, ADamagedRecordIsShownRepaired)
{
    // The model reads the view at each call, so bad values set after construction show at once.
    // Traced: viewerOption 9 shows 2, keyboardMethod 7 shows 0, and keyboardMethod 4 shows arrow
    // keys plus cell numbers.
    view.clipsVertical = 3;
    view.latestFirst = 3;
    view.onTop = 3;
    view.viewerOption = 9;
    view.keyboardMethod = 7;
    view.bNet = 5;
    view.bDial = 5;
    EXPECT_EQ(model.shown(V::ClipsVertical), 1);
    EXPECT_EQ(model.shown(V::LatestFirst), 1);
    EXPECT_EQ(model.shown(V::OnTop), 0);
    EXPECT_EQ(model.shown(V::Viewer), 2);
    EXPECT_EQ(model.shown(V::Keyboard), 0);
    EXPECT_EQ(model.shown(V::BNet), 1);
    EXPECT_EQ(model.shown(V::BDial), 0);
    view.keyboardMethod = 4;
    EXPECT_EQ(model.shown(V::Keyboard), 1);
    EXPECT_EQ(model.shown(V::CellNumbers), 1);
    // 5 lies outside the viewer choices, and 4 is a stored form of the keyboard method, not
    // something the control offers.
    EXPECT_FALSE(model.choose(V::Viewer, 5));
    EXPECT_FALSE(model.choose(V::Keyboard, 4));
}

TEST(ViewOptionsKeys, CaptionFunctionKeysAndLetters)
{
    // Captions and function keys count views from 0, so index 0 is titled View 1 and F3 selects
    // index 2. No key past F8 selects a view.
    EXPECT_EQ(ViewOptionsModel::caption(0), QStringLiteral("View 1 Options"));
    EXPECT_EQ(ViewOptionsModel::caption(7), QStringLiteral("View 8 Options"));
    EXPECT_EQ(ViewOptionsModel::viewForKey(Qt::Key_F3), 2);
    EXPECT_EQ(ViewOptionsModel::viewForKey(Qt::Key_F8), 7);
    EXPECT_EQ(ViewOptionsModel::viewForKey(Qt::Key_F9), std::nullopt);
    const std::vector<std::pair<int, ViewControl>> keys {
        {Qt::Key_B, V::BNet},
        {Qt::Key_C, V::BUcLc},
        {Qt::Key_D, V::BDos},
        {Qt::Key_E, V::BEmail},
        {Qt::Key_F, V::BFF},
        {Qt::Key_H, V::CellNumbers},
        {Qt::Key_I, V::BDial},
        {Qt::Key_K, V::Keyboard},
        {Qt::Key_M, V::AutoMinimize},
        {Qt::Key_N, V::OnTop},
        {Qt::Key_O, V::LatestFirst},
        {Qt::Key_P, V::Viewer},
        {Qt::Key_R, V::BRunOpen},
        {Qt::Key_S, V::ClipsVertical},
        {Qt::Key_T, V::TxtOptions},
        {Qt::Key_U, V::BTxt},
    };
    for (const auto& [key, control] : keys) {
        EXPECT_EQ(ViewOptionsModel::controlForKey(key), control) << key;
    }
}

} // namespace
