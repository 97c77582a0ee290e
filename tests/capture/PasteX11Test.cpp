/*
 * Drives the clip paste path end to end on the real X11 clipboard, keyboard and windows, typing
 * into a separate Tk entry that must be in front. Clip files written to a temporary folder go
 * through ClipRestore, which puts them on the clipboard. PasteEngine and KeySender then send the
 * keystrokes that paste into the target window. ClipPaste ties these steps together and hands each
 * outcome text to a callback. Each paste lands at the entry's cursor, so later checks still see
 * the earlier text.
 */
#include "KeysTarget.h"
#include "QStringPrinter.h"
#include "TestSupport.h"
#include "WaitUntil.h"
#include "capture/ClipCapture.h"
#include "capture/ClipPaste.h"
#include "capture/ClipRestore.h"
#include "capture/ClipboardFormats.h"
#include "capture/ClipboardWatcher.h"
#include "capture/ExcludeList.h"
#include "capture/KeySender.h"
#include "foundation/AnsiText.h"
#include "foundation/AppContext.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipStore.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/DataFolderGate.h"
#include "foundation/PauseMs.h"
#include "picture/Dib.h"
#include "platform/fake/FakeShell.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11Keyboard.h"
#include "platform/x11/X11Windows.h"

#include <QDir>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// The paste path on the real X11 clipboard, keyboard and windows, into the Tk entry in front; the decrypt
// hook stands for the password prompt.
class PasteX11 : public ::testing::Test
{
protected:
    // Members are built in declaration order, so files, context and everything after them may only
    // take references to members declared above them, as fatal, messages, shell and clock are.
    PasteX11()
        : windows([](WindowId) { return false; })
        , files(fatal, messages)
        , context(Services {Platform {windows, shell}, files, fatal, messages, clock})
    {
        context.dataFolder = folder.path();
        context.options = OptionsRecord::defaults();
        context.view.autoMinimize = 0;
        // The Clips subfolder must exist before sheet 0 is loaded and clips are written, and the
        // formats are registered before any restore or paste looks them up.
        QDir().mkpath(folder.file(QStringLiteral("Clips")));
        store.loadSheet(0);
        formats.registerFormats();
    }

    void SetUp() override
    {
        // The test only makes sense on the xcb platform plugin; it then waits up to 5000 ms for
        // the Tk window to come to the front and records it as the window pastes go to.
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(target.isReady());
        ASSERT_TRUE(
            waitUntil([this] { return windows.windowTitle(windows.foregroundWindow()) == target.title(); }, 5000));
        context.targetWindow = windows.foregroundWindow();
    }

    // Writes text as a plain-text clip file with the given name in the temporary folder and
    // returns its path for paste or transform.
    QString clip(const QString& text, const QString& name)
    {
        const QString path = folder.file(name);
        writeFile(path, ClipDataFile::encodePlainText(text));
        return path;
    }

    TempFolder folder;
    X11Windows windows;
    X11Keyboard keyboard;
    X11Clipboard clipboard {ClipboardFormats::markerName(QStringLiteral("PO")),
                            ClipboardFormats::markerTarget(QStringLiteral("PO")),
                            {[](const QImage& image) { return imageToDib(image); },
                             [](const QByteArray& dib) { return dibToImage(dib); },
                             [](const QByteArray& narrow) { return decodeAnsi(narrow); }}};
    FakeShell shell;
    ThrowingFatal fatal;
    RecordingMessages messages;
    SystemClock clock;
    DataFiles files;
    AppContext context;
    ClipboardFormats formats {clipboard, QStringLiteral("PO")};
    ClipStore store {files, folder.path(), folder.path(), context.options};
    ExcludeList exclude;
    ClipCapture capture {clipboard, formats, store, context.options, exclude, QDir::homePath(), {}};
    DataFolderGate gate;
    ClipboardWatcher watcher {context, clipboard, capture, clock, gate, {}};
    // Empty until a test fills it in, so the decrypt hook below reports no password at first.
    std::optional<QString> deciphered;
    ClipRestore restore {clipboard,
                         formats,
                         files,
                         context.options,
                         folder.path(),
                         QDir::homePath(),
                         {{}, [this](const QString&) { return deciphered; }, {}, {}, {}}};
    KeySender sender {keyboard};
    // Its write hook puts each record list through formats.putMarked, so what the engine places on
    // the clipboard carries the program's marker.
    PasteEngine engine {context,
                        sender,
                        clipboard,
                        {{}, [this](const QList<ClipFormatData>& records) { return formats.putMarked(records); }, {}}};
    // Collects, in order, each outcome text that ClipPaste passes to its report callback.
    QStringList told;
    ClipPaste paste {context, restore, engine, watcher, gate, [this](const QString& text) { told.append(text); }};
    KeysTarget target {QStringLiteral("Paste target")};
};

} // namespace

TEST_F(PasteX11, ClipsReachTheEntryAndAFailedRestoreLeavesItAsItWas)
{
    PasteRequest direct;
    direct.directPaste = true;
    // A direct paste of "Grüße " checks that non-ASCII text survives the X11 clipboard and the
    // keystrokes.
    EXPECT_EQ(paste.paste(clip(QStringLiteral("Grüße "), QStringLiteral("Group.1")), direct), PasteOutcome::Pasted);
    EXPECT_EQ(target.waitForText(QStringLiteral("Grüße ")), QStringLiteral("Grüße "));

    // The transform upper-cases "loud" and pastes it after the cursor, so the entry reads "Grüße
    // LOUD" rather than just "LOUD".
    EXPECT_EQ(paste.transform(TransformKind::UpperCase, clip(QStringLiteral("loud"), QStringLiteral("Group.2"))),
              PasteOutcome::Pasted);
    EXPECT_EQ(target.waitForText(QStringLiteral("Grüße LOUD")), QStringLiteral("Grüße LOUD"));

    // A password not given: form filling neither empties the field nor pastes.
    PasteRequest formFill;
    formFill.formFill = true;
    const QString encrypted = clip(QStringLiteral(" $$Encrypted$$ v1:AAAA"), QStringLiteral("Group.3"));
    EXPECT_EQ(paste.paste(encrypted, formFill), PasteOutcome::NotDeciphered);
    // Gives any stray keystrokes time to arrive before the entry is checked for being unchanged.
    pauseMs(300);
    EXPECT_EQ(target.text(), QStringLiteral("Grüße LOUD"));
    EXPECT_EQ(told, QStringList {pasteOutcomeText(PasteOutcome::NotDeciphered)});

    deciphered = QStringLiteral("filled");
    // With a password the same form fill succeeds, and the entry then holds only "filled", so the
    // earlier "Grüße LOUD" is replaced rather than added to.
    EXPECT_EQ(paste.paste(encrypted, formFill), PasteOutcome::Pasted);
    EXPECT_EQ(target.waitForText(QStringLiteral("filled")), QStringLiteral("filled"));
}
