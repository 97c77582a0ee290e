/*
 * Decides what kind of clip a stored clip is, reading its files only as far as needed. StoredClip
 * wraps one clip's paths. It reads the preview and the data file through DataFiles on first
 * request and caches each. kind() checks that the data file exists, then checks the preview for a
 * picture. Only after both does it read the text and pass it to kindOfText, which looks at the
 * text's leading marker.
 */
#include "foundation/ClipKind.h"

#include "foundation/ClipDataFile.h"
#include "foundation/DataFiles.h"
#include "foundation/PreviewFile.h"

#include <QFileInfo>

namespace corvane {

ClipKind kindOfText(const QString& storedText)
{
    // Markers are tested only at the very start of the text, in this order. Any other text is
    // plain Text.
    if (storedText.startsWith(ClipMarker::Encrypted)) {
        return ClipKind::Encrypted;
    }
    if (storedText.startsWith(ClipMarker::DateStamp)) {
        return ClipKind::DateStamp;
    }
    if (storedText.startsWith(ClipMarker::LogonSet)) {
        return ClipKind::LogonSet;
    }
    return ClipKind::Text;
}

StoredClip::StoredClip(DataFiles& files, ClipFiles clip)
    : m_files(files)
    , m_clip(std::move(clip))
{ }

bool StoredClip::hasData() const
{
    // Only the data file's existence is checked; its contents are not read.
    return QFileInfo::exists(m_clip.data);
}

const QByteArray& StoredClip::preview()
{
    // The preview is read once per StoredClip, so a file changed afterwards is not seen by this
    // object.
    if (!m_preview) {
        m_preview = m_files.read(m_clip.preview);
    }
    return *m_preview;
}

bool StoredClip::isPicture()
{
    return PreviewFile::isPicture(preview());
}

const QString& StoredClip::text()
{
    if (!m_text) {
        // The text is read and decoded once. A missing or empty data file gives an empty text
        // through readClipText.
        m_text = readClipText(m_files.read(m_clip.data));
    }
    return *m_text;
}

ClipKind StoredClip::kind()
{
    // Without a data file the clip is Empty, even when a preview exists.
    if (!hasData()) {
        return ClipKind::Empty;
    }
    // The preview is checked before the text, so a picture's data file is never read here.
    if (isPicture()) {
        return ClipKind::Picture;
    }
    return kindOfText(text());
}

} // namespace corvane
