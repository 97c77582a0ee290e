#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace corvane {

// How a clipboard target of the desktop maps onto the format records of clip files, which keep the
// Windows format numbering so that a data folder is the same on every platform.
enum class TargetKind {
    Skip, // meta targets and aliases of a target read under another name
    Text,
    Html,
    Image,
    FileList,
    RichText,
    Marker,
    Other, // kept under its own name
};

namespace ClipboardNames {
inline const QString HtmlFormat = QStringLiteral("HTML Format");
inline const QString RichTextFormat = QStringLiteral("Rich Text Format");
inline const QString PasswordHint = QStringLiteral("x-kde-passwordManagerHint");
inline const QByteArray PasswordHintSecret = QByteArrayLiteral("secret");
// Windows programs ask clipboard tools to leave their copies alone with these formats.
inline const QString ViewerIgnore = QStringLiteral("Clipboard Viewer Ignore");
inline const QString ExcludeFromMonitoring = QStringLiteral("ExcludeClipboardContentFromMonitorProcessing");
} // namespace ClipboardNames

TargetKind classifyTarget(const QString& target, const QString& markerTarget);

// Text records: UTF-16LE and UTF-8, each with its terminating NUL.
QByteArray unicodeTextRecord(const QString& text);
QByteArray narrowTextRecord(const QString& text);
QString textFromUnicodeRecord(const QByteArray& record);

// "HTML Format": the HTML behind a header of byte offsets (StartHTML, EndHTML, StartFragment...), and the
// address of the page it was copied from when the browser said so.
QByteArray wrapHtmlFormat(const QByteArray& html, const QByteArray& sourceUrl = {});
// The HTML of an "HTML Format" block; offsets that do not fit the block fall back to the first tag.
QByteArray unwrapHtmlFormat(const QByteArray& block);

// CF_HDROP: a DROPFILES header and the wide paths, each ended by a NUL, the list by another.
QByteArray dropFilesRecord(const QStringList& paths);
// The paths of a CF_HDROP record; empty for a damaged one.
QStringList pathsFromDropFiles(const QByteArray& record);

} // namespace corvane
