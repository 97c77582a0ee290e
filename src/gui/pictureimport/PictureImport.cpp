/*
 * Turns the files of one folder into picture clips of one sheet, and supplies the texts the import
 * window shows. Each file is read whole, checked to be a picture whose name suffix agrees with its
 * content, and decoded; any failure gives a null importable that callers count as skipped. scan
 * only counts these pictures, while importAll writes each one into the next free cell through
 * saveClip, all inside one change batch of the store. Both walk the list in order and call the
 * progress callback after every file, and that callback can stop them between two files.
 */
#include "gui/pictureimport/PictureImport.h"

#include "capture/ClipCapture.h"
#include "foundation/AnsiText.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFolder.h"
#include "foundation/PreviewFile.h"
#include "foundation/SheetModel.h"
#include "picture/ImagingResult.h"
#include "picture/PictureIO.h"
#include "picture/PictureInfo.h"
#include "picture/PictureScaler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvane {

namespace {

// A name that promises a bitmap, a JPEG or a GIF must hold one.
bool matchesItsName(const QString& path, PictureFormat format)
{
    // Only the last four characters are compared, lower-cased. "a.JPG" must hold a JPEG, while
    // "a.jpeg" or "a.png" match none of the three suffixes and pass.
    const QString suffix = path.right(4).toLower();
    if (suffix == QLatin1String(".bmp")) {
        return format == PictureFormat::Bmp;
    }
    if (suffix == QLatin1String(".jpg")) {
        return format == PictureFormat::Jpeg;
    }
    if (suffix == QLatin1String(".gif")) {
        return format == PictureFormat::Gif;
    }
    return true;
}

} // namespace

PictureImport::PictureImport(ClipStore& store, int sheet)
    : m_store(store)
    , m_sheet(sheet)
{ }

ImportSlots PictureImport::slotsOf(const SheetModel& model)
{
    // Searches down from the last library cell for the first cell with a caption, so free cells
    // before that one are not counted. If cell c is the last captioned one, the slots start at c +
    // 1 and there are LastLibraryCell - c of them, so an occupied last cell gives zero.
    for (int cell = SheetModel::LastLibraryCell; cell >= 0; --cell) {
        if (!model.library[static_cast<std::size_t>(cell)].caption.isEmpty()) {
            return {cell + 1, SheetModel::LastLibraryCell - cell};
        }
    }
    // With no captioned cell at all, the whole library is free.
    return {0, SheetModel::LibraryCells};
}

QString PictureImport::slotsText(int freeCount)
{
    if (freeCount <= 0) {
        return QStringLiteral("This Sheet is now full.");
    }
    if (freeCount == 1) {
        return QStringLiteral("You can import one images to this sheet.");
    }
    return QStringLiteral("You can import up to %1 images to this sheet.").arg(freeCount);
}

QString PictureImport::foundText(int found)
{
    if (found <= 0) {
        return QStringLiteral("There are no importable image files in this folder.");
    }
    if (found == 1) {
        return QStringLiteral("There is one importable image file in this folder.");
    }
    return QStringLiteral("There are %1 importable image files in this folder.").arg(found);
}

QString PictureImport::importingText(int k, int found)
{
    return QStringLiteral("Importing image %1 of %2").arg(k).arg(found);
}

QString PictureImport::summaryText(const ImportResult& result)
{
    QString text = result.imported == 1 ? QStringLiteral("1 picture was imported.")
                                        : QStringLiteral("%1 pictures were imported.").arg(result.imported);
    if (result.skipped > 0) {
        text += result.skipped == 1
            ? QStringLiteral("\n\n1 file could not be read as a picture and was skipped.")
            : QStringLiteral("\n\n%1 files could not be read as pictures and were skipped.").arg(result.skipped);
    }
    if (result.sheetFull) {
        text += QStringLiteral("\n\nThe last cell of the sheet was reached: the other pictures were not imported.");
    }
    if (result.stopped) {
        text += QStringLiteral("\n\nThe import was stopped.");
    }
    return text;
}

QString PictureImport::captionFor(const QString& nameRoot, int k, const QString& path)
{
    if (!nameRoot.isEmpty()) {
        // The number is padded to at least three digits: k 7 gives "Holiday 007", and k 1234 stays
        // "Holiday 1234".
        return nameRoot + QLatin1Char(' ') + QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0'));
    }
    // right keeps the end of the name, so the suffix survives a cut.
    return QFileInfo(path).fileName().right(CaptionLength);
}

QStringList PictureImport::listFolder(const QString& folder)
{
    const QDir dir(folder);
    QStringList files;
    // Without QDir::Hidden the hidden files are left out, and QDir::Files leaves out folders.
    // filePath keeps the folder in each entry.
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        files.append(entry.filePath());
    }
    return files;
}

ImportablePicture PictureImport::load(const QString& path)
{
    ImportablePicture importable;
    QFile file(path);
    // The size is checked before readAll, so an oversized file is never read into memory.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() > MaxFileBytes) {
        return importable;
    }
    const QByteArray bytes = file.readAll();
    PictureInfo info;
    // Any failure here returns an importable whose null picture marks it as skipped.
    if (!isPictureFile(bytes) || readPictureInfo(bytes, info) != ImagingOk || !matchesItsName(path, info.format)) {
        return importable;
    }
    QImage picture;
    if (decodePicture(bytes, picture) != ImagingOk || picture.isNull()) {
        return importable;
    }
    importable.bytes = bytes;
    importable.picture = picture;
    return importable;
}

ScanResult PictureImport::scan(const QStringList& files, int freeCount, const Progress& progress)
{
    ScanResult result;
    for (int index = 0; index < files.size(); ++index) {
        // Every file is loaded and decoded in full, so the scan costs about as much reading as the
        // import that may follow it.
        const ImportablePicture importable = load(files.at(index));
        if (importable.isNull()) {
            ++result.skipped;
        } else {
            ++result.found;
        }
        // With 5 free cells, the scan returns at the 7th picture found, before progress is told
        // about it.
        if (result.found > freeCount + 1) {
            result.tooMany = true;
            return result;
        }
        if (progress && !progress(index + 1, static_cast<int>(files.size()), importable.picture)) {
            result.stopped = true;
            return result;
        }
    }
    return result;
}

ImportResult
PictureImport::importAll(const QStringList& files, int firstCell, const QString& nameRoot, const Progress& progress)
{
    ImportResult result;
    // The batch lives to the end of the function, whichever return is taken.
    const ClipStore::ChangeBatch batch(m_store);
    // A sheet that never held a clip may have no folder yet.
    DataFolderSetup::makeFolderQuiet(m_store.paths().folder(m_sheet));
    int cell = firstCell;
    for (int index = 0; index < files.size(); ++index) {
        const ImportablePicture importable = load(files.at(index));
        // A clip written into a free cell since the slots were counted is never written over.
        while (!importable.isNull() && cell <= SheetModel::LastLibraryCell && m_store.holdsClip(m_sheet, cell)) {
            ++cell;
        }
        if (importable.isNull()) {
            ++result.skipped;
        } else if (cell > SheetModel::LastLibraryCell) {
            result.sheetFull = true;
            return result;
        } else {
            ++result.imported;
            // The caption counts imported pictures, not files. With root "Trip" and an unreadable
            // second file, the third file becomes "Trip 002".
            saveClip(cell++, captionFor(nameRoot, result.imported, files.at(index)), importable);
        }
        if (progress && !progress(index + 1, static_cast<int>(files.size()), importable.picture)) {
            // A stop answered after the last file leaves stopped false, so that import counts as
            // complete.
            result.stopped = index + 1 < files.size();
            return result;
        }
    }
    return result;
}

void PictureImport::saveClip(int cell, const QString& caption, const ImportablePicture& picture)
{
    QByteArray jpeg;
    const QSize box(ClipCapture::PreviewPictureWidth, ClipCapture::PreviewPictureHeight);
    // The picture is shrunk to fit the preview box of a captured clip before being encoded at
    // PreviewQuality.
    if (encodeJpeg(shrinkThumbnail(picture.picture, box), PreviewQuality, jpeg) != ImagingOk) {
        // When encoding fails, the preview still gets content: the ANSI text of
        // PreviewFile::NoDisplay.
        jpeg = encodeAnsi(PreviewFile::NoDisplay);
    }
    m_store.writeFlatPicture(m_sheet,
                             cell,
                             {picture.bytes, PreviewFile::encode(jpeg, caption, static_cast<ColorRef>(White))});
}

} // namespace corvane
