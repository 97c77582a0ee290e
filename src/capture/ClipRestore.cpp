/*
 * A stored data file is rebuilt onto the clipboard. restore reads the bytes and takes one of three
 * paths. A picture file is decoded and put as a picture. A plain text layout goes through
 * restoreText, which handles deciphering, logon sets and date stamps. A format list goes through
 * restoreFormatList, which looks named formats up again, drops file formats unless allowed and
 * turns a DIB record into a picture through addPicture. Every put goes through putMarked, so the
 * marker is in the same put, and the Busy guard refuses a second restore while one runs.
 */
#include "capture/ClipRestore.h"

#include "capture/ClipboardFormats.h"
#include "capture/HtmlPicture.h"
#include "foundation/AnsiText.h"
#include "foundation/ClipDataFile.h"
#include "foundation/DataFiles.h"
#include "foundation/OptionsRecord.h"
#include "foundation/Rounding.h"
#include "foundation/Twips.h"
#include "foundation/WordAttachments.h"
#include "picture/Dib.h"
#include "picture/PictureIO.h"
#include "picture/PictureScaler.h"
#include "platform/ClipboardMapping.h"

#include <QDir>

#include <algorithm>

namespace corvane {

namespace {

// Sets the flag for its lifetime and clears it when destroyed, so every return of restore, early
// ones included, frees m_running.
struct Busy
{
    explicit Busy(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~Busy() { m_flag = false; }
    bool& m_flag;
};

} // namespace

ClipRestore::ClipRestore(ClipboardPort& clipboard,
                         ClipboardFormats& formats,
                         DataFiles& files,
                         OptionsRecord& options,
                         QString dataFolder,
                         QString profileFolder,
                         RestoreHooks hooks)
    : m_clipboard(clipboard)
    , m_formats(formats)
    , m_files(files)
    , m_options(options)
    , m_dataFolder(std::move(dataFolder))
    , m_profileFolder(std::move(profileFolder))
    , m_hooks(std::move(hooks))
{ }

RestoreOutcome ClipRestore::restore(const QString& dataFilePath, bool forcePasteFileClips)
{
    // A restore started while another is running returns Busy without reading the file.
    if (m_running) {
        return {RestoreResult::Busy};
    }
    Busy busy(m_running);
    const QByteArray bytes = m_files.read(dataFilePath);

    // A picture file that fails to decode, or decodes to a null image, falls through to the data
    // file parse below.
    if (isPictureFile(bytes)) {
        QImage image;
        if (decodePicture(bytes, image) == 0 && !image.isNull()) {
            QList<ClipFormatData> records;
            addPicture(records, image, false);
            if (!put(records)) {
                return {RestoreResult::Locked};
            }
            return {RestoreResult::Restored, false, true};
        }
    }
    const ClipData data = ClipDataFile::read(bytes);
    // Even for unreadable data the clipboard is marked before Unreadable is returned.
    if (!data.ok()) {
        m_formats.markClipboard();
        return {RestoreResult::Unreadable};
    }
    if (data.layout == ClipDataLayout::PlainText) {
        return restoreText(decodeAnsi(data.text));
    }
    // Either the caller's flag or the option lets file formats through.
    const RestoreOutcome outcome = restoreFormatList(data, forcePasteFileClips || m_options.pasteFileClips != 0);
    // The clean-up leaves text alone on the clipboard, so a file clip would lose its files.
    if (outcome.result == RestoreResult::Restored && outcome.text && !isFileClip(data) && m_hooks.autoClean) {
        m_hooks.autoClean();
    }
    return outcome;
}

ClipFormatData ClipRestore::textRecord(std::uint32_t id, const QString& text) const
{
    // The Unicode text id gets the wide encoding; every other id gets the narrow one.
    return {{id, QString()}, id == ClipFormatId::UnicodeText ? unicodeTextRecord(text) : narrowTextRecord(text)};
}

RestoreOutcome ClipRestore::restoreText(const QString& stored)
{
    QString text = stored;
    bool secret = false;
    // Deciphering comes first, so a deciphered text is still checked for the logon and date stamp
    // markers. A missing hook or a failed decipher gives NotDeciphered and puts nothing.
    if (text.startsWith(EncryptedMarker)) {
        const auto plain = m_hooks.decrypt ? m_hooks.decrypt(text.mid(EncryptedMarker.size())) : std::nullopt;
        if (!plain) {
            return {RestoreResult::NotDeciphered};
        }
        text = *plain;
        secret = true;
    }
    if (text.startsWith(LogonMarker)) {
        if (m_hooks.openLogonSet) {
            m_hooks.openLogonSet(text);
        }
        return {RestoreResult::LogonSet};
    }
    if (text.startsWith(DateStampMarker)) {
        text = text.mid(DateStampMarker.size());
        if (m_hooks.expandDateCodes) {
            text = m_hooks.expandDateCodes(text);
        }
    }
    // A deciphered text goes out with the password hint, skips autoClean, and reports both text
    // and secret.
    if (secret) {
        return {putSecretText(text) ? RestoreResult::Restored : RestoreResult::Locked, true, false, true};
    }
    if (!put({textRecord(ClipFormatId::UnicodeText, text), textRecord(ClipFormatId::Text, text)})) {
        return {RestoreResult::Locked};
    }
    if (m_hooks.autoClean) {
        m_hooks.autoClean();
    }
    return {RestoreResult::Restored, true, false};
}

bool ClipRestore::putSecretText(const QString& text)
{
    // The hint format is registered by name on each call, and its record carries the fixed hint
    // value next to both text records.
    const std::uint32_t hint = m_clipboard.registerFormat(ClipboardNames::PasswordHint);
    return put({textRecord(ClipFormatId::UnicodeText, text),
                textRecord(ClipFormatId::Text, text),
                {{hint, ClipboardNames::PasswordHint}, ClipboardNames::PasswordHintSecret}});
}

bool ClipRestore::isFileClip(const ClipData& data)
{
    // Matches HDrop by id, or the shell id list by its name compared in upper case, so the case of
    // the stored name does not matter.
    return std::any_of(data.formats.begin(), data.formats.end(), [](const ClipFormatData& record) {
        return record.format.id == ClipFormatId::HDrop
            || record.format.name.toUpper() == QLatin1String("SHELL IDLIST ARRAY");
    });
}

RestoreOutcome ClipRestore::restoreFormatList(const ClipData& data, bool pasteFileClips)
{
    QList<ClipFormatData> records;
    // Set by a shell id list record, textOnly skips every later record except narrow Text; records
    // stored before it are already kept.
    bool textOnly = false;
    bool hasHtml = false;
    bool hasText = false;
    QImage picture;
    for (const ClipFormatData& record : data.formats) {
        const QString name = record.format.name;
        if (name.toUpper() == QLatin1String("SHELL IDLIST ARRAY") && !pasteFileClips) {
            // A file clip then pastes as the text of its paths.
            textOnly = true;
            continue;
        }
        if (textOnly && record.format.id != ClipFormatId::Text) {
            continue;
        }
        if (record.format.id == ClipFormatId::HDrop && !pasteFileClips) {
            continue;
        }
        ClipFormatData restored = record;
        // A named format gets the id the clipboard gives its name now, while a nameless standard
        // format keeps its stored id.
        if (!name.isEmpty()) {
            restored.format.id = m_clipboard.registerFormat(name);
        }
        if (name == ClipboardNames::HtmlFormat) {
            hasHtml = true;
            // The attachment root token in the HTML bytes becomes the cleaned profile folder path,
            // in UTF-8.
            restored.bytes.replace(WordAttachments::RootDirToken.toUtf8(), QDir::cleanPath(m_profileFolder).toUtf8());
        }
        if (record.format.id == ClipFormatId::Text || record.format.id == ClipFormatId::UnicodeText) {
            hasText = true;
        }
        if (record.format.id == ClipFormatId::Dib) {
            // The records after the picture, among them the HTML the watcher writes last, stay behind.
            picture = dibToImage(record.bytes);
            break;
        }
        records.append(restored);
    }
    if (!picture.isNull()) {
        addPicture(records, picture, hasHtml);
    }
    // Word attachments stored with the HTML are written nowhere: no word processor here reads them, and
    // a clip must never write files where its bytes say.
    if (!put(records)) {
        return {RestoreResult::Locked};
    }
    // Text is reported only when no picture was found, so restore runs no autoClean for a picture
    // clip.
    return {RestoreResult::Restored, hasText && picture.isNull(), !picture.isNull()};
}

int ClipRestore::reductionWidthPixels() const
{
    // With reduceUnits 0 the width is in inches, at 1440 twips each; otherwise it is in
    // centimetres and is divided by 2.54. For example, 2.54 cm gives 1440 twips, which is then
    // converted to pixels.
    const double twips
        = m_options.reduceUnits == 0 ? m_options.reduceWidth * 1440.0 : m_options.reduceWidth * 1440.0 / 2.54;
    return Twips::standard().toPixelsX(twips);
}

void ClipRestore::addPicture(QList<ClipFormatData>& records, const QImage& image, bool hasHtml)
{
    const int option = m_options.picturePasteOption;
    QImage reduced = image;
    const int target = reductionWidthPixels();
    // Reduction happens only for a nonzero option, a positive target and an image more than one
    // pixel wider than the target. For example, 1000x600 with a target of 400 gives 400 by
    // roundHalfEven(240), which is 400x240. A failed scale keeps the original.
    if (option != 0 && image.width() > target + 1 && target > 0) {
        const QSize size(target,
                         std::max(1, static_cast<int>(roundHalfEven(double(image.height()) * target / image.width()))));
        const QImage scaled = reduceByAA(image, size);
        if (!scaled.isNull()) {
            reduced = scaled;
        }
    }
    // Options 1 and 3 put the reduced bitmap and options 0 and 2 the original; option 0 stops
    // after this DIB.
    const bool reduceBitmap = option == 1 || option == 3;
    records.append({{ClipFormatId::Dib, QString()}, imageToDib(reduceBitmap ? reduced : image)});
    if (option == 0) {
        return;
    }
    // The counter runs 1 to 100: 99 becomes 100, and 100 or more becomes 1. It is saved through
    // the hook before the JPEG is written.
    m_options.picFileCounter
        = static_cast<std::int16_t>(m_options.picFileCounter >= 100 ? 1 : m_options.picFileCounter + 1);
    if (m_hooks.saveOptions) {
        m_hooks.saveOptions();
    }
    const QString jpegPath = m_dataFolder + QStringLiteral("Clips/OL%1.jpg").arg(m_options.picFileCounter);
    // Option 2 encodes the full-size picture and options 1 and 3 the reduced one. A failed encode
    // leaves only the DIB.
    const QImage shown = option == 2 ? image : reduced;
    QByteArray jpeg;
    if (encodeJpeg(shown, 100, jpeg) != 0) {
        return;
    }
    m_files.write(jpegPath, jpeg);
    // Options 2 and 3 write Temp.htm and add an HTML record pointing at the JPEG, but not when the
    // clip already carried HTML.
    if (option >= 2 && !hasHtml) {
        m_files.write(m_dataFolder + QStringLiteral("Temp.htm"), htmlPicturePage(jpegPath, shown.size()));
        const std::uint32_t htmlId = m_clipboard.registerFormat(ClipboardNames::HtmlFormat);
        records.append({{htmlId, ClipboardNames::HtmlFormat}, buildHtmlPicture(m_dataFolder, jpegPath, shown.size())});
    }
}

bool ClipRestore::put(const QList<ClipFormatData>& records)
{
    return m_formats.putMarked(records);
}

} // namespace corvane
