/*
 * Builds what the preview shows for one clip from its stored files. The preview file's picture
 * comes first; otherwise the text comes from the data file, the "No Clip" text or the preview
 * body. The text is then either stripped of its date-stamp marker or decrypted through the
 * session.
 */
#include "gui/preview/PreviewContent.h"

#include "foundation/AnsiText.h"
#include "foundation/ClipKind.h"
#include "foundation/PreviewFile.h"
#include "safety/ClipDecryption.h"

namespace corvane {

PreviewContent
loadPreviewContent(DataFiles& files, const ClipFiles& clip, bool clipboardArea, const EncryptionSession& session)
{
    PreviewContent content;
    StoredClip stored(files, clip);
    const QByteArray& preview = stored.preview();
    if (stored.isPicture()) {
        content.picture = QImage::fromData(PreviewFile::body(preview));
        // A picture clip whose body does not decode as an image falls through to the text path.
        if (content.isPicture()) {
            return content;
        }
    }
    // A preview shorter than its trailer counts as damaged and shows the fixed message.
    if (preview.size() < PreviewFile::TrailerSize) {
        content.text = MissingPreviewText;
        return content;
    }
    QString text;
    if (stored.hasData()) {
        text = stored.text();
    } else if (!clipboardArea) {
        text = PreviewFile::NoClip;
    }
    // Still empty, as for a clipboard-area clip without data, the preview file's own body is
    // decoded.
    if (text.isEmpty()) {
        text = decodeAnsi(PreviewFile::body(preview));
    }
    const ClipKind kind = kindOfText(text);
    if (kind == ClipKind::DateStamp) {
        // The marker is cut off by its length, leaving only the text after it.
        content.text = text.mid(ClipMarker::DateStamp.size());
        content.type = PreviewClipType::DateStamp;
    } else if (kind == ClipKind::Encrypted) {
        content.text = ClipDecryption::previewText(text.toUtf8(), session);
        content.type = PreviewClipType::Encrypted;
    } else {
        content.text = text;
    }
    return content;
}

} // namespace corvane
