#pragma once

#include "platform/ClipboardPort.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace corvane {

// The layouts a clip's data file may have.
enum class ClipDataLayout {
    FormatList, // Long -1, Long N, N records with names, optional trailer
    PlainText, // Long -1, Long -1, Long D, D bytes of text
    OldFormatList, // Long N, N records without names; read only
    Picture, // a picture file stored in place of the format list
};

enum class ClipReadError {
    None,
    BadCount, // the record count is outside 0..500, or the file is no known layout
    Damaged, // a length that does not fit the bytes left
};

struct ClipData
{
    ClipDataLayout layout = ClipDataLayout::FormatList;
    ClipReadError error = ClipReadError::None;
    QList<ClipFormatData> formats;
    QByteArray text; // the plain text layout's bytes, ANSI
    qsizetype recordsEnd = 0; // where the trailer of a format list starts

    bool ok() const { return error == ClipReadError::None; }
};

// The fixed texts shown for a data file that cannot be read.
namespace ClipTextFallback {
inline const QString CannotRead = QStringLiteral("Cannot Read This File");
inline const QString InsufficientMemory = QStringLiteral("Insufficient Memory to show this clip.");
} // namespace ClipTextFallback

class ClipDataFile
{
public:
    static constexpr int MaxRecords = 500;
    static constexpr std::int32_t Marker = -1;

    // Reads any layout. Counts and lengths are checked against the bytes left before anything is taken.
    static ClipData read(const QByteArray& bytes);

    // The format list, followed by the trailer bytes as given (none, Long 0, or Word attachments).
    static QByteArray encodeFormatList(const QList<ClipFormatData>& formats, const QByteArray& trailer = {});
    static QByteArray encodePlainText(const QString& text);
};

// The clip's text: the plain text, else the Unicode text record, else the narrow text record, each cut at
// its first NUL; empty when there is none. A damaged file gives one of the fallback texts.
QString readClipText(const QByteArray& dataFileBytes);
QString readClipText(const ClipData& data);

// JPEG, BMP, PNG or GIF, told by the first bytes.
bool isPictureFile(const QByteArray& bytes);

} // namespace corvane
