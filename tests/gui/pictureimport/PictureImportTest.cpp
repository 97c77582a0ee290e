/*
 * Checks PictureImport directly over a clip store, without the window. It covers listing a folder,
 * scanning for readable pictures, and writing each picture as a clip with a data file and a
 * preview file. It also covers caption numbering, free-cell counting and the texts shown to the
 * user. Every test works on sheet 4 and on the mixed folder that the fixture's constructor writes.
 * scan and importAll call a callback after each file, passing the count done and the decoded
 * picture, which is null when the file could not be read. They stop when the callback returns
 * false.
 */
#include "gui/pictureimport/PictureImport.h"

#include "ClipStoreFixture.h"
#include "PictureFolder.h"
#include "foundation/SheetModel.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

constexpr int Sheet = 4;

class PictureImportFixture : public ClipStoreFixture
{
protected:
    PictureImportFixture() { writeMixedFolder(folder); }

    // The preview file of a cell on the test's sheet.
    QByteArray previewOf(int cell) const { return readFile(paths.files(Sheet, cell).preview); }

    const QString folder = temp.file(QStringLiteral("pictures/"));
    PictureImport import {store, Sheet};
};

// Bare file names, so listings can be compared without the temporary path.
QStringList namesOf(const QStringList& paths)
{
    QStringList names;
    for (const QString& path : paths) {
        names.append(QFileInfo(path).fileName());
    }
    return names;
}

} // namespace

TEST_F(PictureImportFixture, OnlyTheFoldersOwnFilesAreListedAndOnlyPicturesFound)
{
    // The hidden file and the subfolder's file are left out. Non-pictures such as f.txt are still
    // listed.
    const QStringList listed = PictureImport::listFolder(folder);
    EXPECT_EQ(namesOf(listed), (QStringList {"a.jpg", "b.png", "c.gif", "d.bmp", "e.jpg", "f.txt", "g.png", "h.jpg"}));
    QStringList found;
    // The callback runs once per listed file, so done - 1 is the index of the file just read.
    const ScanResult result = PictureImport::scan(listed, 533, [&](int done, int, const QImage& picture) {
        if (!picture.isNull()) {
            found.append(QFileInfo(listed.at(done - 1)).fileName());
        }
        return true;
    });
    EXPECT_EQ(found, (QStringList {"a.jpg", "b.png", "c.gif", "d.bmp"}));
    EXPECT_EQ(result.found, 4);
    EXPECT_EQ(result.skipped, 4);
    // The four found fit easily in 533 free cells.
    EXPECT_FALSE(result.tooMany);
}

TEST_F(PictureImportFixture, EachPictureBecomesAClipWithItsBytesAndAJpegPreview)
{
    const QStringList listed = PictureImport::listFolder(folder);
    // Imports from cell 0 with no name root and an empty callback, so it runs to the end.
    const ImportResult result = import.importAll(listed, 0, QString(), {});
    EXPECT_EQ(result.imported, 4);
    EXPECT_EQ(result.skipped, 4);
    EXPECT_FALSE(result.sheetFull);

    const QStringList names {"a.jpg", "b.png", "c.gif", "d.bmp"};
    for (int cell = 0; cell < names.size(); ++cell) {
        SCOPED_TRACE(names.at(cell).toStdString());
        // The data file holds the source bytes unchanged.
        EXPECT_EQ(readFile(paths.files(Sheet, cell).data), readFile(folder + names.at(cell)));
        const QByteArray preview = previewOf(cell);
        // The preview body is JPEG whatever the source format, even for PNG, GIF and BMP.
        EXPECT_TRUE(PreviewFile::body(preview).startsWith("\xFF\xD8\xFF"));
        const auto trailer = PreviewFile::readTrailer(preview);
        ASSERT_TRUE(trailer);
        EXPECT_EQ(trailer->caption, names.at(cell));
        EXPECT_EQ(trailer->colour, 16777215);
        // No layer file is written for an imported picture.
        EXPECT_FALSE(QFileInfo::exists(paths.files(Sheet, cell).layer));
    }
    EXPECT_FALSE(exists(Sheet, 4));
    // The preview is shrunk as the watcher shrinks a copied picture: 640 x 400 to the box's width.
    QImage shown;
    ASSERT_EQ(decodePicture(PreviewFile::body(previewOf(0)), shown), 0);
    // 640 x 400 becomes 316 x 198. The height follows the width's ratio: 400 * 316 / 640 = 197.5,
    // rounded to 198.
    EXPECT_EQ(shown.size(), QSize(316, 198));

    store.loadSheet(Sheet);
    EXPECT_EQ(store.model().library[1].caption, QStringLiteral("b.png"));
    // After four pictures imported from cell 0, the first free cell is 4.
    EXPECT_EQ(PictureImport::slotsOf(store.model()).firstFree, 4);
}

// A clip that came into a cell of the import's range after the free cells were counted (a command-line add)
// is stepped over, whatever files it has; so is the same clip without its preview.
TEST_F(PictureImportFixture, AClipThatCameMeanwhileIsSteppedOverNeverWrittenOver)
{
    QDir().mkpath(paths.folder(Sheet));
    // Cell 1 gets both its files and cell 3 only its data file, and each counts as taken.
    writeFile(paths.files(Sheet, 1).data, "a clip added meanwhile");
    writeFile(paths.files(Sheet, 1).preview, "its preview");
    writeFile(paths.files(Sheet, 3).data, "a clip whose preview is missing");
    const ImportResult result = import.importAll(PictureImport::listFolder(folder), 0, QString(), {});
    EXPECT_EQ(result.imported, 4);
    EXPECT_EQ(readFile(paths.files(Sheet, 1).data), QByteArray("a clip added meanwhile"));
    EXPECT_EQ(readFile(paths.files(Sheet, 1).preview), QByteArray("its preview"));
    EXPECT_EQ(readFile(paths.files(Sheet, 3).data), QByteArray("a clip whose preview is missing"));
    // The missing preview of cell 3 is not written for it.
    EXPECT_FALSE(QFileInfo::exists(paths.files(Sheet, 3).preview));
    // The four pictures land in cells 0, 2, 4 and 5, stepping over cells 1 and 3.
    for (const int cell : {0, 2, 4, 5}) {
        EXPECT_TRUE(PreviewFile::readTrailer(previewOf(cell))) << cell;
    }
}

TEST_F(PictureImportFixture, ANameRootNumbersTheCaptions)
{
    // The number is padded to three digits. 100 already has three.
    EXPECT_EQ(PictureImport::captionFor(QStringLiteral("Holiday"), 3, QStringLiteral("/x/a.jpg")),
              QStringLiteral("Holiday 003"));
    EXPECT_EQ(PictureImport::captionFor(QStringLiteral("Holiday"), 100, QStringLiteral("/x/a.jpg")),
              QStringLiteral("Holiday 100"));
    const QString longName = QString(50, QLatin1Char('n')) + QStringLiteral(".jpg");
    // With no root, the caption is the file name cut to its last 46 characters, so a 54-character
    // name becomes 46.
    EXPECT_EQ(PictureImport::captionFor(QString(), 1, QStringLiteral("/x/") + longName), longName.right(46));

    import.importAll(PictureImport::listFolder(folder), 10, QStringLiteral("Holiday"), {});
    // Cells 10, 11 and 12 take the first three pictures, so cell 12 is numbered 003: the number
    // counts pictures, not cells.
    EXPECT_EQ(PreviewFile::readTrailer(previewOf(12))->caption, QStringLiteral("Holiday 003"));
}

TEST_F(PictureImportFixture, FreeCellsStartAfterTheLastClip)
{
    SheetModel model;
    // An empty sheet has every one of its 533 cells free from cell 0.
    EXPECT_EQ(PictureImport::slotsOf(model).firstFree, 0);
    EXPECT_EQ(PictureImport::slotsOf(model).freeCount, 533);
    model.library[10].caption = QStringLiteral("a clip");
    // A caption in cell 10 makes cell 11 the first free one, which leaves 533 - 11 = 522.
    EXPECT_EQ(PictureImport::slotsOf(model).firstFree, 11);
    EXPECT_EQ(PictureImport::slotsOf(model).freeCount, 522);
    model.library[532].caption = QStringLiteral("last");
    // A clip in the last cell leaves no cell free, even with cells 11 to 531 empty.
    EXPECT_EQ(PictureImport::slotsOf(model).freeCount, 0);

    EXPECT_EQ(PictureImport::slotsText(0), QStringLiteral("This Sheet is now full."));
    EXPECT_EQ(PictureImport::slotsText(1), QStringLiteral("You can import one images to this sheet."));
    EXPECT_EQ(PictureImport::slotsText(533), QStringLiteral("You can import up to 533 images to this sheet."));
    EXPECT_EQ(PictureImport::foundText(0), QStringLiteral("There are no importable image files in this folder."));
    EXPECT_EQ(PictureImport::foundText(1), QStringLiteral("There is one importable image file in this folder."));
    EXPECT_EQ(PictureImport::foundText(7), QStringLiteral("There are 7 importable image files in this folder."));
    EXPECT_EQ(PictureImport::importingText(3, 7), QStringLiteral("Importing image 3 of 7"));
}

TEST_F(PictureImportFixture, TheImportStopsAtTheLastCellAndSaysSo)
{
    // Starting at cell 531 leaves only cells 531 and 532 for the four pictures.
    const ImportResult result = import.importAll(PictureImport::listFolder(folder), 531, QString(), {});
    EXPECT_EQ(result.imported, 2);
    EXPECT_TRUE(result.sheetFull);
    EXPECT_TRUE(exists(Sheet, 532));
    EXPECT_TRUE(PictureImport::summaryText(result).contains(QStringLiteral("last cell of the sheet")));
}

TEST_F(PictureImportFixture, StopKeepsTheClipsWrittenSoFar)
{
    const ImportResult result
        = import.importAll(PictureImport::listFolder(folder), 0, QString(), [](int done, int, const QImage&) {
              // The callback returns false after the second file, so cells 0 and 1 are kept and
              // cell 2 is never written.
              return done < 2;
          });
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.imported, 2);
    EXPECT_TRUE(exists(Sheet, 1));
    EXPECT_FALSE(exists(Sheet, 2));

    const ScanResult scan
        = PictureImport::scan(PictureImport::listFolder(folder), 533, [](int, int, const QImage&) { return false; });
    EXPECT_TRUE(scan.stopped);
}

TEST_F(PictureImportFixture, AFileThatGoesAwayAfterTheScanIsSkippedAndCounted)
{
    const QStringList listed = PictureImport::listFolder(folder);
    // b.png is removed after the listing. The import skips it, so skipped rises from 4 to 5 and
    // c.gif takes cell 1.
    QFile::remove(folder + QStringLiteral("b.png"));
    const ImportResult result = import.importAll(listed, 0, QString(), {});
    EXPECT_EQ(result.imported, 3);
    EXPECT_EQ(result.skipped, 5);
    EXPECT_EQ(PreviewFile::readTrailer(previewOf(1))->caption, QStringLiteral("c.gif"));
}

TEST_F(PictureImportFixture, AFolderOfManyPicturesWithSomeDamagedEndsWithAClearCount)
{
    const QString many = temp.file(QStringLiteral("many/"));
    QDir().mkpath(many);
    const QByteArray small = pngOf(testPicture(4, 3, Qt::gray));
    for (int n = 0; n < 600; ++n) {
        // Every 97th file from p0005 on is cut in half: p0005, p0102 and so on up to p0587, seven
        // in all. The zero padding makes alphabetic order match numeric order.
        writeFile(many + QStringLiteral("p%1.png").arg(n, 4, 10, QLatin1Char('0')),
                  n % 97 == 5 ? small.left(small.size() / 2) : small);
    }
    const QStringList listed = PictureImport::listFolder(many);

    // More pictures than free cells: the scan ends as soon as that is sure.
    const ScanResult scan = PictureImport::scan(listed, 533, {});
    // The scan stops before the end: 535 found plus 6 damaged is files p0000 to p0540, so p0587 is
    // never read.
    EXPECT_TRUE(scan.tooMany);
    EXPECT_EQ(scan.found, 535);
    EXPECT_EQ(scan.skipped, 6);

    // An import of all of them fills the sheet, skips the damaged ones, and tells both.
    const ImportResult result = import.importAll(listed, 0, QString(), {});
    // Filling cells 0 to 532 takes files p0000 to p0538, which are 533 good files and six damaged
    // ones, so the seventh damaged file is never reached.
    EXPECT_EQ(result.imported, 533);
    EXPECT_EQ(result.skipped, 6);
    EXPECT_TRUE(result.sheetFull);
    const QString summary = PictureImport::summaryText(result);
    EXPECT_TRUE(summary.startsWith(QStringLiteral("533 pictures were imported.")));
    EXPECT_TRUE(summary.contains(QStringLiteral("6 files could not be read as pictures and were skipped.")));
}

TEST_F(PictureImportFixture, TheDataFileIsWrittenBeforeThePreview)
{
    // A folder where the preview should go makes its write fail, which ends the program: the clip's data is
    // already there, and no preview stands for a clip without data.
    QDir().mkpath(paths.files(Sheet, 0).preview + QStringLiteral("/in-the-way"));
    // The failure leaves importAll as a FatalError.
    EXPECT_THROW(import.importAll(PictureImport::listFolder(folder), 0, QString(), {}), FatalError);
    // Cell 0's data file is complete, and cell 1 was never begun.
    EXPECT_EQ(readFile(paths.files(Sheet, 0).data), readFile(folder + QStringLiteral("a.jpg")));
    EXPECT_FALSE(exists(Sheet, 1));
}
