#include "gui/preview/PreviewContent.h"

#include "capture/ClipRestore.h"
#include "foundation/AnsiText.h"
#include "foundation/ClipDataFile.h"
#include "foundation/DataFiles.h"
#include "foundation/PreviewFile.h"
#include "safety/ClipDecryption.h"

#include <QFileInfo>

namespace corvane {

PreviewContent
loadPreviewContent(DataFiles& files, const ClipFiles& clip, bool clipboardArea, const EncryptionSession& session)
{
    PreviewContent content;
    const QByteArray preview = QFileInfo::exists(clip.preview) ? files.read(clip.preview) : QByteArray();
    if (PreviewFile::isPicture(preview)) {
        content.picture = QImage::fromData(PreviewFile::body(preview));
        if (content.isPicture()) {
            return content;
        }
    }
    if (preview.size() < PreviewFile::TrailerSize) {
        content.text = MissingPreviewText;
        return content;
    }
    QString text;
    if (QFileInfo::exists(clip.data)) {
        text = readClipText(files.read(clip.data));
    } else if (!clipboardArea) {
        text = PreviewFile::NoClip;
    }
    if (text.isEmpty()) {
        text = decodeAnsi(PreviewFile::body(preview));
    }
    if (text.startsWith(ClipRestore::DateStampMarker)) {
        content.text = text.mid(ClipRestore::DateStampMarker.size());
        content.type = PreviewClipType::DateStamp;
    } else if (text.startsWith(ClipRestore::EncryptedMarker)) {
        content.text = ClipDecryption::previewText(text.toUtf8(), session);
        content.type = PreviewClipType::Encrypted;
    } else {
        content.text = text;
    }
    return content;
}

} // namespace corvane
