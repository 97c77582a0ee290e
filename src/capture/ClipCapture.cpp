/*
 * Turns a clipboard snapshot into a stored clip. capture() first runs a chain of early refusals:
 * capturing off, copy key held, stalled owner, our own mark, empty, secret, text repeated from
 * last time, excluded window. collect() then filters the snapshot's records into a Collected, and
 * writeClip() encodes them with a preview and caption into the store. Each new clip is written
 * inside a ClipStore::ChangeBatch: the clipboard area is shifted for a fresh number, and that
 * number is recorded in history. addText() and writeText() reuse writeClip() through textOnly()
 * for text that does not come from the clipboard.
 */
#include "capture/ClipCapture.h"

#include "capture/ClipboardFormats.h"
#include "capture/ExcludeList.h"
#include "foundation/AnsiText.h"
#include "foundation/ByteIO.h"
#include "foundation/ClipCaption.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipStore.h"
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

// Office programs on X11 name their targets after the Windows formats they stand for:
// application/x-openoffice-embed-source-xml;windows_formatname="Star Embed Source (XML)".
QString windowsFormatName(const QString& target)
{
    // The match ignores case, and the name is what lies between the key and the next quote. For a
    // target ending in windows_formatname="Native" the result is "Native"; with no closing quote
    // the result is empty.
    static const QLatin1String key("windows_formatname=\"");
    const qsizetype at = target.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0) {
        return {};
    }
    const qsizetype start = at + key.size();
    const qsizetype end = target.indexOf(QLatin1Char('"'), start);
    return end < 0 ? QString() : target.mid(start, end - start);
}

// Compared in upper case, so case never matters. Besides the exact names, any name containing
// LINK, OBJECT, "OLE " or the program's own prefix is skipped, so "Link Source" is skipped as
// well.
bool isSkippedWindowsName(const QString& name)
{
    const QString upper = name.toUpper();
    return upper == QLatin1String("EMBED SOURCE") || upper == QLatin1String("NATIVE")
        || upper == QLatin1String("STAR EMBED SOURCE (XML)") || upper.contains(QLatin1String("LINK"))
        || upper.contains(QLatin1String("OBJECT")) || upper.contains(QLatin1String("OLE "))
        || upper.contains(QLatin1String("CORVANE_CLIPBOARD_"));
}

// The text ends at the first NUL; any bytes after it are dropped before the ANSI decoding.
QString narrowText(const QByteArray& record)
{
    QByteArray bytes = record;
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0) {
        bytes.truncate(nul);
    }
    return decodeAnsi(bytes);
}

// Only a regular file outside the kernel's file systems is read for a picture, and only a small enough one:
// the name comes from another program.
bool isReadablePictureFile(const QString& path)
{
    // canonicalFilePath() resolves links and is empty for a missing file, so the folder and size
    // checks below look at the real file and not at a link's name.
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    if (real.isEmpty() || !QFileInfo(real).isFile()) {
        return false;
    }
    for (const QLatin1String system : {QLatin1String("/proc/"), QLatin1String("/sys/"), QLatin1String("/dev/")}) {
        if (real.startsWith(system)) {
            return false;
        }
    }
    return QFileInfo(real).size() <= ClipCapture::MaxPictureFileBytes;
}

} // namespace

ClipCapture::ClipCapture(ClipboardPort& clipboard,
                         ClipboardFormats& formats,
                         ClipStore& store,
                         const OptionsRecord& options,
                         const ExcludeList& excludeList,
                         QString profileFolder,
                         CaptureHooks hooks)
    : m_clipboard(clipboard)
    , m_formats(formats)
    , m_store(store)
    , m_options(options)
    , m_excludeList(excludeList)
    , m_profileFolder(std::move(profileFolder))
    , m_hooks(std::move(hooks))
{
    // The port calls back through a plain function pointer, which is why the filter is a static
    // member with no access to this object's state.
    m_clipboard.setSkippedFormats(&ClipCapture::isSkippedFormat);
}

bool ClipCapture::isSkippedFormat(const QString& name)
{
    // A format is skipped either by its own name or by the Windows name embedded in an X11 target.
    const QString windowsName = windowsFormatName(name);
    return isSkippedWindowsName(name) || (!windowsName.isEmpty() && isSkippedWindowsName(windowsName));
}

bool ClipCapture::isSecret(const ClipboardSnapshot& snapshot)
{
    for (const ClipFormat& format : snapshot.formats) {
        // Either of these formats marks the snapshot as secret by its mere presence; the password
        // hint counts only when its bytes begin with the secret value.
        if (format.name == ClipboardNames::ViewerIgnore || format.name == ClipboardNames::ExcludeFromMonitoring) {
            return true;
        }
    }
    for (const ClipFormatData& record : snapshot.records) {
        if (record.format.name == ClipboardNames::PasswordHint
            && record.bytes.trimmed().startsWith(ClipboardNames::PasswordHintSecret)) {
            return true;
        }
    }
    return false;
}

CaptureResult ClipCapture::capture(const ClipboardSnapshot& snapshot, const QString& targetTitle)
{
    if (m_options.captureOff != 0) {
        // Clearing the last text means that, once capturing is switched back on, the text already
        // on the clipboard is not refused as a repeat.
        m_lastText.clear();
        return CaptureResult::Off;
    }
    if (m_hooks.copyKeyDown && m_hooks.copyKeyDown()) {
        return CaptureResult::CopyKeyDown;
    }
    if (snapshot.ownerStalled) {
        return CaptureResult::Locked;
    }
    if (snapshot.ours) {
        return CaptureResult::Marked;
    }
    if (snapshot.isEmpty()) {
        return CaptureResult::Empty;
    }
    if (isSecret(snapshot)) {
        return CaptureResult::Secret;
    }
    QString text;
    if (const ClipFormatData* unicode = snapshot.record(ClipFormatId::UnicodeText)) {
        text = textFromUnicodeRecord(unicode->bytes);
    } else if (const ClipFormatData* narrow = snapshot.record(ClipFormatId::Text)) {
        text = narrowText(narrow->bytes);
    }
    // Empty text is never a repeat, so a picture or file list copied twice is captured both times.
    if (!text.isEmpty() && text == m_lastText) {
        m_formats.markClipboard();
        return CaptureResult::SameText;
    }
    // Set before the exclusion check, so text copied in an excluded window still counts as the
    // last text: copying it again elsewhere returns SameText.
    m_lastText = text;
    if (m_excludeList.excludes(targetTitle)) {
        m_formats.markClipboard();
        return CaptureResult::Excluded;
    }
    if (m_hooks.clearClipboardSelection) {
        m_hooks.clearClipboardSelection();
    }

    const Collected collected = collect(snapshot, targetTitle);
    if (collected.records.isEmpty() && !collected.hasHtml) {
        // A damaged picture or an owner that stopped answering: no empty clip, and no earlier clip is pushed out.
        m_formats.markClipboard();
        if (m_hooks.nothingReadable) {
            m_hooks.nothingReadable();
        }
        return CaptureResult::Unreadable;
    }

    // The cells show the new clip once, with the history ring beside it.
    const ClipStore::ChangeBatch batch(m_store);
    const int countBefore = m_store.model().clipboardCount;
    const int number = m_store.shiftClipboardArea();
    const int countAfter = m_store.model().clipboardCount;
    const bool latestFirst = m_options.historyLatestFirst != 0;
    // Reminds when the area holds 24 after the shift. With oldest first it must also have held 23
    // before, so only the step from 23 to 24 reminds; with latest first, every capture that ends
    // at 24 reminds.
    const bool remind = m_options.noFullReminder == 0 && countAfter == 24 && (latestFirst || countBefore == 23);

    writeClip(ClipPlace::ClipboardArea, number, collected);
    // Overwritten below when a picture clip follows, so it always names the last clip this capture
    // wrote.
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
            writeClip(ClipPlace::ClipboardArea, pictureNumber, picture);
            m_store.recordHistory(pictureNumber);
            m_lastNumber = pictureNumber;
        }
    }

    // The clean-up works on the clipboard: only while it still holds this copy.
    if (collected.hasText && !collected.hasFiles && m_hooks.autoClean
        && m_clipboard.currentGeneration() == snapshot.generation) {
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

ClipCapture::Collected ClipCapture::collect(const ClipboardSnapshot& snapshot, const QString& targetTitle)
{
    Collected collected;
    if (m_hooks.formatTooLarge) {
        for (const QString& name : snapshot.leftOut) {
            m_hooks.formatTooLarge(name);
        }
    }
    // For a target whose title holds " EXCEL", the BIFF5 record and the formats numbered 14 and 3
    // are dropped.
    const bool excel = targetTitle.contains(QLatin1String(" EXCEL"));
    for (const ClipFormatData& record : snapshot.records) {
        const ClipFormat& format = record.format;
        // Only registered formats keep their name; built-in ids get an empty name, so the name
        // tests below never match them.
        const QString name = format.id >= ClipFormatId::FirstRegistered ? format.name : QString();
        if (excel && (name == QLatin1String("BIFF5") || format.id == 14 || format.id == 3)) {
            continue;
        }
        if (isSkippedFormat(name) || name == ClipboardNames::PasswordHint) {
            continue;
        }
        const QByteArray* data = &record.bytes;
        if (data->isEmpty()) {
            continue;
        }
        // hasText is set only by a narrow Text record or the file list below. Unicode text fills
        // the text only while no narrow record has been seen, and a narrow record seen later
        // replaces it.
        if (format.id == ClipFormatId::Text) {
            collected.hasText = true;
            collected.text = narrowText(*data);
        } else if (format.id == ClipFormatId::UnicodeText && !collected.hasText) {
            collected.text = textFromUnicodeRecord(*data);
        }
        if (name == ClipboardNames::HtmlFormat) {
            // HTML is held apart from the records and the loop moves on; writeClip() appends it at
            // the end, or leaves it out for a web picture.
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
        // Prepended, so the text record comes first in the stored list.
        collected.records.prepend({{ClipFormatId::Text, QString()}, narrowTextRecord(collected.fileListText)});
    }
    return collected;
}

QByteArray ClipCapture::pictureFromFile(const Collected& collected) const
{
    // Only the first path is tried, since collect() joined the paths with "\r\n".
    const QString first = collected.fileListText.section(QStringLiteral("\r\n"), 0, 0);
    QImage image;
    // loadPicture() returns 0 on success; any other value, or a null image, yields no picture
    // clip.
    if (first.isEmpty() || !isReadablePictureFile(first) || loadPicture(first, image) != 0 || image.isNull()) {
        return {};
    }
    return imageToDib(image);
}

QByteArray ClipCapture::previewFor(const Collected& collected, QString& caption) const
{
    // The caption comes from the text when there is any, even if a picture is present. A picture
    // without text gets the Graphic caption, and anything else gets the file caption or the
    // undisplayable one.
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
                // The first DIB record that decodes and encodes as a quality-75 thumbnail is the
                // preview; if none does, the preview is NoDisplay.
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

ClipCapture::Collected ClipCapture::textOnly(const QString& text)
{
    Collected collected;
    collected.hasText = true;
    collected.text = text;
    collected.records.append({{ClipFormatId::Text, QString()}, narrowTextRecord(text)});
    collected.records.append({{ClipFormatId::UnicodeText, QString()}, unicodeTextRecord(text)});
    return collected;
}

int ClipCapture::addText(const QString& text)
{
    // Unlike capture(), this leaves m_lastText and the clipboard mark untouched.
    if (m_hooks.clearClipboardSelection) {
        m_hooks.clearClipboardSelection();
    }
    const ClipStore::ChangeBatch batch(m_store);
    const int number = m_store.shiftClipboardArea();
    writeClip(ClipPlace::ClipboardArea, number, textOnly(text));
    m_store.recordHistory(number);
    return number;
}

void ClipCapture::writeText(int sheet, int cell, const QString& text)
{
    writeClip(sheet, cell, textOnly(text));
}

void ClipCapture::writeClip(int place, int number, const Collected& collected)
{
    QList<ClipFormatData> records = collected.records;
    // A picture copied from a page (its HTML names an http or mhtml source) is stored without its
    // HTML.
    const bool webPicture = collected.hasPicture
        && (collected.html.contains("SourceURL:htt") || collected.html.contains("SourceURL:mhtml"));
    if (collected.hasHtml && !webPicture) {
        QByteArray html = collected.html;
        if (!m_profileFolder.isEmpty()) {
            // Every occurrence of the cleaned profile folder path in the HTML becomes the
            // RootDirToken.
            html.replace(QDir::cleanPath(m_profileFolder).toUtf8(), WordAttachments::RootDirToken.toUtf8());
        }
        records.append({{collected.htmlId, collected.htmlName}, html});
    }

    QByteArray data = ClipDataFile::encodeFormatList(records);
    // Tested on hasPicture, not on whether the HTML was stored, so a web picture gets no
    // attachment list either.
    if (collected.hasHtml && !collected.hasPicture) {
        // The files an HTML copy refers to are never read: the clip keeps an empty attachment list.
        data.append(WordAttachments::noAttachments());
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

    // The preview body and caption go to the store together with the data, in one write.
    m_store.writeClip(place, number, {data, PreviewFile::encodeNew(body, caption)}, WriteSync::Fast);
}

} // namespace corvane
