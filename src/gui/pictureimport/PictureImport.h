#pragma once

#include "foundation/ClipPaths.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace corvane {

class ClipStore;
struct SheetModel;

// Where imported pictures go: the cells after the last occupied cell of the sheet.
struct ImportSlots
{
    int firstFree = 0;
    int freeCount = 0;
};

// A picture file that can become a picture clip: its bytes, as they will be stored, and its picture.
struct ImportablePicture
{
    QByteArray bytes;
    QImage picture;
    bool isNull() const { return picture.isNull(); }
};

struct ScanResult
{
    int found = 0;
    int skipped = 0;
    bool stopped = false; // by the user
    bool tooMany = false; // more pictures than free cells: the scan ended early
};

struct ImportResult
{
    int imported = 0;
    int skipped = 0;
    bool stopped = false;
    bool sheetFull = false; // pictures were left because the last cell was reached
};

// Turns the picture files of a folder into picture clips of a sheet: each clip is a byte copy of the file and a
// JPEG preview with the caption. Files that are no picture the clips can hold (BMP, JPEG, PNG, GIF), or that do
// not load, are skipped and counted.
class PictureImport
{
public:
    static constexpr int PreviewQuality = 75;
    static constexpr int CaptionLength = 46;
    static constexpr qsizetype MaxFileBytes = 256 * 1024 * 1024;
    static constexpr unsigned White = 16777215;

    // Told after each file with the number of files done, the count of files and the picture in hand (null
    // for a skipped file); returns false to stop.
    using Progress = std::function<bool(int done, int count, const QImage& picture)>;

    PictureImport(ClipStore& store, int sheet);

    static ImportSlots slotsOf(const SheetModel& model);
    static QString slotsText(int freeCount);
    static QString foundText(int found);
    static QString importingText(int k, int found);
    static QString summaryText(const ImportResult& result);
    // "Holiday 003" with a root, else the file's name; the last 46 characters of a longer one.
    static QString captionFor(const QString& nameRoot, int k, const QString& path);
    // The ordinary files of the folder, not its subfolders or hidden files, by name.
    static QStringList listFolder(const QString& folder);
    static ImportablePicture load(const QString& path);

    // Counts the importable pictures; the scan ends as soon as there are more than freeCount + 1.
    static ScanResult scan(const QStringList& files, int freeCount, const Progress& progress);
    // Imports the pictures from firstCell on, up to the sheet's last cell. The cells are announced once, at the
    // end.
    ImportResult importAll(const QStringList& files, int firstCell, const QString& nameRoot, const Progress& progress);
    // Writes one clip: the data file first, so that no preview ever stands for a clip without data.
    void saveClip(int cell, const QString& caption, const ImportablePicture& picture);

private:
    ClipStore& m_store;
    int m_sheet;
};

} // namespace corvane
