#pragma once

#include "foundation/ClipPaths.h"

#include <QImage>
#include <QString>

namespace corvane {

class DataFiles;
class EncryptionSession;

// The kind of text the preview shows, as the clip menu and the decrypted preview need it.
enum class PreviewClipType { None, DateStamp, Encrypted };

// What the preview shows for one clip: its picture, or its text with the markers taken off.
struct PreviewContent
{
    QImage picture; // null for a text
    QString text;
    PreviewClipType type = PreviewClipType::None;

    bool isPicture() const { return !picture.isNull(); }
};

inline const QString MissingPreviewText = QStringLiteral("The clip description file is missing or corrupt");

// Reads a clip's preview: the picture of its preview file, else the text of its data file (the whole stored
// text, so that an encrypted clip decrypts), else the text of the preview file. A library clip without a
// data file shows "No Clip". An encrypted clip shows its plain text only while a key is held.
PreviewContent
loadPreviewContent(DataFiles& files, const ClipFiles& clip, bool clipboardArea, const EncryptionSession& session);

} // namespace corvane
