/*
 * Writes clip files and option files into a data folder laid out as the program lays it out. Every
 * write that fails throws std::runtime_error, so the test stops at the write instead of failing
 * later on a missing file. The overloads taking a data folder pass that folder as both ClipPaths
 * arguments and then do the same as the ClipPaths overloads. writeClip builds the data and preview
 * bytes and hands them to writeClipFiles, and skipWelcome is one change run through writeOptions.
 */
#include "DataFolderFiles.h"

#include "TestSupport.h"
#include "foundation/AtomicFile.h"
#include "foundation/ClipCaption.h"
#include "foundation/ClipDataFile.h"
#include "foundation/DataFiles.h"
#include "foundation/Settings.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace corvane::test {

namespace {

// The exception text names the path and the error text writeFileAtomically reported.
void writeClipFile(const QString& path, const QByteArray& bytes)
{
    QString error;
    if (!writeFileAtomically(path, bytes, &error, WriteSync::Fast)) {
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + error.toStdString());
    }
}

} // namespace

void writeClipFiles(const ClipPaths& paths, int place, int number, const QByteArray& data, const QByteArray& preview)
{
    // The place's folder is made before either file is written.
    QDir().mkpath(paths.folder(place));
    const ClipFiles clip = paths.files(place, number);
    // Only a null array skips the data file; an empty but non-null array still writes an empty
    // data file.
    if (!data.isNull()) {
        writeClipFile(clip.data, data);
    }
    // The preview is written in every case, even when the data file is left out.
    writeClipFile(clip.preview, preview);
}

void writeClipFiles(const QString& dataFolder, int place, int number, const QByteArray& data, const QByteArray& preview)
{
    writeClipFiles(ClipPaths(dataFolder, dataFolder), place, number, data, preview);
}

void writeClip(const ClipPaths& paths,
               int place,
               int number,
               const QString& text,
               const std::optional<PreviewTrailer>& trailer)
{
    // The preview body is PreviewFile::bodyText of the text, as UTF-8, whichever trailer form
    // follows.
    const QByteArray body = PreviewFile::bodyText(text).toUtf8();
    writeClipFiles(paths,
                   place,
                   number,
                   ClipDataFile::encodePlainText(text),
                   trailer ? PreviewFile::encode(body, trailer->caption, trailer->colour)
                           : PreviewFile::encodeNew(body, makeCaption(text)));
}

void writeClip(const QString& dataFolder,
               int place,
               int number,
               const QString& text,
               const std::optional<PreviewTrailer>& trailer)
{
    writeClip(ClipPaths(dataFolder, dataFolder), place, number, text, trailer);
}

OptionsRecord readOptions(const QString& dataFolder)
{
    // readFile gives an empty array when the file is missing or unreadable, so decode is then
    // handed no bytes.
    return OptionsRecord::decode(readFile(dataFolder + Settings::OptionsFile));
}

void writeOptions(const QString& dataFolder, const std::function<void(OptionsRecord&)>& change)
{
    // Existing options are kept, so successive changes add up; a folder without an options file
    // starts from the defaults.
    OptionsRecord options
        = QFileInfo::exists(dataFolder + Settings::OptionsFile) ? readOptions(dataFolder) : OptionsRecord::defaults();
    change(options);
    QDir().mkpath(dataFolder);
    // A fatal raised by the settings writer comes out as a FatalError exception, and its warnings
    // are collected here and dropped.
    ThrowingFatal fatal;
    RecordingMessages messages;
    DataFiles files(fatal, messages);
    Settings(files, dataFolder).saveOptions(options);
}

void skipWelcome(const QString& dataFolder)
{
    // Only firstRunDone changes; every other option keeps its value.
    writeOptions(dataFolder, [](OptionsRecord& options) { options.firstRunDone = 1; });
}

} // namespace corvane::test
