/*
 * Gives each capture test a fake clipboard, the registered clipboard formats and a clip store in a
 * temporary data folder of its own, with one ClipCapture wired to them. A test copies text or sets
 * foreign content on the fake clipboard, then calls captureNext, which feeds every pending
 * snapshot to a capture. It then reads back a clip's data and preview files by number. Plain
 * fields let the hooks see a held copy key and count full-area reminders.
 */
#pragma once

#include "TestSupport.h"
#include "capture/ClipCapture.h"
#include "capture/ClipRestore.h"
#include "capture/ClipboardFormats.h"
#include "capture/ExcludeList.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFiles.h"
#include "foundation/OptionsRecord.h"
#include "foundation/PreviewFile.h"
#include "platform/ClipboardMapping.h"
#include "platform/fake/FakeClipboard.h"

#include <QDir>

#include <gtest/gtest.h>

namespace corvane::test {

// The capture and the restore over a fake clipboard and a real clip store in a temporary data folder.
class CaptureFixture : public ::testing::Test
{
protected:
    // Fields are built in declaration order, so store and capture already exist when this body
    // runs. The body then gives options its defaults, makes the Clips folder, loads sheet 0 and
    // registers the formats.
    CaptureFixture()
    {
        options = OptionsRecord::defaults();
        QDir().mkpath(folder.file(QStringLiteral("Clips")));
        store.loadSheet(0);
        formats.registerFormats();
    }

    static ClipFormatData text(const QString& value)
    {
        return {{ClipFormatId::UnicodeText, QString()}, unicodeTextRecord(value)};
    }
    static ClipFormatData narrow(const QString& value)
    {
        return {{ClipFormatId::Text, QString()}, narrowTextRecord(value)};
    }
    ClipFormatData named(const QString& name, const QByteArray& bytes)
    {
        return {{clipboard.registerFormat(name), name}, bytes};
    }

    // Another program copies this text.
    CaptureResult copy(const QString& value, const QString& title = QStringLiteral("EDITOR"))
    {
        // Narrow text comes first and Unicode text second, and a saved clip keeps them in that
        // order.
        clipboard.setForeign({narrow(value), text(value)});
        return captureNext(title);
    }

    // Captures the copies made since the last call, in order; the result of the last.
    CaptureResult captureNext(const QString& title = QString(), ClipCapture* with = nullptr)
    {
        // With no pending snapshot the result stays Empty. Each snapshot is kept in lastSnapshot
        // so that a test can capture it again.
        CaptureResult result = CaptureResult::Empty;
        for (const ClipboardSnapshot& snapshot : clipboard.takeSnapshots()) {
            lastSnapshot = snapshot;
            result = (with ? *with : capture).capture(snapshot, title);
        }
        return result;
    }

    ClipData clipData(int number) const { return ClipDataFile::read(readFile(store.paths().files(-1, number).data)); }
    std::optional<PreviewTrailer> preview(int number) const
    {
        return PreviewFile::readTrailer(readFile(store.paths().files(-1, number).preview));
    }
    int historyCount() const
    {
        return static_cast<int>(
            QDir(folder.file(QStringLiteral("Group99"))).entryList({QStringLiteral("Group.*")}).size());
    }

    TempFolder folder;
    ThrowingFatal fatal;
    RecordingMessages messages;
    DataFiles files {fatal, messages};
    OptionsRecord options;
    FakeClipboard clipboard;
    ClipboardFormats formats {clipboard, QStringLiteral("PO")};
    ClipStore store {files, folder.path(), folder.path(), options};
    ExcludeList excludeList;
    ClipboardSnapshot lastSnapshot;
    int reminders = 0;
    bool copyKeyDown = false;
    // The first hook reads copyKeyDown and the third counts reminders. hooks is declared before
    // capture, which is built with it.
    CaptureHooks hooks {[this] { return copyKeyDown; }, {}, [this] { ++reminders; }, {}, {}, {}, {}};
    ClipCapture capture {clipboard, formats, store, options, excludeList, QStringLiteral("/home/user"), hooks};
};

} // namespace corvane::test
