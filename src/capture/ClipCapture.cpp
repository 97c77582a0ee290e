#include "capture/ClipCapture.h"

#include "capture/ClipboardFormats.h"
#include "capture/ExcludeList.h"
#include "foundation/AnsiText.h"
#include "foundation/ByteIO.h"
#include "foundation/ClipCaption.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFiles.h"
#include "foundation/OptionsRecord.h"
#include "foundation/PreviewFile.h"
#include "foundation/WordAttachments.h"
#include "picture/Dib.h"
#include "picture/PictureIO.h"
#include "picture/PictureScaler.h"
#include "platform/ClipboardMapping.h"

#include <QDir>
#include <QFileInfo>

namespace corvane {

namespace {

constexpr qint64 MaxAttachmentBytes = 64 * 1024 * 1024;

bool isSkippedName(const QString& name)
{
    const QString upper = name.toUpper();
    return upper == QLatin1String("EMBED SOURCE") || upper == QLatin1String("NATIVE")
        || upper == QLatin1String("STAR EMBED SOURCE (XML)") || upper.contains(QLatin1String("LINK"))
        || upper.contains(QLatin1String("OBJECT")) || upper.contains(QLatin1String("OLE "))
        || upper.contains(QLatin1String("CORVANE_CLIPBOARD_"));
}

QString narrowText(const QByteArray& record)
{
    QByteArray bytes = record;
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0) {
        bytes.truncate(nul);
    }
    return decodeAnsi(bytes);
}

// The folder of the file list a word processor's HTML refers to, or nothing.
QString referencedFolder(const QByteArray& html)
{
    const QByteArray reference = QByteArrayLiteral("href=\"file:///");
    const qsizetype at = html.indexOf(reference);
    if (at < 0) {
        return {};
    }
    const qsizetype start = at + reference.size() - 1; // keep the path's leading "/"
    const qsizetype end = html.indexOf('"', start);
    if (end < 0) {
        return {};
    }
    const QString path = QString::fromUtf8(html.mid(start, end - start));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash > 0 ? path.left(slash) : QString();
}

QStringList folderFiles(const QString& folder)
{
    QStringList files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        files.append(dir.filePath(name));
    }
    return files;
}

} // namespace

ClipCapture::ClipCapture(ClipboardPort& clipboard,
                         ClipboardFormats& formats,
                         ClipStore& store,
                         DataFiles& files,
                         const OptionsRecord& options,
                         const ExcludeList& excludeList,
                         QString profileFolder,
                         CaptureHooks hooks)
    : m_clipboard(clipboard)
    , m_formats(formats)
    , m_store(store)
    , m_files(files)
    , m_options(options)
    , m_excludeList(excludeList)
    , m_profileFolder(std::move(profileFolder))
    , m_hooks(std::move(hooks))
{ }

bool ClipCapture::isSecret(const QList<ClipFormat>& formats)
{
    for (const ClipFormat& format : formats) {
        if (format.name == ClipboardNames::ViewerIgnore || format.name == ClipboardNames::ExcludeFromMonitoring) {
            return true;
        }
        if (format.name == ClipboardNames::PasswordHint) {
            const auto hint = m_clipboard.read(format.id);
            if (hint && hint->trimmed().startsWith(ClipboardNames::PasswordHintSecret)) {
                return true;
            }
        }
    }
    return false;
}

CaptureResult ClipCapture::capture(const QString& targetTitle)
{
    if (m_options.captureOff != 0) {
        m_lastText.clear();
        return CaptureResult::Off;
    }
    if (m_hooks.copyKeyDown && m_hooks.copyKeyDown()) {
        return CaptureResult::CopyKeyDown;
    }
    if (!m_clipboard.open()) {
        return CaptureResult::Locked;
    }
    struct Closer
    {
        ClipboardPort& clipboard;
        ~Closer() { clipboard.close(); }
    } closer {m_clipboard};

    if (m_formats.isMarked()) {
        return CaptureResult::Marked;
    }
    const QList<ClipFormat> formats = m_clipboard.formats();
    if (formats.isEmpty()) {
        return CaptureResult::Empty;
    }
    if (isSecret(formats)) {
        return CaptureResult::Secret;
    }
    QString text;
    if (const auto unicode = m_clipboard.read(ClipFormatId::UnicodeText)) {
        text = textFromUnicodeRecord(*unicode);
    } else if (const auto narrow = m_clipboard.read(ClipFormatId::Text)) {
        text = narrowText(*narrow);
    }
    if (!text.isEmpty() && text == m_lastText) {
        return CaptureResult::SameText;
    }
    m_lastText = text;
    if (m_excludeList.excludes(targetTitle)) {
        m_formats.markClipboard();
        return CaptureResult::Excluded;
    }
    if (m_hooks.clearClipboardSelection) {
        m_hooks.clearClipboardSelection();
    }

    const Collected collected = collect(formats, targetTitle);
    if (collected.records.isEmpty() && !collected.hasHtml) {
        // A damaged picture or an owner that stopped answering: no empty clip, and no earlier clip is pushed out.
        m_formats.markClipboard();
        if (m_hooks.nothingReadable) {
            m_hooks.nothingReadable();
        }
        return CaptureResult::Unreadable;
    }

    const int countBefore = m_store.model().clipboardCount;
    const int number = m_store.shiftClipboardArea();
    const int countAfter = m_store.model().clipboardCount;
    const bool latestFirst = m_options.historyLatestFirst != 0;
    const bool remind = m_options.noFullReminder == 0 && countAfter == 24 && (latestFirst || countBefore == 23);

    writeClip(number, collected);
    m_lastNumber = number;

    m_formats.markClipboard();
    m_store.recordHistory(number);

    // A picture named by a copied file becomes a clip of its own after the file clip.
    if (collected.hasFiles && !collected.hasPicture && m_options.graphicFromFiles == 1) {
        const QByteArray dib = pictureFromFile(collected);
        if (!dib.isEmpty()) {
            Collected picture;
            picture.hasPicture = true;
            picture.records.append({{ClipFormatId::Dib, QString()}, dib});
            const int pictureNumber = m_store.shiftClipboardArea();
            writeClip(pictureNumber, picture);
            m_store.recordHistory(pictureNumber);
            m_lastNumber = pictureNumber;
        }
    }

    if (collected.hasText && !collected.hasFiles && m_hooks.autoClean) {
        m_hooks.autoClean();
    }
    if (m_options.captureSound != 0 && m_hooks.playCaptureSound) {
        m_hooks.playCaptureSound();
    }
    if (remind && m_hooks.showReminder) {
        m_hooks.showReminder();
    }
    return CaptureResult::Captured;
}

ClipCapture::Collected ClipCapture::collect(const QList<ClipFormat>& formats, const QString& targetTitle)
{
    Collected collected;
    const bool excel = targetTitle.contains(QLatin1String(" EXCEL"));
    for (const ClipFormat& format : formats) {
        const QString name = format.id >= ClipFormatId::FirstRegistered ? format.name : QString();
        if (excel) {
            if (name == QLatin1String("BIFF5") || format.id == 14 || format.id == 3) {
                continue;
            }
            if (m_hooks.pause) {
                m_hooks.pause(30);
            }
        }
        if (isSkippedName(name) || name == ClipboardNames::PasswordHint) {
            continue;
        }
        const auto data = m_clipboard.read(format.id);
        if (!data || data->isEmpty()) {
            if (m_hooks.formatTooLarge && m_clipboard.lastReadWasCut()) {
                m_hooks.formatTooLarge(name.isEmpty() ? QString::number(format.id) : name);
            }
            continue;
        }
        if (format.id == ClipFormatId::Text) {
            collected.hasText = true;
            collected.text = narrowText(*data);
        } else if (format.id == ClipFormatId::UnicodeText && !collected.hasText) {
            collected.text = textFromUnicodeRecord(*data);
        }
        if (name == ClipboardNames::HtmlFormat) {
            collected.hasHtml = true;
            collected.html = *data;
            collected.htmlName = name;
            collected.htmlId = format.id;
            continue;
        }
        if (format.id == ClipFormatId::Dib) {
            collected.hasPicture = true;
        }
        if (format.id == ClipFormatId::HDrop) {
            collected.hasFiles = true;
            collected.fileListText = pathsFromDropFiles(*data).join(QStringLiteral("\r\n"));
        }
        collected.records.append({{format.id, name}, *data});
    }
    if (collected.hasFiles && !collected.hasText && !collected.fileListText.isEmpty()) {
        // A file clip carries its paths as text, so that it has a caption and pastes as text.
        collected.hasText = true;
        collected.text = collected.fileListText;
        collected.records.prepend({{ClipFormatId::Text, QString()}, narrowTextRecord(collected.fileListText)});
    }
    return collected;
}

QByteArray ClipCapture::pictureFromFile(const Collected& collected) const
{
    const QString first = collected.fileListText.section(QStringLiteral("\r\n"), 0, 0);
    QImage image;
    if (first.isEmpty() || loadPicture(first, image) != 0 || image.isNull()) {
        return {};
    }
    return imageToDib(image);
}

QByteArray ClipCapture::previewFor(const Collected& collected, QString& caption) const
{
    if (collected.hasText) {
        caption = makeCaption(collected.text);
        const QString body
            = caption == FixedCaption::Undisplayable ? PreviewFile::NoDisplay : PreviewFile::bodyText(collected.text);
        return encodeAnsi(body);
    }
    if (collected.hasPicture) {
        caption = FixedCaption::Graphic;
        for (const ClipFormatData& record : collected.records) {
            if (record.format.id == ClipFormatId::Dib) {
                const QImage picture = dibToImage(record.bytes);
                QByteArray jpeg;
                if (!picture.isNull()
                    && encodeJpeg(shrinkThumbnail(picture, QSize(PreviewPictureWidth, PreviewPictureHeight)), 75, jpeg)
                        == 0) {
                    return jpeg;
                }
            }
        }
        return encodeAnsi(PreviewFile::NoDisplay);
    }
    caption = collected.hasFiles ? FixedCaption::FileOrFolder : FixedCaption::Undisplayable;
    return encodeAnsi(PreviewFile::NoDisplay);
}

QByteArray ClipCapture::attachmentTrailer(const Collected& collected, qsizetype sectionOffset) const
{
    const QString folder = referencedFolder(collected.html);
    if (collected.html.contains("SourceURL:h") || folder.isEmpty()) {
        return WordAttachments::noAttachments();
    }
    QList<WordAttachment> entries;
    qint64 total = 0;
    for (const QString& path : folderFiles(folder)) {
        const qint64 size = QFileInfo(path).size();
        if (total + size > MaxAttachmentBytes) {
            break;
        }
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            entries.append({WordAttachments::toStoredPath(path, m_profileFolder), file.readAll()});
            total += size;
        }
    }
    return WordAttachments::encode(entries, sectionOffset);
}

void ClipCapture::writeClip(int number, const Collected& collected)
{
    QList<ClipFormatData> records = collected.records;
    const bool webPicture = collected.hasPicture
        && (collected.html.contains("SourceURL:htt") || collected.html.contains("SourceURL:mhtml"));
    if (collected.hasHtml && !webPicture) {
        QByteArray html = collected.html;
        if (!m_profileFolder.isEmpty()) {
            html.replace(QDir::cleanPath(m_profileFolder).toUtf8(), WordAttachments::RootDirToken.toUtf8());
        }
        records.append({{collected.htmlId, collected.htmlName}, html});
    }

    QByteArray data = ClipDataFile::encodeFormatList(records);
    if (collected.hasHtml && !collected.hasPicture) {
        // The files of a word processor's file list are kept with the clip.
        data.append(attachmentTrailer(collected, data.size()));
    }

    QString caption;
    const QByteArray body = previewFor(collected, caption);

    // A big picture without text is kept as a JPEG file in place of its bitmap.
    if (collected.hasPicture && !collected.hasText && data.size() > LargePictureBytes
        && m_options.largeGraphicFormat == 0) {
        for (const ClipFormatData& record : collected.records) {
            QByteArray jpeg;
            if (record.format.id == ClipFormatId::Dib && encodeJpeg(dibToImage(record.bytes), 100, jpeg) == 0) {
                data = jpeg;
                break;
            }
        }
    }

    const ClipFiles files = m_store.paths().files(-1, number);
    m_files.write(files.data, data, WriteSync::Fast);
    m_files.write(files.preview, PreviewFile::encodeNew(body, caption), WriteSync::Fast);
    m_store.reloadCell(-1, number);
}

} // namespace corvane
