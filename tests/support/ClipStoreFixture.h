#pragma once

#include "DataFolderFiles.h"
#include "TestSupport.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipPaths.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFiles.h"
#include "foundation/OptionsRecord.h"
#include "foundation/PreviewFile.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <optional>

namespace corvane::test {

// A data folder and a default data folder on disk, with helpers that write clips the way the watcher and
// the editor do.
class ClipStoreFixture : public ::testing::Test
{
protected:
    // The body runs after every member, store included, is constructed, so the folders exist from
    // here on, before any test code.
    ClipStoreFixture()
    {
        QDir().mkpath(dataFolder + QStringLiteral("Clips"));
        QDir().mkpath(defaultFolder);
        files.setDataFolder(dataFolder);
    }

    // A coloured clip's caption is its text.
    void writeClip(int place, int number, const QString& text, std::optional<ColorRef> colour = {}, bool layer = false)
    {
        // Without a colour no preview trailer is passed, so only coloured clips get a caption.
        test::writeClip(paths,
                        place,
                        number,
                        text,
                        colour ? std::optional<PreviewTrailer>({text, *colour}) : std::nullopt);
        if (layer) {
            // The layer holds "layers of " plus the text, so a test can tell which clip's layer
            // ended up where.
            writeFile(paths.files(place, number).layer, QByteArray("layers of ") + text.toUtf8());
        }
    }

    QString textOf(int place, int number) const
    {
        const QString path = paths.files(place, number).data;
        return QFileInfo::exists(path) ? readClipText(readFile(path)) : QStringLiteral("<none>");
    }

    QByteArray layerOf(int place, int number) const
    {
        const QString path = paths.files(place, number).layer;
        return QFileInfo::exists(path) ? readFile(path) : QByteArray("<none>");
    }

    bool exists(int place, int number) const
    {
        const ClipFiles clip = paths.files(place, number);
        // A clip counts as present if any one of its three files exists.
        return QFileInfo::exists(clip.data) || QFileInfo::exists(clip.preview) || QFileInfo::exists(clip.layer);
    }

    static QString clipText(int k) { return QStringLiteral("clip %1").arg(k); }

    TempFolder temp;
    // The trailing slash matters: the constructor appends "Clips" directly onto dataFolder.
    const QString dataFolder = temp.file(QStringLiteral("data/"));
    const QString defaultFolder = temp.file(QStringLiteral("default/"));
    const ClipPaths paths {dataFolder, defaultFolder};
    ThrowingFatal fatal;
    RecordingMessages messages;
    DataFiles files {fatal, messages};
    OptionsRecord options = OptionsRecord::defaults();
    ClipStore store {files, dataFolder, defaultFolder, options};
};

} // namespace corvane::test
