/*
 * Shared set-up for the text editor tests: a temporary data folder with its clip folders, a
 * ClipStore and an EncryptionSession on it, and AnsweringPrompts and RecordingMessages standing in
 * for the user. Helpers write clips and captures as the watcher would, read back a cell's text and
 * trailer, and open a ClipEditSession wired to all of these. Members are built in declaration
 * order, so each service is constructed after the ones it takes.
 */
#pragma once

#include "DataFolderFiles.h"
#include "TestSupport.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFiles.h"
#include "foundation/OptionsRecord.h"
#include "foundation/PreviewFile.h"
#include "safety/EncryptionSession.h"
#include "safety/PasswordPrompts.h"
#include "texteditor/ClipEditSession.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace corvane::test {

// Log-on prompts that answer as the test says, counting how often each was asked.
class AnsweringPrompts : public PasswordPrompts
{
public:
    // Counts every call; without a logOn function it refuses.
    bool askToLogOn() override
    {
        ++logOnAsked;
        return logOn ? logOn() : false;
    }
    bool askForNewMasterPassword() override
    {
        ++newPasswordAsked;
        return newPassword ? newPassword() : false;
    }

    std::function<bool()> logOn;
    std::function<bool()> newPassword;
    int logOnAsked = 0;
    int newPasswordAsked = 0;
};

// A data folder with clips written as the watcher writes them, a clip store on it and an encryption session
// under fast key-derivation limits.
class EditorFixture : public ::testing::Test
{
protected:
    EditorFixture()
    {
        // The folders exist before the data folder is handed to files.
        QDir().mkpath(dataFolder + QStringLiteral("Clips"));
        QDir().mkpath(dataFolder + QStringLiteral("Group0"));
        QDir().mkpath(defaultFolder);
        files.setDataFolder(dataFolder);
        options.historyOff = -1;
    }

    // An empty caption becomes the trimmed caption made from the text; the colour is always the
    // clipboard default.
    void writeClip(int place, int number, const QString& text, const QString& caption = {})
    {
        test::writeClip(
            store.paths(),
            place,
            number,
            text,
            PreviewTrailer {caption.isEmpty() ? makeCaption(text).trimmed() : caption, CellPalette::ClipboardDefault});
    }

    // What the watcher does with a new copy: room at the front of the clipboard area, then the clip.
    void capture(const QString& text)
    {
        // shiftClipboardArea returns the cell it freed, and the reload makes the model see the new
        // file.
        const int number = store.shiftClipboardArea();
        test::writeClip(store.paths(), ClipPlace::ClipboardArea, number, text);
        store.reloadCell(ClipPlace::ClipboardArea, number);
    }

    QString textOf(int place, int number) const
    {
        const QString path = store.paths().files(place, number).data;
        return QFileInfo::exists(path) ? readClipText(readFile(path)) : QStringLiteral("<none>");
    }
    std::optional<PreviewTrailer> trailerOf(int place, int number) const
    {
        return PreviewFile::readTrailer(readFile(store.paths().files(place, number).preview));
    }

    // A fresh session on each call, sharing the fixture's services.
    std::unique_ptr<ClipEditSession> session(int place, int cell, EditKind kind = EditKind::Edit)
    {
        return std::make_unique<ClipEditSession>(
            ClipEditSession::Services {files, store, encryption, prompts, messages},
            place,
            cell,
            kind);
    }

    // Every byte of every file under the data folder.
    QByteArray allBytes() const
    {
        QByteArray bytes;
        // Hidden files and subfolders are included, so nothing written anywhere under the folder
        // escapes the search.
        QDirIterator it(dataFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            bytes += readFile(it.next());
        }
        return bytes;
    }

    void setPassword(const QString& password)
    {
        ASSERT_EQ(encryption.setMasterPassword(password), EncryptionSession::Change::Done);
    }

    // Order matters: temp comes before the paths built from it, and files comes before store and
    // encryption, which take it.
    TempFolder temp;
    const QString dataFolder = temp.file(QStringLiteral("data/"));
    const QString defaultFolder = temp.file(QStringLiteral("default/"));
    ThrowingFatal fatal;
    RecordingMessages messages;
    DataFiles files {fatal, messages};
    OptionsRecord options = OptionsRecord::defaults();
    ClipStore store {files, dataFolder, defaultFolder, options};
    EncryptionSession encryption {files, dataFolder, KdfLimits::minimum()};
    AnsweringPrompts prompts;
};

} // namespace corvane::test
