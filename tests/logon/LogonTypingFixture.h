/*
 * Sets up logon typing tests in a temporary data folder with a Clips directory, sheet 0 loaded and
 * the clipboard formats registered. The members are built in declaration order, each from those
 * above it. The paste engine's pauses do nothing and the typing's pauses are only recorded, so
 * tests run without waiting yet can still count retries. The own-focus check reads a flag tests
 * can set. Helpers read back the clipboard's Unicode text, its format names and the keys sent.
 */
#pragma once

#include "KeyEventText.h"
#include "KeysTestContext.h"
#include "capture/ClipCapture.h"
#include "capture/ClipRestore.h"
#include "capture/ClipboardFormats.h"
#include "capture/ClipboardWatcher.h"
#include "capture/ExcludeList.h"
#include "capture/KeySender.h"
#include "capture/PasteEngine.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFolderGate.h"
#include "logon/LogonTyping.h"
#include "platform/ClipboardMapping.h"
#include "platform/fake/FakeClipboard.h"

#include <QDir>

#include <algorithm>
#include <gtest/gtest.h>

namespace corvane::test {

// Made of characters that key notation treats as special, so tests can show they arrive unchanged.
inline const QString Secret = QStringLiteral("p{a}s+s^w%o~rd");

// The typing of the logon windows over the real paste engine, restore and watcher, on a fake clipboard,
// keyboard and windows.
class LogonTypingTest : public ::testing::Test
{
protected:
    LogonTypingTest()
    {
        test.context.dataFolder = folder.path();
        test.context.view.autoMinimize = 0;
        QDir().mkpath(folder.file(QStringLiteral("Clips")));
        store.loadSheet(0);
        formats.registerFormats();
        // The engine's pauses are skipped so tests do not wait.
        engine.setPause([](int) {});
        typing.setOwnFocusTest([this] { return ownFocus; });
        // Each pause is recorded, and onPause lets a test act while typing waits.
        typing.setPause([this](int ms) {
            pauses.append(ms);
            onPause(ms);
        });
    }

    QString clipboardText() const
    {
        for (const ClipFormatData& data : clipboard.content()) {
            if (data.format.id == ClipFormatId::UnicodeText) {
                // Returns the first Unicode text record decoded, or an empty string when none is
                // present.
                return textFromUnicodeRecord(data.bytes);
            }
        }
        return {};
    }
    bool clipboardHas(const QString& name) const
    {
        return std::any_of(clipboard.content().cbegin(), clipboard.content().cend(), [&](const ClipFormatData& data) {
            return data.format.name == name;
        });
    }
    QString sent() const { return keyEventText(keyboard.events()); }

    KeysTestContext test;
    TempFolder folder;
    FakeClipboard clipboard;
    FakeKeyboard keyboard;
    ClipboardFormats formats {clipboard, QStringLiteral("PO")};
    ClipStore store {test.files, folder.path(), folder.path(), test.context.options};
    ExcludeList exclude;
    ClipCapture capture {clipboard,
                         formats,
                         store,
                         test.context.options,
                         exclude,
                         QStringLiteral("/home/user"),
                         {[] { return false; }, {}, {}, {}, {}, {}, {}}};
    DataFolderGate gate;
    ClipboardWatcher watcher {test.context, clipboard, capture, test.clock, gate, {}};
    ClipRestore
        restore {clipboard, formats, test.files, test.context.options, folder.path(), QStringLiteral("/home/user"), {}};
    KeySender sender {keyboard, [](int) {}};
    PasteEngine engine {test.context,
                        sender,
                        clipboard,
                        {{}, [this](const QList<ClipFormatData>& records) { return formats.putMarked(records); }, {}}};
    // Declared after everything it takes; pauses, ownFocus and onPause come later but are only
    // read when the lambdas set in the constructor run.
    LogonTyping typing {test.context, engine, restore, formats, clipboard, watcher};
    QList<int> pauses;
    bool ownFocus = false;
    std::function<void(int)> onPause = [](int) {};
};

} // namespace corvane::test
